#include "app/about_layout.h"

#include "game/game_texts.h"
#include "game/number_text.h"

namespace {

struct Point {
    int left;
    int top;
};

// The main balls stand in a ring around the first bonus ball, clockwise from the upper left.
// Six balls close the ring as a hexagon; five close it lower, as a pentagon.
constexpr Point kSixBallRing[] = {{55, 37}, {85, 24}, {115, 37}, {115, 69}, {85, 80}, {55, 69}};
constexpr Point kFiveBallRing[] = {{55, 37}, {85, 24}, {115, 37}, {111, 71}, {59, 71}};
constexpr Point kRingCentre = {85, 52};
constexpr Point kLeftOfRing = {27, 52};
constexpr Point kRightOfRing = {143, 52};
constexpr int kRingSize = 6;

AboutBall MainBall(const game::GameProfile& game, int j, Point at) {
    return {"match" + game::Str(j) + "Button", game.MainDrawButtonCaption(j), at.left, at.top};
}

AboutBall BonusBall(int b, Point at) {
    return {"bonus" + game::Str(b) + "Button", game::kBonusRestingCaption, at.left, at.top};
}

}  // namespace

std::vector<AboutBall> AboutBalls(const game::GameProfile& game) {
    std::vector<AboutBall> balls;
    const int in_ring = game.numbers_per_set < kRingSize ? game.numbers_per_set : kRingSize;
    const Point* ring = in_ring == 5 ? kFiveBallRing : kSixBallRing;
    for (int j = 1; j <= in_ring; ++j) balls.push_back(MainBall(game, j, ring[j - 1]));
    if (game.bonus_numbers >= 1) balls.push_back(BonusBall(1, kRingCentre));
    if (game.numbers_per_set > kRingSize) balls.push_back(MainBall(game, 7, kLeftOfRing));
    if (game.bonus_numbers >= 2) balls.push_back(BonusBall(2, kRightOfRing));
    return balls;
}

int CentredOrigin(int screen_extent, int window_extent) {
    // Computed in floating point and truncated, so an odd screen extent rounds toward zero.
    return static_cast<int>(static_cast<double>(screen_extent) / 2.0 -
                            static_cast<double>(window_extent) / 2.0);
}
