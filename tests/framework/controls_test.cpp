// Controls: which changes raise events, and labels that show plain text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "framework/controls.h"
#include "framework/window.h"

namespace {

class Host : public fw::Window {
  protected:
    void Layout() override { SetBounds(0, 0, 400, 300); }
};

template <class C>
C* Make(const std::string& name) {
    return fw::Accessor<Host>().Add<C>(name, 10, 10, 120, 24);
}

TEST(BevelButton, OnlyAUserClickRaisesActionAndNeverChangesValue) {
    auto* button = Make<fw::BevelButton>("Lamp");
    int actions = 0;
    button->Action = [&] { ++actions; };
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
    for (const std::string caption : {"&1", "１", "☆", " 07 ", "<b>x</b>"}) {
        button->SetCaption(caption);
        EXPECT_EQ(button->Caption(), caption);
        EXPECT_EQ(static_cast<QAbstractButton*>(button->Widget())->text().toStdString(), caption);
    }
}

TEST(CheckBox, UserClickRaisesActionAfterTheValueChanged) {
    auto* box = Make<fw::CheckBox>("Box");
    std::vector<bool> seen;
    box->Action = [&] { seen.push_back(box->Value()); };
    box->SetValue(true);  // code: nothing raised
    EXPECT_TRUE(seen.empty());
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
    emit combo->activated(1);
    EXPECT_EQ(popup->ListIndex(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(StaticText, ShowsPlainTextWithDoubledAmpersandsAsOne) {
    auto* label = Make<fw::StaticText>("Label");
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
    EXPECT_EQ(host.FindControl("Number"), nullptr);
    EXPECT_EQ(lamp->Index(), 3);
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
    for (int x = half.width() * 3 / 4; x < half.width(); ++x) {
        for (int y = 0; y < half.height(); ++y) {
            if (qGray(half.pixel(x, y)) < 128) ink_on_the_right = true;
        }
    }
    EXPECT_TRUE(ink_on_the_right);
}

}  // namespace
