/*
 * Pins the arithmetic that centres the about box and the ball table of each game by calling the
 * layout functions directly. CentredOrigin is fed one axis at a time; AboutBalls is compared
 * element by element, so the order of the balls counts as well as their names, captions and
 * places.
 */
#include "app/about_layout.h"

#include <gtest/gtest.h>

#include "game/game_profile.h"

namespace {

// One axis: the screen's extent, the window's extent and the expected left or top.
struct Centring {
    int screen;
    int window;
    int origin;
};

TEST(CentredOrigin, HalvesInFloatingPointAndTruncatesTowardZero) {
    // The halves tell truncation from rounding: 411.5 would round to 412, and 412.5 rounded up
    // would be 413. Below zero, flooring -0.5 would give -1.
    const Centring cases[] = {
        {768, 260, 254},   // the box's top on a 1024 x 768 screen
        {1024, 200, 412},  // its left there
        {1023, 200, 411},  // 411.5
        {1025, 200, 412},  // 412.5
        {1280, 200, 540},  //
        {259, 260, 0},     // -0.5 truncates to 0, not -1
        {100, 260, -80},   // a screen smaller than the box
        {0, 200, -100},    //
    };
    for (const Centring& c : cases) {
        EXPECT_EQ(CentredOrigin(c.screen, c.window), c.origin)
            << "screen " << c.screen << ", window " << c.window;
    }
}

struct ExpectedBall {
    const char* name;
    const char* caption;
    int left;
    int top;
};

void ExpectBalls(const game::GameProfile& game, const std::vector<ExpectedBall>& expected) {
    const std::vector<AboutBall> balls = AboutBalls(game);
    // Stops here when the counts differ, since the loop indexes expected by the positions of
    // balls.
    ASSERT_EQ(balls.size(), expected.size()) << game.program_name;
    for (size_t i = 0; i < balls.size(); ++i) {
        SCOPED_TRACE(game.program_name + " ball " + std::to_string(i));
        EXPECT_EQ(balls[i].name, expected[i].name);
        EXPECT_EQ(balls[i].caption, expected[i].caption);
        EXPECT_EQ(balls[i].left, expected[i].left);
        EXPECT_EQ(balls[i].top, expected[i].top);
    }
}

TEST(AboutBalls, Loto7HasSevenMainBallsAndTwoBonusBalls) {
    // match7Button comes after bonus1Button, not after match6Button. It and bonus2Button lie
    // equally far from the middle column: 85 - 27 = 143 - 85 = 58.
    ExpectBalls(game::GameProfile::Vorel7(), {{"match1Button", "１", 55, 37},
                                              {"match2Button", "２", 85, 24},
                                              {"match3Button", "３", 115, 37},
                                              {"match4Button", "４", 115, 69},
                                              {"match5Button", "５", 85, 80},
                                              {"match6Button", "６", 55, 69},
                                              {"bonus1Button", "☆", 85, 52},
                                              {"match7Button", "７", 27, 52},
                                              {"bonus2Button", "☆", 143, 52}});
}

TEST(AboutBalls, Loto6HasTheRingOfSixAroundOneBonusBall) {
    // The same entries, in the same order, as the first seven of the seven-number game.
    ExpectBalls(game::GameProfile::Vorel6(), {{"match1Button", "１", 55, 37},
                                              {"match2Button", "２", 85, 24},
                                              {"match3Button", "３", 115, 37},
                                              {"match4Button", "４", 115, 69},
                                              {"match5Button", "５", 85, 80},
                                              {"match6Button", "６", 55, 69},
                                              {"bonus1Button", "☆", 85, 52}});
}

TEST(AboutBalls, MiniLotoClosesTheRingWithFiveBalls) {
    // No ball stands at the bottom of the middle column; balls 4 and 5 mirror each other at top
    // 71, each 26 away from left 85.
    ExpectBalls(game::GameProfile::Vorel5(), {{"match1Button", "１", 55, 37},
                                              {"match2Button", "２", 85, 24},
                                              {"match3Button", "３", 115, 37},
                                              {"match4Button", "４", 111, 71},
                                              {"match5Button", "５", 59, 71},
                                              {"bonus1Button", "☆", 85, 52}});
}

}  // namespace
