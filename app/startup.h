#pragma once
// The program's entry: brings up the file type, the application object with its menu bar and
// the main window in a fixed order, runs the event loop and releases everything afterwards.

#include <functional>

#include "game/game_profile.h"

class App;

// Runs the program of the given game and returns its exit status.
int RunProgram(const game::GameProfile& game, int& argc, char** argv);

// The same with the event loop supplied by the caller (tests run it themselves): it receives the
// application object once the main window is up and returns the exit status.
using EventLoop = std::function<int(App& app)>;
int RunProgram(const game::GameProfile& game, int& argc, char** argv, const EventLoop& event_loop);
