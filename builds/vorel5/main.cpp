// vorel5: the program for ミニロト.
#include "app/startup.h"
#include "game/game_profile.h"

int main(int argc, char** argv) {
    return RunProgram(game::GameProfile::Vorel5(), argc, argv);
}
