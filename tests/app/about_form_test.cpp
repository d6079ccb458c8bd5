/*
 * Opens the about box through AboutForm::Instance() and checks its placement, its single instance,
 * its window flags, its texts per game and what a click on its balls does. The tests drive real Qt
 * widgets, while the screen size and the opened addresses go through fw::testing, so a test can
 * set the one and read the other. Cases that need a newly built box close the previous one first,
 * because an open box is handed out again where it stands.
 */
#include "app/about_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "framework/controls.h"
#include "framework/testing.h"
#include "game/game_profile.h"

namespace {

// Counts by dynamic type, so other open windows do not disturb the result.
int OpenAboutBoxes() {
    int count = 0;
    for (fw::Window* window : fw::OpenWindows()) {
        if (dynamic_cast<AboutForm*>(window) != nullptr) ++count;
    }
    return count;
}

// A missing or differently typed control yields a text with its name, so the failed comparison
// tells which label is absent and no null is dereferenced.
std::string LabelText(fw::Window& box, const std::string& name) {
    auto* label = dynamic_cast<fw::StaticText*>(box.FindControl(name));
    return label ? label->Text() : "(no label " + name + ")";
}

// The close box of the window: what the window manager sends when the user clicks it.
void ClickCloseBox(fw::Window& box) {
    box.ContentWidget()->window()->close();
}

struct Placement {
    int screen_width;
    int screen_height;
    int top;
    int left;
};

TEST(AboutForm, OpensCentredOnTheMainScreen) {
    // Top is (height - 260) / 2 and left is (width - 200) / 2, cut toward zero: width 1023 gives
    // 411.5, hence 411, and width 150 gives -25.
    const Placement cases[] = {
        {1024, 768, 254, 412},  {1023, 768, 254, 411},
        {1280, 1024, 382, 540}, {1024, 767, 253, 412},  // 253.5
        {150, 200, -30, -25},                           // a screen smaller than the box
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen_width) + " x " + std::to_string(c.screen_height));
        fw::testing::SetScreenSize(c.screen_width, c.screen_height);
        AboutForm& box = AboutForm::Instance();
        EXPECT_EQ(box.Top(), c.top);
        EXPECT_EQ(box.Left(), c.left);
        EXPECT_EQ(box.Width(), 200);
        EXPECT_EQ(box.Height(), 260);
        // Without this the next case would get the same box, still placed for the previous screen.
        box.Close();
    }
}

TEST(AboutForm, OneBoxAtATimeAndEachNewBoxIsCentredAgain) {
    fw::testing::SetScreenSize(1024, 768);
    AboutForm& box = AboutForm::Instance();
    EXPECT_EQ(&AboutForm::Instance(), &box);
    EXPECT_EQ(OpenAboutBoxes(), 1);
    EXPECT_TRUE(box.Visible());

    // Moving the box and asking again keeps it where it was moved to.
    box.SetLeft(3);
    box.SetTop(5);
    AboutForm::Instance().Show();
    EXPECT_EQ(box.Left(), 3);
    EXPECT_EQ(box.Top(), 5);

    // Closed by its close box, it is gone; the next one is new and centred, on the screen of now.
    ClickCloseBox(box);
    // No event loop runs in between, so the box has to leave the window list within the close
    // itself; the reference is not used after this.
    EXPECT_EQ(OpenAboutBoxes(), 0);
    fw::testing::SetScreenSize(1023, 768);
    AboutForm& again = AboutForm::Instance();
    EXPECT_EQ(OpenAboutBoxes(), 1);
    EXPECT_EQ(again.Top(), 254);
    EXPECT_EQ(again.Left(), 411);
    EXPECT_TRUE(again.Visible());
}

TEST(AboutForm, IsAnOrdinaryNonModalWindowWithACloseBox) {
    AboutForm& box = AboutForm::Instance();
    QWidget* window = box.ContentWidget()->window();
    EXPECT_EQ(box.Title(), "Vorelについて...");
    // Kept above no other window by the window manager.
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct AboutTexts {
    const game::GameProfile* game;
    const char* subtitle;
};

TEST(AboutForm, ShowsTheNameSubtitleVersionNoticeAndRevisionOfEachGame) {
    const AboutTexts cases[] = {
        {&game::GameProfile::Vorel7(), "〜６等を当てたい〜"},
        {&game::GameProfile::Vorel6(), "〜５等を当てたい〜"},
        {&game::GameProfile::Vorel5(), "〜４等を当てたい〜"},
    };
    for (const AboutTexts& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        // Set before Instance(), which takes no game and so builds the box for the current one.
        game::ScopedGame scoped(*c.game);
        AboutForm& box = AboutForm::Instance();
        EXPECT_EQ(LabelText(box, "Qtitle"), "Vorel");
        EXPECT_EQ(LabelText(box, "subtitle"), c.subtitle);
        // rfind with position 0 can match only at the start: 0 means the text has the prefix, npos
        // that it lacks it.
        EXPECT_EQ(LabelText(box, "ver").rfind("バージョン ", 0), 0u);
        EXPECT_EQ(LabelText(box, "ver"), c.game->VersionText());
        EXPECT_EQ(LabelText(box, "notice"), "当せん番号は必ず公式発表でご確認ください");
        EXPECT_EQ(LabelText(box, "rev"), "Rev.5 / 2014");

        // K main balls and B bonus balls, and nothing more.
        for (int j = 1; j <= 7; ++j) {
            // The loop runs to 7 in every game so that surplus balls are caught: with five main
            // numbers, match6Button and match7Button must be absent.
            const bool shown = j <= c.game->numbers_per_set;
            EXPECT_EQ(box.FindControl("match" + std::to_string(j) + "Button") != nullptr, shown)
                << "match" << j;
        }
        EXPECT_NE(box.FindControl("bonus1Button"), nullptr);
        EXPECT_EQ(box.FindControl("bonus2Button") != nullptr, c.game->bonus_numbers == 2);
        box.Close();
    }
}

std::vector<std::string> BallNames(const game::GameProfile& game) {
    std::vector<std::string> names;
    for (int j = 1; j <= game.numbers_per_set; ++j)
        names.push_back("match" + std::to_string(j) + "Button");
    for (int b = 1; b <= game.bonus_numbers; ++b)
        names.push_back("bonus" + std::to_string(b) + "Button");
    return names;
}

void ClickBall(AboutForm& box, const std::string& name) {
    auto* ball = dynamic_cast<fw::BevelButton*>(box.FindControl(name));
    // A failed ASSERT returns from this helper only; the calling test goes on with its next ball.
    ASSERT_NE(ball, nullptr) << name;
    QTest::mouseClick(ball->Widget(), Qt::LeftButton);
    EXPECT_FALSE(ball->Value()) << name;  // a click leaves the ball unpressed
}

TEST(AboutForm, OnlyTheRightHandStarOfLoto7OpensTheWebLog) {
    for (const game::GameProfile* game : game::GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        game::ScopedGame scoped(*game);
        // Held by reference, since the size is read again after the clicks and a copy would not
        // grow.
        const auto& opened = fw::testing::OpenedUrls();
        // Earlier games may have left entries, so only growth beyond this count is judged.
        const size_t opened_before = opened.size();
        AboutForm& box = AboutForm::Instance();
        for (const std::string& name : BallNames(*game)) {
            if (name != "bonus2Button") ClickBall(box, name);
        }
        EXPECT_EQ(opened.size(), opened_before);
        if (game->bonus_numbers == 2) {
            ClickBall(box, "bonus2Button");
            // ASSERT rather than EXPECT, because back() on an empty list is undefined.
            ASSERT_EQ(opened.size(), opened_before + 1);
            EXPECT_EQ(opened.back(), "https://www.takarakuji-official.jp/");
        }
        box.Close();
    }
}

}  // namespace
