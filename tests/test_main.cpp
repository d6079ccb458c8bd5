// Every test binary runs on Qt's offscreen platform with one QApplication, and with the
// framework's seams in their test defaults before each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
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
    // Qt's file dialogs keep their state (view, columns, folders visited) in the settings that
    // every Qt program of the user shares, and start from it. The tests keep theirs in a folder of
    // their own, new for each run: they neither change the user's dialogs nor depend on them.
    QTemporaryDir settings;
    if (settings.isValid()) setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    fw::InitializePlatform(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
