#pragma once
// What the About box shows, as plain data: its lottery balls and where it opens.

#include <string>
#include <vector>

#include "game/game_profile.h"

// One ball of the decorative group: a main ball "１" ... or a bonus ball "☆".
struct AboutBall {
    std::string name;     // "match1Button" ..., "bonus1Button", "bonus2Button"
    std::string caption;  // "１" ... for main balls, "☆" for bonus balls
    int left = 0;
    int top = 0;
};

// The game's K main balls and B bonus balls, in the order the box creates them: the ring of
// main balls around the first bonus ball, then a seventh main ball on the left and a second
// bonus ball on the right where the game has them.
std::vector<AboutBall> AboutBalls(const game::GameProfile& game);

// The name of the ball that opens the web log, when the game has one.
inline constexpr char kWebLogBallName[] = "bonus2Button";

// Where a window of the given extent starts so that it is centred on a screen of the given
// extent: half the screen less half the window, truncated toward zero (1024 and 200 give 412,
// 1023 and 200 give 411).
int CentredOrigin(int screen_extent, int window_extent);
