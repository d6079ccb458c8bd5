// Controls: which changes raise events, and labels that show plain text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <string>

#include "framework/thread.h"
#include "test_support.h"

#include "framework/controls.h"
#include "framework/listbox.h"
#include "framework/window.h"

namespace {

// The window that the tests add their controls to. No test deletes a control it gets from it; they
// hold plain pointers and reach the Qt widget underneath through Widget().
class Host : public fw::Window {
  protected:
    // The width of 400 matters to the last test, which puts a button at x = 500 to have it beyond
    // the right edge.
    void Layout() override { SetBounds(0, 0, 400, 300); }
};

// Every control made here gets the same box, 120 by 24 at (10, 10). Tests whose outcome depends on
// the geometry set other bounds afterwards or add the control to the host themselves.
template <class C>
C* Make(const std::string& name) {
    return fw::Accessor<Host>().Add<C>(name, 10, 10, 120, 24);
}

TEST(BevelButton, OnlyAUserClickRaisesActionAndNeverChangesValue) {
    auto* button = Make<fw::BevelButton>("Lamp");
    int actions = 0;
    button->Action = [&] { ++actions; };
    // Three changes made by code, none of which may count as an action. The value set here is also
    // what the check after the click relies on: it must still be true, so a click does not toggle
    // the button.
    button->SetValue(true);
    button->SetCaption("★");
    button->SetBevel(fw::BevelButton::kRoundBevel);
    EXPECT_EQ(actions, 0);

    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(button->Value());

    button->SetEnabled(false);
    QTest::mouseClick(button->Widget(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
}

TEST(BevelButton, CaptionRoundTripsExactly) {
    auto* button = Make<fw::BevelButton>("Caption");
    // Each caption is one that could be altered on the way: a single ampersand is a shortcut mark
    // to Qt, the digit is full-width, the blanks could be trimmed and the tags read as markup.
    for (const std::string caption : {"&1", "１", "☆", " 07 ", "<b>x</b>"}) {
        button->SetCaption(caption);
        EXPECT_EQ(button->Caption(), caption);
        // Qt's own text is compared too, so a caption stored as given but handed to the widget in
        // an escaped form would fail.
        EXPECT_EQ(static_cast<QAbstractButton*>(button->Widget())->text().toStdString(), caption);
    }
}

TEST(CheckBox, UserClickRaisesActionAfterTheValueChanged) {
    auto* box = Make<fw::CheckBox>("Box");
    std::vector<bool> seen;
    // Records the value as the handler sees it. The box is true before the click, so an entry of
    // false proves that the value changed before Action ran.
    box->Action = [&] { seen.push_back(box->Value()); };
    box->SetValue(true);  // code: nothing raised
    EXPECT_TRUE(seen.empty());
    // The point is near the left edge, at half the height of 24, to hit the square of a box
    // without a caption; by default QTest clicks the widget's centre.
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, 12));
    EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST(PopupMenu, SeparatorsCountAsRowsAndAddingSelectsNothing) {
    auto* popup = Make<fw::PopupMenu>("Pop");
    int changes = 0;
    popup->Change = [&] { ++changes; };
    popup->AddRow("なし");
    popup->AddSeparator();
    popup->AddRow("最大 ");
    EXPECT_EQ(popup->ListCount(), 3);
    // A plain QComboBox selects the first row added to it when it was empty, so staying at -1
    // takes a deliberate step in the control.
    EXPECT_EQ(popup->ListIndex(), -1);
    EXPECT_EQ(popup->List(2), "最大 ");
    EXPECT_EQ(popup->List(1), "");
    EXPECT_EQ(changes, 0);
}

TEST(PopupMenu, CodeSelectionRaisesChangeAtOnceOnlyWhenItChanges) {
    auto* popup = Make<fw::PopupMenu>("Pop");
    std::vector<int> seen;
    popup->Change = [&] { seen.push_back(popup->ListIndex()); };
    for (const char* row : {"50", "100", "200"}) popup->AddRow(row);

    // The steps share one pop-up, and each expected list is everything raised so far. From -1,
    // setting 0 raises once and setting it again adds nothing; 2 is the last row; 7 is past the
    // end and becomes -1, which is a change; setting -1 after that is none.
    const struct {
        int set;
        std::vector<int> expected;
    } steps[] = {{0, {0}}, {0, {0}}, {2, {0, 2}}, {7, {0, 2, -1}}, {-1, {0, 2, -1}}};
    for (const auto& step : steps) {
        popup->SetListIndex(step.set);
        EXPECT_EQ(seen, step.expected) << "after setting " << step.set;
    }
}

TEST(PopupMenu, ChangeMayReselectFromInsideItself) {
    auto* popup = Make<fw::PopupMenu>("Pop");
    for (const char* row : {"a", "b", "c"}) popup->AddRow(row);
    std::vector<int> seen;
    // The inner SetListIndex raises Change again before the outer call returns. That second run
    // sees index 2 and stops there, so the list reads 1, 2, and the outer call must not put its
    // own index back.
    popup->Change = [&] {
        seen.push_back(popup->ListIndex());
        if (popup->ListIndex() == 1) popup->SetListIndex(2);
    };
    popup->SetListIndex(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(popup->ListIndex(), 2);
}

TEST(PopupMenu, UserChoiceRaisesChange) {
    auto* popup = Make<fw::PopupMenu>("Pop");
    for (const char* row : {"a", "b"}) popup->AddRow(row);
    int changes = 0;
    popup->Change = [&] { ++changes; };
    auto* combo = static_cast<QComboBox*>(popup->Widget());
    // Qt emits this signal for a user's choice, not for a selection by code. Emitting it by hand
    // does not move the combo box's own index, so the control has to take the row from the
    // signal's argument.
    emit combo->activated(1);
    EXPECT_EQ(popup->ListIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(StaticText, ShowsPlainTextWithDoubledAmpersandsAsOne) {
    auto* label = Make<fw::StaticText>("Label");
    // Only a doubled ampersand differs between the two forms; a single one and markup are shown as
    // they are. Text() must give back the stored form, not the shown one.
    const struct {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"ジャンプ&&チョイス", "ジャンプ&チョイス"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"a&b", "a&b"},
        {"", ""},
    };
    auto* qlabel = static_cast<QLabel*>(label->Widget());
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
    for (const auto& c : cases) {
        label->SetText(c.stored);
        EXPECT_EQ(label->Text(), c.stored);
        EXPECT_EQ(qlabel->text().toStdString(), c.shown);
    }
}

TEST(StaticText, MouseDownReportsThePoint) {
    auto* label = Make<fw::StaticText>("Label");
    // Starts at a point no press inside the label can give, so a handler that never ran is told
    // apart from a wrong point. The label lies at (10, 10), so window coordinates would give (15,
    // 17) instead of (5, 7).
    std::pair<int, int> point{-1, -1};
    label->MouseDown = [&](int x, int y) { point = {x, y}; };
    QTest::mousePress(label->Widget(), Qt::LeftButton, {}, QPoint(5, 7));
    EXPECT_EQ(point, std::make_pair(5, 7));
}

TEST(EditField, RefusesTypingBeyondTheLimit) {
    auto* field = Make<fw::EditField>("Field");
    field->SetLimitText(2);
    QTest::keyClicks(field->Widget(), "123");
    EXPECT_EQ(field->Text(), "12");
}

TEST(Control, FindByNameAndIndex) {
    Host& host = fw::Accessor<Host>();
    auto* lamp = host.Add<fw::BevelButton>("Number", 0, 0, 16, 24, 3);
    EXPECT_EQ(host.FindControl("Number", 3), lamp);
    // The index is part of what identifies the control: a lookup by name alone does not find one
    // that was added with index 3.
    EXPECT_EQ(host.FindControl("Number"), nullptr);
    EXPECT_EQ(lamp->Index(), 3);
}

// A list that has the focus, or is given it, while a run keeps it disabled has it again when the
// run enables it, so that Up and Down move it; unless the focus went to another control meanwhile.
TEST(Control, AControlGivenTheFocusWhileDisabledHasItOnceEnabled) {
    Host& host = fw::Accessor<Host>();
    auto* list = host.Add<fw::Listbox>("List", 0, 0, 100, 100);
    auto* field = host.Add<fw::EditField>("Field", 0, 120, 100, 24);
    auto* other = host.Add<fw::EditField>("Other", 0, 150, 100, 24);
    for (bool given_while_disabled : {false, true}) {
        SCOPED_TRACE(given_while_disabled ? "given the focus while disabled" : "had the focus");
        // The first pass ends with the list focused. Moving the focus away here makes sure that
        // the second pass tests only the request made while the list is disabled.
        if (given_while_disabled) field->SetFocus();
        if (!given_while_disabled) list->SetFocus();
        list->SetEnabled(false);
        ASSERT_FALSE(list->HasFocus());
        if (given_while_disabled) list->SetFocus();
        list->SetEnabled(true);
        EXPECT_TRUE(list->HasFocus());
    }

    // The player clicks into another field meanwhile.
    list->SetEnabled(false);
    list->SetFocus();
    // Goes to the Qt widget directly, past the control's own SetFocus, as a click does. The list's
    // pending claim to the focus must lapse even so, or enabling it would take the focus from the
    // player's field.
    other->Widget()->setFocus(Qt::MouseFocusReason);
    list->SetEnabled(true);
    EXPECT_TRUE(other->HasFocus());
}

}  // namespace

namespace {

TEST(StaticText, TooLongTextIsCondensedRatherThanCut) {
    auto* wide = Make<fw::StaticText>("Wide");
    auto* narrow = Make<fw::StaticText>("Narrow");
    for (auto* label : {wide, narrow}) {
        label->SetTextSize(10);
        label->SetText("処理時間：00：00：00");
    }
    // Measured only after the text size is set, since the metrics depend on the font. With an
    // advance of 120 the wide box gets 124 pixels and the narrow one 62, half of what the text
    // needs.
    const int advance = static_cast<QLabel*>(wide->Widget())
                            ->fontMetrics()
                            .horizontalAdvance("処理時間：00：00：00");
    wide->SetBounds(0, 0, advance + 4, 14);
    narrow->SetBounds(0, 20, (advance + 4) / 2, 14);
    const QImage whole = wide->Widget()->grab().toImage();
    const QImage half = narrow->Widget()->grab().toImage();
    // A cut text would show exactly the left half of the whole one.
    EXPECT_NE(half, whole.copy(0, 0, half.width(), half.height()));
    // The condensed text still reaches the box's right half.
    bool ink_on_the_right = false;
    // Looks through the last quarter of the columns, 46 to 61 for a width of 62, for any pixel
    // darker than mid grey.
    for (int x = half.width() * 3 / 4; x < half.width(); ++x) {
        for (int y = 0; y < half.height(); ++y) {
            if (qGray(half.pixel(x, y)) < 128) ink_on_the_right = true;
        }
    }
    EXPECT_TRUE(ink_on_the_right);
}

// The rows of an image that hold dark pixels, as bands of consecutive rows: {first, last}.
std::vector<std::pair<int, int>> InkBands(const QImage& image) {
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 160;
        if (!ink) continue;
        // A dark row directly below the last band extends it; after a gap a new band starts. Dark
        // rows 3, 4, 5 and 9 give {3, 5} and {9, 9}. Both ends are inclusive, so last minus first
        // is one less than the number of rows.
        if (!bands.empty() && bands.back().second == y - 1) {
            bands.back().second = y;
        } else {
            bands.push_back({y, y});
        }
    }
    return bands;
}

TEST(StaticText, WrappedTextTallerThanItsBoxIsCondensedRatherThanCut) {
    // The jump-and-choice label while a run is active: three lines in a box made for three
    // lines of a tighter font.
    auto* tall = Make<fw::StaticText>("Tall");
    auto* box = Make<fw::StaticText>("Box");
    for (auto* label : {tall, box}) {
        label->SetTextSize(10);
        label->SetMultiline(true);
        label->SetText("ジャンプ&&チョイス ストップ");
    }
    // Both boxes are 50 wide, so that the text wraps alike and line i of one can be compared with
    // line i of the other; only the heights differ.
    tall->SetBounds(0, 0, 50, 120);
    box->SetBounds(0, 130, 50, 40);
    const std::vector<std::pair<int, int>> lines = InkBands(tall->Widget()->grab().toImage());
    // The counts are asserted, not just expected, because back() and the indexing below need the
    // bands to be there.
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_GT(lines.back().second, 40);  // the font needs more than the box

    const QImage fitted = box->Widget()->grab().toImage();
    const std::vector<std::pair<int, int>> fitted_lines = InkBands(fitted);
    ASSERT_EQ(fitted_lines.size(), 3u);
    // Every line whole: none runs into the box's bottom edge, each nearly as tall as unboxed.
    EXPECT_LT(fitted_lines.back().second, fitted.height() - 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int height = lines[i].second - lines[i].first;
        // Both sides are last row minus first: a line with a difference of 12 must keep at least
        // 10. The space saved therefore has to come mainly from the gaps between the lines.
        EXPECT_GE(fitted_lines[i].second - fitted_lines[i].first, height * 5 / 6) << "line " << i;
    }
}

// Threads that run only when a test runs a pass of the scheduler.
class ThreadWrites : public ::testing::Test {
  protected:
    void SetUp() override { fw::SetAutomaticScheduling(false); }
    void TearDown() override {
        // Comes before automatic scheduling is turned on again: the bodies capture locals of the
        // test by reference, and these are gone by now, so no leftover fiber may run.
        fw::KillAllFibers();
        fw::SetAutomaticScheduling(true);
    }
};

TEST_F(ThreadWrites, ALabelShowsTheLastTextAThreadWroteOnceTheThreadGivesWay) {
    auto* label = Make<fw::StaticText>("Progress");
    label->SetText("before");
    auto* qlabel = static_cast<QLabel*>(label->Widget());
    std::string read_back;
    std::string shown_meanwhile;
    fw::Thread thread;
    thread.Body = [&] {
        // Nothing in this body gives way, so all three writes and both reads happen within one
        // pass. Text() must already return the newest text while the QLabel still shows the one
        // set before the thread ran.
        for (int step = 1; step <= 3; ++step) label->SetText("step " + std::to_string(step));
        read_back = label->Text();
        shown_meanwhile = qlabel->text().toStdString();
    };
    thread.Run();
    fw::RunReadyFibers();
    EXPECT_EQ(read_back, "step 3");
    EXPECT_EQ(shown_meanwhile, "before");
    EXPECT_EQ(qlabel->text().toStdString(), "step 3");
}

TEST_F(ThreadWrites, AProgressValueIsReadBackAtOnceAndShownWhenTheThreadGivesWay) {
    Host& host = fw::Accessor<Host>();
    auto* bar = host.Add<fw::ProgressBar>("Bar", 10, 40, 120, 16);
    auto* qbar = static_cast<QProgressBar*>(bar->Widget());
    bar->SetMaximum(10);
    bar->SetValue(2);
    int after_five = -1;
    int after_eleven = -1;
    fw::Thread thread;
    thread.Body = [&] {
        bar->SetValue(5);
        after_five = bar->Value();
        bar->SetValue(11);  // beyond the maximum: the bar keeps its value, as when set at once
        after_eleven = bar->Value();
        // The order of these two writes has to survive until they are shown. QProgressBar ignores
        // a value beyond its maximum, so 15 would be lost if it reached the bar while the maximum
        // was still 10.
        bar->SetMaximum(20);
        bar->SetValue(15);
    };
    thread.Run();
    fw::RunReadyFibers();
    EXPECT_EQ(after_five, 5);
    EXPECT_EQ(after_eleven, 5);
    EXPECT_EQ(bar->Value(), 15);
    EXPECT_EQ(qbar->value(), 15);
    EXPECT_EQ(qbar->maximum(), 20);

    bar->SetValue(25);  // the same rule on the user-interface thread
    EXPECT_EQ(bar->Value(), 15);
}

TEST(StaticText, ATextColourIsAppliedAlsoWhenItIsTheDefaultBlack) {
    auto* label = Make<fw::StaticText>("Label");
    auto* qlabel = static_cast<QLabel*>(label->Widget());
    // Disabled text normally has a paler colour of its own, so finding black in that palette group
    // proves that the colour was really applied and not skipped as equal to the default.
    label->SetEnabled(false);
    const QColor black(0, 0, 0);
    label->SetTextColor(0x000000);
    EXPECT_EQ(qlabel->palette().color(QPalette::Disabled, QPalette::WindowText), black);
    // Goes through another colour and back, so that black must also replace a colour set earlier.
    label->SetTextColor(0xFF0080);
    label->SetTextColor(0x000000);
    EXPECT_EQ(qlabel->palette().color(QPalette::Active, QPalette::WindowText), black);
    EXPECT_EQ(label->TextColor(), 0x000000u);
}

TEST(BevelButton, ANewValueRepaintsAButtonInsideTheWindow) {
    Host& host = fw::Accessor<Host>();
    host.Show();
    auto* lamp = host.Add<fw::BevelButton>("Lamp", 10, 10, 20, 20);
    auto* outside = host.Add<fw::BevelButton>("Cell", 500, 10, 16, 16);
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return lamp->Widget()->isVisible(); }));
    // Lets the paints that come with showing the window pass before the counter is made, so that a
    // paint counted later can be put down to SetValue.
    test::RunEventLoopFor(30);
    test::PaintCounter paints(lamp->Widget());
    lamp->SetValue(true);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return paints.paints > 0; }));
    // A button beyond the window's edge is never seen, but keeps its value.
    outside->SetValue(true);
    EXPECT_TRUE(outside->Value());
}

}  // namespace
