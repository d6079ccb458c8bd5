// vorel6: the program for ロト６.
#include "app/startup.h"
#include "game/game_profile.h"

int main(int argc, char** argv) {
    return RunProgram(game::GameProfile::Vorel6(), argc, argv);
}
