// The draw entry window and its O.K: opening, the keys, what O.K writes back and stores, and what
// a valid and an invalid draw do to the main list, the draw buttons and the hit list window.
#include "match/match_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "framework/thread.h"
#include "game/game_profile.h"
#include "game/number_text.h"
#include "match/match_test_support.h"
#include "test_support.h"
#include "windows/hits/hit_form.h"
#include "windows/main/command_states.h"
#include "windows/main/main_window_fixture.h"
#include "windows/main/mainform.h"

namespace {

using game::GameProfile;
using test::Texts;

// Delivers a key press straight to the control's widget, whichever window is active. sendEvent
// returns after the handlers have run, so the caller can check the effect at once, and it does not
// take ownership, so the event can live on the stack.
void SendKey(fw::Control& control, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(control.Widget(), &press);
}

// The cast is unchecked and relies on the widget of an EditField being a QLineEdit. With nothing
// selected the result is an empty string.
std::string SelectedText(const fw::EditField& field) {
    return static_cast<QLineEdit*>(field.Widget())->selectedText().toStdString();
}

// The ロト７ draw 03 08 14 19 25 30 36 + 11 22, typed out of order, and sets that meet it in
// each way that matters.
const Texts kTypedMain = {"36", "3", "30", "8", "25", "14", "19"};
// Typed descending, so that the 11, 22 seen later on the draw buttons and in the hit window proves
// the stored bonus numbers are sorted.
const Texts kTypedBonus = {"22", "11"};
// Tests refer to these rows by position: row 0 loses, row 1 holds the whole draw, and rows 1, 3, 4
// and 5 win. The hit list counts rows from 1, so there they appear as 2, 4, 5 and 6. A change of
// order or content here changes the expected results of several tests.
const std::vector<Texts> kSets = {
    {"01", "02", "04", "05", "06", "07", "09"},  // no hit
    {"03", "08", "14", "19", "25", "30", "36"},  // 1等
    {"01", "02", "03", "04", "05", "08", "14"},  // 3 main hits without a bonus
    {"03", "08", "11", "14", "19", "25", "30"},  // 6 main hits and a bonus: 2等
    {"01", "02", "03", "04", "08", "11", "14"},  // 3 main hits and a bonus: 6等
    {"01", "02", "3", "8", "14", "19", "25"},    // 5 main hits in one-digit cells: 4等
    {"01", "02", "03", "04", "05", "06", "07"},  // 1 main hit
};

class DrawEntryTest : public test::MainWindowTest {
  protected:
    // Rows are appended in order, so on an empty main list the index in `sets` is also the row
    // number.
    void FillSets(const std::vector<Texts>& sets) {
        for (const Texts& set : sets) test::AppendSet(set);
    }
};

TEST_F(DrawEntryTest, MatchingCommandOpensAnUntitledEntryWithTheFirstFieldFocusedAndSelected) {
    Open();
    Mainform::Instance().matchButton_Action();
    matchForm& entry = matchForm::Instance();
    EXPECT_TRUE(entry.Visible());
    EXPECT_EQ(entry.Title(), "");
    EXPECT_EQ(entry.Width(), 364);
    EXPECT_EQ(entry.Height(), 130);
    // The fields start empty, not with "0"; the zeros appear once O.K has rewritten an entry.
    EXPECT_EQ(test::FieldTexts(entry.MainFields()), Texts(7, ""));
    EXPECT_EQ(test::FieldTexts(entry.BonusFields()), Texts(2, ""));
    EXPECT_TRUE(entry.matchEdit1->HasFocus());

    // Two characters per field; Tab goes from the last main field to the bonus fields.
    QTest::keyClicks(entry.matchEdit1->Widget(), "123");
    // The third typed character is dropped, not wrapped into the next field.
    EXPECT_EQ(entry.matchEdit1->Text(), "12");
    entry.matchEdit7->SetFocus();
    QTest::keyClick(entry.matchEdit7->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(entry.bonus1Edit->HasFocus());
    // Tab moves the focus without leaving a character in the field.
    EXPECT_EQ(entry.matchEdit7->Text(), "");

    // Opening again selects the first field's text and changes no field.
    Mainform::Instance().matchButton_Action();
    EXPECT_TRUE(entry.matchEdit1->HasFocus());
    // The field still holds the "12" typed above, and all of it is selected, so typing would
    // replace it.
    EXPECT_EQ(SelectedText(*entry.matchEdit1), "12");
}

// The window the draw is typed into gets the keyboard: typing after the matching command goes
// into the first field, not into the main window that had the keyboard before. So it is when
// the command makes the window, when it shows it again after Cancel, and when the window is
// still open behind the main window.
TEST_F(DrawEntryTest, MatchingCommandGivesTheKeyboardToTheFirstField) {
    for (const GameProfile* game : GameProfile::All()) {
        SCOPED_TRACE(game->program_name);
        Mainform& main = Open(*game);
        QWidget* main_window = main.ContentWidget()->window();
        main.CounterPop->SetFocus();
        // Kept for comparison: keys that went to the main window by mistake would change this
        // focused field.
        const std::string count = main.CounterPop->Text();
        // The passes depend on their order. The first makes the entry window, the second finds it
        // still open from the first and ends with Cancel, and the third therefore shows a hidden
        // window again.
        for (const char* opening : {"made", "left open", "after Cancel"}) {
            SCOPED_TRACE(opening);
            main_window->activateWindow();
            // Activation reaches the application through the event loop, so the test waits for it.
            // Without this starting state the main window might not hold the keyboard, and the
            // check below would prove nothing.
            ASSERT_TRUE(test::RunEventLoopUntil(
                [&] { return QApplication::activeWindow() == main_window; }));

            main.matchButton_Action();
            matchForm& entry = matchForm::Instance();
            QWidget* entry_window = entry.ContentWidget()->window();
            ASSERT_TRUE(test::RunEventLoopUntil(
                [&] { return QApplication::activeWindow() == entry_window; }));
            EXPECT_EQ(QApplication::focusWidget(), entry.matchEdit1->Widget());

            // The keys go to whatever widget has the focus, not to matchEdit1 by name, so a wrong
            // focus makes the text checks below fail.
            QTest::keyClicks(QApplication::focusWidget(), "30");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "2");
            EXPECT_EQ(entry.matchEdit1->Text(), "30");  // the selected text was replaced
            EXPECT_EQ(entry.matchEdit2->Text(), "2");   // Tab selects what the field held
            EXPECT_EQ(main.CounterPop->Text(), count);
            if (std::string(opening) == "left open") entry.CancelButton_Action();
        }
    }
}

TEST_F(DrawEntryTest, FieldsAndButtonsStandWhereEachGameHasThem) {
    // The positions of one game's window. The length of bonus_lefts also states how many bonus
    // fields the game must have.
    struct Expected {
        const GameProfile* game;
        int width;
        std::vector<int> bonus_lefts;
        int ok_left, ok_width, cancel_left, cancel_width;
    };
    for (const Expected& e : {Expected{&GameProfile::Vorel7(), 364, {273, 305}, 80, 80, 204, 80},
                              Expected{&GameProfile::Vorel6(), 305, {246}, 52, 80, 176, 80},
                              Expected{&GameProfile::Vorel5(), 273, {213}, 51, 70, 149, 70}}) {
        SCOPED_TRACE(e.game->program_name);
        Open(*e.game);
        Mainform::Instance().matchButton_Action();
        matchForm& entry = matchForm::Instance();
        EXPECT_EQ(entry.Width(), e.width);
        const std::vector<fw::EditField*> main = entry.MainFields();
        // An assertion, since a wrong field count would make the position checks below
        // meaningless.
        ASSERT_EQ(main.size(), static_cast<size_t>(e.game->numbers_per_set));
        for (size_t i = 0; i < main.size(); ++i) {
            // The main fields stand 32 apart starting at 32, so the seventh is at 32 + 32 * 6 =
            // 224.
            EXPECT_EQ(main[i]->Left(), 32 + 32 * static_cast<int>(i));
            EXPECT_EQ(main[i]->Top(), 41);
        }
        const std::vector<fw::EditField*> bonus = entry.BonusFields();
        // Stops the test before the loop below could read past the end of bonus_lefts.
        ASSERT_EQ(bonus.size(), e.bonus_lefts.size());
        for (size_t j = 0; j < bonus.size(); ++j) EXPECT_EQ(bonus[j]->Left(), e.bonus_lefts[j]);
        EXPECT_EQ(entry.OKButton->Left(), e.ok_left);
        EXPECT_EQ(entry.OKButton->Width(), e.ok_width);
        EXPECT_EQ(entry.CancelButton->Left(), e.cancel_left);
        EXPECT_EQ(entry.CancelButton->Width(), e.cancel_width);
        EXPECT_EQ(entry.OKButton->Caption(), "O.K");
        EXPECT_EQ(entry.CancelButton->Caption(), "Cancel");
    }
}

// The same typing goes through both ways of leaving the window: Escape first, then Return after
// the window is opened again. The second half therefore depends on the fields having survived the
// first.
TEST_F(DrawEntryTest, EscapeHidesAndKeepsTheTypingReturnConfirms) {
    Open();
    FillSets(kSets);
    test::TypeDraw(kTypedMain, kTypedBonus);
    matchForm& entry = matchForm::Instance();

    entry.matchEdit3->SetFocus();
    SendKey(*entry.matchEdit3, Qt::Key_Escape);
    EXPECT_FALSE(entry.Visible());
    // Escape stores nothing: the seven texts are still empty, although a complete valid draw
    // stands in the fields.
    EXPECT_EQ(test::StoredMain(), Texts(7, ""));
    EXPECT_EQ(test::FieldTexts(entry.MainFields()), kTypedMain);
    // Both cells are empty strings while no matching has run. A graded row has " " or a hit count
    // in its mark cell, as the end of this test shows.
    EXPECT_EQ(test::Results()[1], (Texts{"", ""}));
    EXPECT_EQ(test::DrawButtonCaptions()[0], "１");

    Mainform::Instance().matchButton_Action();
    EXPECT_TRUE(entry.matchEdit1->HasFocus());
    // "36" was typed first, so the fields also kept their typing order; the ascending rewrite
    // belongs to O.K.
    EXPECT_EQ(SelectedText(*entry.matchEdit1), "36");
    SendKey(*entry.matchEdit1, Qt::Key_Return);
    EXPECT_FALSE(entry.Visible());
    EXPECT_EQ(test::StoredMain(), (Texts{"03", "08", "14", "19", "25", "30", "36"}));
    EXPECT_EQ(test::Results()[1], (Texts{"1等", " "}));
}

// One draw is checked in its three forms: values in typing order, field texts without leading
// zeros, and stored two-digit texts.
TEST_F(DrawEntryTest, ValidEntryIsRewrittenAscendingAndStoredAsTwoDigitTexts) {
    Open();
    test::ConfirmDraw({"12", "3", "30", "7", "25", "1", "36"}, {"5", "2"});
    matchForm& entry = matchForm::Instance();
    EXPECT_EQ(test::FieldTexts(entry.MainFields()), (Texts{"1", "3", "7", "12", "25", "30", "36"}));
    EXPECT_EQ(test::FieldTexts(entry.BonusFields()), (Texts{"5", "2"}));
    // The values keep the typing order although the fields they came from have been rewritten
    // ascending, so match1 is 12 while matchEdit1 shows "1".
    EXPECT_EQ(
        (std::vector<int32_t>{entry.match1, entry.match2, entry.match3, entry.match4, entry.match5,
                              entry.match6, entry.match7, entry.bonus1, entry.bonus2}),
        (std::vector<int32_t>{12, 3, 30, 7, 25, 1, 36, 5, 2}));
    EXPECT_EQ(entry.R_List, (Texts{"", "01", "03", "07", "12", "25", "30", "36"}));
    // The stored bonus numbers are sorted, unlike the bonus fields, which still show 5 before 2.
    EXPECT_EQ(entry.B_List, (Texts{"", "02", "05"}));
    EXPECT_EQ(test::DrawButtonCaptions(),
              (Texts{"01", "03", "07", "12", "25", "30", "36", "02", "05"}));
    EXPECT_EQ(test::DrawButtonsEnabled(), std::vector<bool>(9, true));
}

// Rejected entries in each game: the fields show what was read, every value is 0, and the stored
// draw, the draw buttons and the hit list window take back the draw shown before.
TEST_F(DrawEntryTest, RejectedEntryClearsTheStoredDrawInEachGame) {
    // The valid draw is confirmed first so that there is something to take back; main and bonus
    // are then the rejected entry, and the remaining lists are what must be shown after it.
    struct Case {
        const GameProfile* game;
        Texts valid_main, valid_bonus;
        Texts main, bonus;
        Texts main_fields, bonus_fields;
        Texts resting_captions;
    };
    // Each game is rejected for a different reason: 38 is above the range, the bonus number 6
    // repeats a main number, and an empty field and letters both read 0. In the last case the two
    // zeros sort to the front, giving 0 0 2 4 5.
    const std::vector<Case> cases = {
        {&GameProfile::Vorel7(),
         {"1", "2", "3", "4", "5", "6", "7"},
         {"8", "9"},
         {"38", "2", "3", "4", "5", "6", "7"},
         {"8", "9"},
         {"0", "2", "3", "4", "5", "6", "7"},
         {"8", "9"},
         {"１", "２", "３", "４", "５", "６", "７", "★", "★"}},
        {&GameProfile::Vorel6(),
         {"1", "2", "3", "4", "5", "6"},
         {"7"},
         {"1", "2", "3", "4", "5", "6"},
         {"6"},
         {"1", "2", "3", "4", "5", "6"},
         {"6"},
         {"１", "２", "３", "４", "５", "６", "★"}},
        {&GameProfile::Vorel5(),
         {"1", "2", "3", "4", "5"},
         {"6"},
         {"", "2", "ab", "4", "5"},
         {"6"},
         {"0", "0", "2", "4", "5"},
         {"6"},
         {"１", "２", "３", "４", "５", "★"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        Open(*c.game);
        Texts set;
        // The cells get the two-digit form of the valid draw, so the row matches all its main
        // numbers and becomes a selected winner with pressed lamps.
        for (const std::string& number : c.valid_main) set.push_back(game::TwoDigitForm(number));
        test::AppendSet(set);
        test::ConfirmDraw(c.valid_main, c.valid_bonus);
        // Without an open hit window and pressed lamps here, the checks after the rejected entry
        // would pass without anything having been cleared.
        ASSERT_TRUE(HitForm::Instance().Visible());
        ASSERT_EQ(test::PressedNumbers(HitForm::Instance().Number).size(),
                  static_cast<size_t>(c.game->numbers_per_set));

        test::ConfirmDraw(c.main, c.bonus);
        matchForm& entry = matchForm::Instance();
        EXPECT_EQ(test::FieldTexts(entry.MainFields()), c.main_fields);
        EXPECT_EQ(test::FieldTexts(entry.BonusFields()), c.bonus_fields);
        // Every value is reset, also those that were in range: a rejected entry keeps none of its
        // numbers.
        for (int32_t* value : entry.MainValues()) EXPECT_EQ(*value, 0);
        for (int32_t* value : entry.BonusValues()) EXPECT_EQ(*value, 0);
        // The lists keep their full size, one more than the count of numbers because element 0 is
        // unused; their texts are emptied, not removed.
        EXPECT_EQ(entry.R_List, Texts(static_cast<size_t>(c.game->numbers_per_set) + 1, ""));
        EXPECT_EQ(entry.B_List, Texts(static_cast<size_t>(c.game->bonus_numbers) + 1, ""));
        EXPECT_FALSE(entry.Visible());

        EXPECT_EQ(test::DrawButtonCaptions(), c.resting_captions);
        EXPECT_EQ(test::DrawButtonsEnabled(), std::vector<bool>(c.resting_captions.size(), false));
        // The row goes back to blank cells, not to "ハズレ", which would claim that it had been
        // compared with a draw.
        EXPECT_EQ(test::Results(), (std::vector<Texts>{{"", ""}}));
        HitForm& hits = HitForm::Instance();
        EXPECT_FALSE(hits.Visible());
        EXPECT_EQ(hits.StrGrid->ListCount(), 0);
        EXPECT_EQ(hits.matchGrid->Cell(0, 0), "0");
        // Columns count from 0, so the column after the last main number is the first bonus
        // number, shown in parentheses.
        EXPECT_EQ(hits.matchGrid->Cell(0, c.game->numbers_per_set), "( 0 )");
        EXPECT_TRUE(test::PressedNumbers(hits.Number).empty());
        EXPECT_TRUE(test::PressedNumbers(hits.mNumber).empty());
    }
}

TEST_F(DrawEntryTest, ValidDrawGradesEveryRowAndListsTheWinners) {
    Open();
    FillSets(kSets);
    test::ConfirmDraw(kTypedMain, kTypedBonus);

    // The mark cell holds the number of main hits for a losing row and a blank for a winner or a
    // row without hits. Row 2 contains 03, 08 and 14 but no bonus number, so it loses with "3";
    // row 4 adds 11 to the same three hits and wins.
    EXPECT_EQ(test::Results(), (std::vector<Texts>{{"ハズレ", " "},
                                                   {"1等", " "},
                                                   {"ハズレ", "3"},
                                                   {"2等", " "},
                                                   {"6等", " "},
                                                   {"4等", " "},
                                                   {"ハズレ", "1"}}));
    // A hit row is the seven number cells as they stand in the main list, the grade, an empty cell
    // and the row number counted from 1. The one-digit "3" and "8" are copied without being
    // padded.
    EXPECT_EQ(test::HitRows(), (std::vector<Texts>{
                                   {"03", "08", "14", "19", "25", "30", "36", "1等", "", "2"},
                                   {"03", "08", "11", "14", "19", "25", "30", "2等", "", "4"},
                                   {"01", "02", "03", "04", "08", "11", "14", "6等", "", "5"},
                                   {"01", "02", "3", "8", "14", "19", "25", "4等", "", "6"},
                               }));

    HitForm& hits = HitForm::Instance();
    EXPECT_TRUE(hits.Visible());
    EXPECT_FALSE(matchForm::Instance().Visible());
    EXPECT_EQ(hits.StrGrid->ListIndex(), 0);
    EXPECT_TRUE(hits.JumpButton->Enabled());
    EXPECT_TRUE(hits.StrGrid->HasFocus());
    EXPECT_TRUE(Mainform::Instance().StrGrid->HasFocus());
    EXPECT_EQ(test::PressedNumbers(hits.Number), (std::vector<int>{3, 8, 14, 19, 25, 30, 36}));
    EXPECT_EQ(test::RowCells(*hits.matchGrid, 0, 9),
              (Texts{"03", "08", "14", "19", "25", "30", "36", "( 11 )", "( 22 )"}));
    // This panel shows the draw, main and bonus numbers together, while Number above shows the
    // selected winner's own numbers.
    EXPECT_EQ(test::PressedNumbers(hits.mNumber),
              (std::vector<int>{3, 8, 11, 14, 19, 22, 25, 30, 36}));
    // Lamp n is at index n - 1, so index 10 is 11, a bonus number marked by a star; index 2 is 03,
    // a main number that keeps its caption and bevel.
    EXPECT_EQ(hits.mNumber[10]->Caption(), "★");
    EXPECT_EQ(hits.mNumber[10]->Bevel(), fw::BevelButton::kStarBevel);
    EXPECT_EQ(hits.mNumber[2]->Caption(), "03");
    EXPECT_EQ(hits.mNumber[2]->Bevel(), fw::BevelButton::kSmallBevel);
    EXPECT_EQ(test::DrawButtonCaptions(),
              (Texts{"03", "08", "14", "19", "25", "30", "36", "11", "22"}));
    EXPECT_EQ(test::DrawButtonsEnabled(), std::vector<bool>(9, true));
}

// The count label keeps what O.K writes after the run ("ヒット数：1/N"): selecting the first
// winner again does not rewrite it.
TEST_F(DrawEntryTest, CountLabelShowsTheWinnersAfterTheRunInEachGame) {
    struct Case {
        const GameProfile* game;
        Texts main, bonus;
        std::string label;
    };
    // The five-number game writes its label with spaces around the slash, so the texts cannot be
    // shared between the games.
    const std::vector<Case> cases = {
        {&GameProfile::Vorel7(), {"1", "2", "3", "4", "5", "6", "7"}, {"8", "9"}, "ヒット数：1/2"},
        {&GameProfile::Vorel6(), {"1", "2", "3", "4", "5", "6"}, {"7"}, "ヒット数：1/2"},
        {&GameProfile::Vorel5(), {"1", "2", "3", "4", "5"}, {"6"}, "ヒット数：1 / 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game->program_name);
        Open(*c.game);
        test::AppendSet(c.main);
        // The same set twice gives two winners: equal rows are counted separately.
        test::AppendSet(c.main);
        test::ConfirmDraw(c.main, c.bonus);
        EXPECT_EQ(HitForm::Instance().CountLabel->Text(), c.label);
        EXPECT_EQ(HitForm::Instance().StrGrid->ListIndex(), 0);
    }
}

TEST_F(DrawEntryTest, DrawWithoutWinnersEmptiesTheHitListAndReleasesItsLamps) {
    Open();
    FillSets(kSets);
    test::ConfirmDraw(kTypedMain, kTypedBonus);
    ASSERT_FALSE(test::PressedNumbers(HitForm::Instance().Number).empty());

    // None of these numbers is 11 or 22, the bonus numbers of the first draw, so both starred
    // lamps have to be restored.
    test::ConfirmDraw({"31", "32", "33", "34", "35", "36", "37"}, {"29", "28"});
    HitForm& hits = HitForm::Instance();
    EXPECT_TRUE(hits.Visible());
    EXPECT_EQ(hits.StrGrid->ListCount(), 0);
    EXPECT_EQ(hits.CountLabel->Text(), "ヒット数：0");
    EXPECT_FALSE(hits.JumpButton->Enabled());
    EXPECT_TRUE(test::PressedNumbers(hits.Number).empty());
    // The earlier draw's lamps are back to their plain look.
    EXPECT_EQ(hits.mNumber[10]->Caption(), "11");
    EXPECT_EQ(hits.mNumber[10]->Bevel(), fw::BevelButton::kSmallBevel);
    EXPECT_FALSE(hits.mNumber[10]->Value());
    // Grading is redone for the new draw: row 1 went from first prize to a loser, and its one hit
    // is 36.
    EXPECT_EQ(test::Results()[1], (Texts{"ハズレ", "1"}));
    EXPECT_EQ(test::Results()[0], (Texts{"ハズレ", " "}));
}

TEST_F(DrawEntryTest, ValidDrawOnAnEmptyListShowsAnEmptyHitList) {
    Open();
    test::ConfirmDraw(kTypedMain, kTypedBonus);
    HitForm& hits = HitForm::Instance();
    EXPECT_TRUE(hits.Visible());
    EXPECT_EQ(hits.StrGrid->ListCount(), 0);
    // -1 means that no row is selected, as there is none to select.
    EXPECT_EQ(hits.StrGrid->ListIndex(), -1);
    EXPECT_EQ(hits.CountLabel->Text(), "ヒット数：0");
    EXPECT_FALSE(hits.JumpButton->Enabled());
    // The draw itself is shown even without rows to compare; column 8 is the second bonus number
    // after seven main numbers and the first bonus.
    EXPECT_EQ(hits.matchGrid->Cell(0, 8), "( 22 )");
    EXPECT_EQ(test::DrawButtonsEnabled(), std::vector<bool>(9, true));
}

TEST_F(DrawEntryTest, FirstInvalidEntryLeavesTheNewHitWindowHidden) {
    Open();
    // Empty lists make every field empty, and each of them then reads as 0.
    test::ConfirmDraw({}, {});
    EXPECT_FALSE(HitForm::Instance().Visible());
    EXPECT_EQ(test::FieldTexts(matchForm::Instance().MainFields()), Texts(7, "0"));
    EXPECT_EQ(test::FieldTexts(matchForm::Instance().BonusFields()), Texts(2, "0"));
}

// A heading click leaves "☆" on the bonus buttons; the next valid draw still runs the matching.
TEST_F(DrawEntryTest, ValidDrawAfterAHeadingClickStillMatches) {
    Open();
    FillSets(kSets);
    test::ConfirmDraw(kTypedMain, kTypedBonus);
    command_states::ApplyHeaderClick(Mainform::Instance());
    ASSERT_EQ(test::DrawButtonCaptions().back(), "☆");

    test::ConfirmDraw(kTypedMain, kTypedBonus);
    // Four winners and not eight: the second run replaces the hit list of the first.
    EXPECT_EQ(HitForm::Instance().StrGrid->ListCount(), 4);
    EXPECT_EQ(test::DrawButtonsEnabled(), std::vector<bool>(9, true));
}

// Sets that a generator appends while the run goes on are graded as well.
TEST_F(DrawEntryTest, RowsAppendedDuringTheRunAreGraded) {
    Open();
    const Texts winner = kSets[1];
    const Texts loser = kSets[0];
    test::AppendSet(winner);
    test::ConfirmDraw(kTypedMain, kTypedBonus);
    // Matching_Func is called directly below, without O.K, so the hits of the first run are
    // removed by hand to leave just those of the second.
    HitForm::Instance().StrGrid->DeleteAllRows();

    fw::Thread generator;
    generator.Body = [&] {
        for (int i = 0; i < 30; ++i) {
            // i = 0, 3, ..., 27 append the winner, ten times in all. Row 0 is already there, so
            // step i becomes row i + 1.
            test::AppendSet(i % 3 == 0 ? winner : loser);
            // Gives up the turn after each row, so the appending is spread over the matching run.
            fw::Yield();
        }
    };
    generator.Run();
    Mainform::Instance().Matching_Func();

    // Nothing waits for the generator here: it has to have finished by the time the matching
    // returns, otherwise the count of 1 + 30 rows would not hold.
    EXPECT_FALSE(generator.IsRunning());
    ASSERT_EQ(Mainform::Instance().StrGrid->ListCount(), 31);
    const std::vector<Texts> results = test::Results();
    for (size_t row = 0; row < results.size(); ++row) {
        const bool wins = row == 0 || (row - 1) % 3 == 0;
        EXPECT_EQ(results[row][0], wins ? "1等" : "ハズレ") << "row " << row;
    }
    const std::vector<Texts> hits = test::HitRows();
    ASSERT_EQ(hits.size(), 11u);
    // Row 0 and the ten appended winners make 11 hits. The last comes from i = 27, which is row
    // 28, or 29 counted from 1.
    EXPECT_EQ(hits.back()[9], "29");
}

// An O.K that arrives while an O.K runs (between its steps) is ignored; the first one finishes.
TEST_F(DrawEntryTest, SecondConfirmationWhileTheFirstRunsIsIgnored) {
    Open();
    FillSets(kSets);
    test::TypeDraw(kTypedMain, kTypedBonus);

    bool pressed = false;
    bool entry_still_shown = false;
    std::string first_caption;
    fw::Thread second;
    second.Body = [&] {
        // The second O.K goes through the button, and the state is recorded as soon as Press
        // returns, before the first O.K goes on.
        matchForm::Instance().OKButton->Press();
        pressed = true;
        entry_still_shown = matchForm::Instance().Visible();
        first_caption = Mainform::Instance().match1Button->Caption();
    };
    // The thread is started before the first O.K so that it gets its turn while that one is
    // running.
    second.Run();
    matchForm::Instance().OKButton_Action();

    // If the second thread never got its turn, the two recorded values would be just their initial
    // ones.
    ASSERT_TRUE(pressed);
    // A second run would have published the draw and hidden the entry before returning.
    EXPECT_TRUE(entry_still_shown);
    EXPECT_EQ(first_caption, "１");
    EXPECT_FALSE(matchForm::Instance().Visible());
    // Four hits show that the draw was matched once; a second pass adding its winners would give
    // eight.
    EXPECT_EQ(test::HitRows().size(), 4u);

    // Once the first has finished, O.K works again.
    test::ConfirmDraw({}, {});
    // The rejected entry empties the hit list, which shows that this O.K was carried out and not
    // ignored like the second one.
    EXPECT_EQ(test::HitRows().size(), 0u);
}

}  // namespace
