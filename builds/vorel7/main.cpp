// vorel7: the program for ロト７.
#include "app/startup.h"
#include "game/game_profile.h"

int main(int argc, char** argv) {
    return RunProgram(game::GameProfile::Vorel7(), argc, argv);
}
