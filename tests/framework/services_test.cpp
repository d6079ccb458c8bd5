// Services behind their seams: message boxes from fibers, the random source, dialogs, opening
// pages and files, and picture resources.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"
#include "framework/menu.h"
#include "framework/services.h"
#include "framework/testing.h"
#include "framework/thread.h"
#include "framework/window.h"
#include "test_support.h"

namespace {

TEST(MessageBox, FromAFiberBlocksOnlyThatFiber) {
    fw::testing::HoldMessageBoxes(true);
    std::vector<std::string> log;
    fw::Thread asking;
    asking.Body = [&] {
        log.push_back("ask");
        fw::MsgBox("該当なし");
        log.push_back("answered");
    };
    fw::Thread counting;
    int counted = 0;
    counting.Body = [&] {
        while (counted < 5) {
            ++counted;
            fw::Yield();
        }
    };
    asking.Run();
    counting.Run();
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return counted == 5; }));
    EXPECT_EQ(log, std::vector<std::string>{"ask"});
    EXPECT_EQ(fw::testing::HeldMessageBoxCount(), 1);
    EXPECT_TRUE(asking.IsRunning());

    fw::testing::DismissMessageBox();
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return !asking.IsRunning(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"ask", "answered"}));
    EXPECT_EQ(fw::testing::MessageBoxes(), std::vector<std::string>{"該当なし"});
}

TEST(MessageBox, KillingAFiberThatWaitsOnABoxUnwindsIt) {
    fw::testing::HoldMessageBoxes(true);
    bool after = false;
    fw::Thread asking;
    asking.Body = [&] {
        fw::MsgBox("データがありません");
        after = true;
    };
    asking.Run();
    ASSERT_TRUE(test::RunEventLoopUntil([] { return fw::testing::HeldMessageBoxCount() == 1; }));
    asking.Kill();
    EXPECT_FALSE(asking.IsRunning());
    EXPECT_FALSE(after);
    EXPECT_EQ(fw::testing::HeldMessageBoxCount(), 0);
}

TEST(MessageBox, RealBoxFromAFiberRunsWithoutANestedLoopOnItsStack) {
    fw::testing::RecordMessageBoxes(false);
    // Answers whichever box is showing, as a user would.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(5);
    int ticks_while_open = 0;
    bool done = false;
    fw::Thread asking;
    asking.Body = [&] {
        fw::MsgBox("<b>plain</b>");
        done = true;
    };
    fw::Thread ticking;
    ticking.Body = [&] {
        while (!done) {
            ++ticks_while_open;
            fw::Yield();
        }
    };
    asking.Run();
    ticking.Run();
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return done; }));
    EXPECT_GT(ticks_while_open, 0);
}

// A window holding a menu bar: the program's main window.
class TitledMainWindow : public fw::Window {
  protected:
    void Layout() override {
        SetTitle("７Vorel");
        bar_.AddMenu("file", "File");
        AttachMenuBar(&bar_);
    }

  private:
    fw::MenuBar bar_;
};

// A box carries the main window's title; where the window manager numbers windows whose captions
// are equal (kwin: "６Vorel <2>"), followed by a letter that shows nothing, so that its caption is
// its own.
TEST(MessageBox, CarriesTheMainWindowsTitle) {
    fw::testing::RecordMessageBoxes(false);
    const QString filler(QChar(0x3164));
    const struct {
        bool main_window;
        bool manager_numbers_equal_captions;
        QString title;
    } cases[] = {
        {false, false, ""},  // without a main window, Qt's own default
        {true, false, "７Vorel"},
        {true, true, "７Vorel" + filler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        fw::testing::SetManagerNumbersEqualCaptions(c.manager_numbers_equal_captions);
        if (c.main_window) fw::Accessor<TitledMainWindow>().Show();
        fw::Thread asking;
        asking.Body = [] { fw::MsgBox("既にチョイス"); };
        asking.Run();
        QMessageBox* box = test::WaitForMessageBox("既にチョイス");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), c.title);
        if (!c.title.isEmpty()) {
            // Wide enough for a title bar to show the title beside its icon and three buttons.
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100);
        }
        ASSERT_TRUE(test::DismissAsUser(box));
        ASSERT_TRUE(test::RunEventLoopUntil([&] { return !asking.IsRunning(); }));
    }
}

TEST(Random, StaysBelowOneWhateverTheSourceSays) {
    const struct {
        double source;
        bool below_one;
    } cases[] = {{0.0, true}, {0.5, true}, {0.999999, true}, {1.0, true}, {7.0, true}};
    for (const auto& c : cases) {
        fw::testing::SetRandomSource([&] { return c.source; });
        const double value = fw::Rnd();
        EXPECT_LT(value, 1.0) << c.source;
        EXPECT_GE(value, 0.0) << c.source;
    }
    fw::testing::SetRandomSource(nullptr);
    for (int i = 0; i < 10000; ++i) ASSERT_LT(fw::Rnd(), 1.0);
}

TEST(Random, WordsComeFromTheSourceThatRndDrawsFrom) {
    fw::testing::SetRandomSeed(5);
    std::array<uint64_t, 3> words{};
    ASSERT_TRUE(fw::RandomWords(words));
    // The same seed starts the same sequence; Rnd is the top 53 bits of the next word.
    fw::testing::SetRandomSeed(5);
    EXPECT_EQ(fw::Rnd(), static_cast<double>(words[0] >> 11) * 0x1.0p-53);
    std::array<uint64_t, 2> next{};
    ASSERT_TRUE(fw::RandomWords(next));
    EXPECT_EQ(next[0], words[1]);
    EXPECT_EQ(next[1], words[2]);
    EXPECT_NE(words[1], words[2]);

    // A test that steers Rnd gives values, not words.
    fw::testing::SetRandomSource([] { return 0.25; });
    EXPECT_FALSE(fw::RandomWords(next));
    EXPECT_EQ(fw::Rnd(), 0.25);
    fw::testing::SetRandomSource(nullptr);
}

TEST(Clock, SeamReplacesTheMonotonicClock) {
    const double first = fw::MonotonicSeconds();
    EXPECT_LE(first, fw::MonotonicSeconds());
    fw::testing::SetClock([] { return 42.5; });
    EXPECT_EQ(fw::MonotonicSeconds(), 42.5);
}

TEST(Dialogs, AnswersComeFromTheQueueAndRequestsAreRecorded) {
    fw::testing::QueueDialogAnswer("/tmp/a.txt");
    fw::testing::QueueDialogAnswer(std::nullopt);
    auto saved = fw::GetSaveFolderItem("text/plain", "７Vorel.txt");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Path(), "/tmp/a.txt");
    EXPECT_FALSE(fw::GetOpenFolderItem("text/plain"));  // cancelled
    EXPECT_FALSE(fw::GetOpenFolderItem("text/plain"));  // nothing queued: cancelled
    ASSERT_EQ(fw::testing::DialogRequests().size(), 3u);
    EXPECT_TRUE(fw::testing::DialogRequests()[0].save);
    EXPECT_EQ(fw::testing::DialogRequests()[0].default_name, "７Vorel.txt");
}

TEST(Dialogs, OpenInTheFolderOfTheFileLastAcceptedInThisRun) {
    test::TemporaryFolder first;
    test::TemporaryFolder second;
    const std::string home = QDir::homePath().toStdString();
    const struct {
        bool save;
        std::optional<std::string> answer;
        std::string opens_in;
    } steps[] = {
        {false, first.Path() + "/a.txt", home},  // at first, the home folder
        {true, std::nullopt, first.Path()},      // a cancel changes nothing
        {true, second.Path() + "/b.txt", first.Path()},
        {false, second.Path() + "/gone/c.txt", second.Path()},  // save and open share the folder
        {false, std::nullopt, home},  // a folder that is no longer there: the home folder
    };
    for (const auto& step : steps) {
        fw::testing::QueueDialogAnswer(step.answer);
        if (step.save) {
            fw::GetSaveFolderItem("text/plain", "list.txt");
        } else {
            fw::GetOpenFolderItem("text/plain");
        }
        ASSERT_FALSE(fw::testing::DialogRequests().empty());
        EXPECT_EQ(fw::testing::DialogRequests().back().folder, step.opens_in);
    }
}

// The real dialogs: they open where the last accepted file lies, the save dialog proposes its
// default name there, and a file accepted in a real dialog moves the folder like an answer does.
TEST(Dialogs, RealDialogsOpenInTheFolderLastUsed) {
    test::TemporaryFolder first;
    test::TemporaryFolder second;
    const std::string chosen = second.Write("chosen.txt", "0\n");
    fw::RegisterFileType({"text/plain", ".txt", "TEXT", "????"});
    fw::testing::QueueDialogAnswer(first.Path() + "/a.txt");
    fw::GetOpenFolderItem("text/plain");
    fw::testing::UseDialogAnswers(false);
    const auto canonical = [](const QString& path) { return QFileInfo(path).canonicalFilePath(); };

    // The dialog shown by a thread, found as a user sees it; nullptr when none came in time.
    const auto shown_dialog = [] {
        QFileDialog* dialog = nullptr;
        test::RunEventLoopUntil([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr && dialog->isVisible();
        });
        return dialog;
    };

    std::optional<std::optional<fw::FolderItem>> saved;
    fw::Thread saving;
    saving.Body = [&] { saved = fw::GetSaveFolderItem("text/plain", "list.txt"); };
    saving.Run();
    QFileDialog* save_dialog = shown_dialog();
    ASSERT_NE(save_dialog, nullptr);
    EXPECT_EQ(canonical(save_dialog->directory().absolutePath()),
              canonical(QString::fromStdString(first.Path())));
    ASSERT_EQ(save_dialog->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(save_dialog->selectedFiles().front()).fileName(), "list.txt");
    test::KeyAsUser(save_dialog, Qt::Key_Escape);
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return saved.has_value(); }));
    EXPECT_FALSE(*saved);

    std::optional<std::optional<fw::FolderItem>> opened;
    fw::Thread opening;
    opening.Body = [&] { opened = fw::GetOpenFolderItem("text/plain"); };
    opening.Run();
    QFileDialog* open_dialog = shown_dialog();
    ASSERT_NE(open_dialog, nullptr);
    EXPECT_EQ(canonical(open_dialog->directory().absolutePath()),
              canonical(QString::fromStdString(first.Path())));
    // The user goes to the other folder and types the file's name there.
    open_dialog->setDirectory(QString::fromStdString(second.Path()));
    for (const char c : std::string("chosen.txt")) QTest::keyClick(open_dialog->windowHandle(), c);
    test::KeyAsUser(open_dialog, Qt::Key_Return);
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return opened.has_value(); }));
    ASSERT_TRUE(*opened);
    EXPECT_EQ((*opened)->Path(), chosen);

    fw::testing::UseDialogAnswers(true);
    fw::GetSaveFolderItem("text/plain", "list.txt");
    EXPECT_EQ(fw::testing::DialogRequests().back().folder, second.Path());
    fw::UnregisterFileType("text/plain");
}

// The save dialog and its overwrite question read in Japanese like the rest of the program,
// whatever the system's language, once Qt's Japanese translations are installed.
TEST(Dialogs, StandardDialogsSpeakJapanese) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm")) {
        GTEST_SKIP() << "Qt's Japanese translations are not installed";
    }
    test::TemporaryFolder folder;
    const std::string existing = folder.Write("list.txt", "0\n");
    fw::testing::UseDialogAnswers(false);
    std::string title;
    std::string question;
    std::vector<std::string> buttons;
    // A user who picks the existing file, says no to replacing it, and then cancels.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text().toStdString();
            for (QAbstractButton* button : box->buttons()) {
                buttons.push_back(button->text().toStdString());
            }
            box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (!question.empty()) {
                dialog->reject();
                return;
            }
            if (!title.empty()) return;  // the file is picked already
            title = dialog->windowTitle().toStdString();
            dialog->selectFile(QString::fromStdString(existing));
            // Saving asks the question in a loop of its own, so it runs outside this timer,
            // which does not fire again until this call returns.
            QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); });
        }
    });
    user.start(5);
    EXPECT_FALSE(fw::GetSaveFolderItem("text/plain", "list.txt"));
    EXPECT_EQ(title, "名前を付けて保存");
    EXPECT_NE(question.find("置き換えますか"), std::string::npos) << question;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"いいえ(&N)", "はい(&Y)"}));
}

TEST(SystemOpeners, AreRecordedUnderTheSeam) {
    fw::ShowURL("https://www.takarakuji-official.jp/");
    fw::Launch("/some folder/match7.txt; rm -rf x");
    EXPECT_EQ(fw::testing::OpenedUrls(),
              std::vector<std::string>{"https://www.takarakuji-official.jp/"});
    EXPECT_EQ(fw::testing::LaunchedFiles(),
              std::vector<std::string>{"/some folder/match7.txt; rm -rf x"});
}

TEST(Pictures, ResourceByIdOrNothing) {
    auto banner = fw::LoadPictureResource(168);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->Width(), 120);
    EXPECT_EQ(banner->Height(), 388);
    EXPECT_FALSE(fw::LoadPictureResource(999));
    fw::testing::SetPictureResourcesMissing(true);
    EXPECT_FALSE(fw::LoadPictureResource(168));
}

TEST(ApplicationFolder, SeamNamesTheFolder) {
    fw::testing::SetApplicationFolder("/opt/vorel");
    EXPECT_EQ(fw::ApplicationFolder().Child("match7.txt").Path(), "/opt/vorel/match7.txt");
}

}  // namespace
