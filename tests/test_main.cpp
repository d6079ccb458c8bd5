// Every test binary runs on Qt's offscreen platform with one QApplication, and with the
// framework's seams in their test defaults before each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "framework/application.h"
#include "framework/testing.h"

namespace {

class SeamReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        fw::ResetForTesting();
        fw::testing::ResetSeams();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { fw::ResetForTesting(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    fw::InitializePlatform(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
