/*
 * Checks that Initialize fills the static pTextPlain entry with its name, extension and Mac codes,
 * and that Release empties it and may be called again when it is already empty.
 */
#include "app/file_types.h"

#include <gtest/gtest.h>

#include "framework/testing.h"

namespace {

TEST(FileTypes, InitializeRegistersPlainTextAndReleaseEmptiesIt) {
    FileTypes::Initialize();
    ASSERT_TRUE(FileTypes::pTextPlain.has_value());
    EXPECT_EQ(FileTypes::pTextPlain->name, "text/plain");
    EXPECT_EQ(FileTypes::pTextPlain->extensions, ".txt");
    EXPECT_EQ(FileTypes::pTextPlain->mac_type, "TEXT");
    EXPECT_EQ(FileTypes::pTextPlain->mac_creator, "????");

    FileTypes::Release();
    EXPECT_FALSE(FileTypes::pTextPlain.has_value());
    FileTypes::Release();  // a second release is harmless
    EXPECT_FALSE(FileTypes::pTextPlain.has_value());
}

}  // namespace
