/*
 * Tests the cached picture behind afi(), counting resource loads to tell a real read from a cache
 * hit. The fixture calls ReleaseBanner before and after each test, so each one starts with an
 * empty cache and its first afi() has to load.
 */
#include "app/banner.h"

#include <gtest/gtest.h>

#include "framework/testing.h"

namespace {

class BannerTest : public ::testing::Test {
  protected:
    void SetUp() override { ReleaseBanner(); }
    void TearDown() override { ReleaseBanner(); }
};

TEST_F(BannerTest, IsReadOnceAndThenServedFromTheCache) {
    const int loads_before = fw::testing::PictureResourceLoads();
    const auto first = afi();
    const auto second = afi();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Width(), 120);
    EXPECT_EQ(first->Height(), 388);
    EXPECT_EQ(fw::testing::PictureResourceLoads(), loads_before + 1);
}

TEST_F(BannerTest, MissingPictureIsNothingAndIsTriedAgainNextTime) {
    fw::testing::SetPictureResourcesMissing(true);
    EXPECT_EQ(afi(), nullptr);
    EXPECT_EQ(afi(), nullptr);

    // Nothing was cached while it was missing, so the picture is found once it is there.
    fw::testing::SetPictureResourcesMissing(false);
    // Counted from here, so the result does not depend on whether the failed tries above count as
    // loads.
    const int loads_before = fw::testing::PictureResourceLoads();
    EXPECT_NE(afi(), nullptr);
    EXPECT_NE(afi(), nullptr);
    EXPECT_EQ(fw::testing::PictureResourceLoads(), loads_before + 1);
}

TEST_F(BannerTest, ReleaseLetsThePictureGo) {
    const int loads_before = fw::testing::PictureResourceLoads();
    // The weak pointer keeps nothing alive, so it expires once the cache lets go.
    std::weak_ptr<const fw::Picture> held = afi();
    ReleaseBanner();
    EXPECT_TRUE(held.expired());
    EXPECT_NE(afi(), nullptr);
    EXPECT_EQ(fw::testing::PictureResourceLoads(), loads_before + 2);
}

}  // namespace
