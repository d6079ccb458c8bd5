// Rows appended below the visible rows of a list grid change nothing that is shown but the
// scroll bar, so they must not repaint the visible cells: a generator that appends thousands of
// rows would otherwise pay a repaint of the whole list after every few rows. Every other change
// (rows that come into sight, a sort, removals) still repaints.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableView>
#include <string>
#include <utility>
#include <vector>

#include "framework/listbox.h"
#include "framework/window.h"
#include "test_support.h"

namespace {

class AppendHost : public fw::Window {
  protected:
    void Layout() override { SetBounds(0, 0, 300, 300); }
};

class ListboxAppendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list = fw::Accessor<AppendHost>().Add<fw::Listbox>("List", 10, 10, 200, 200);
        list->SetColumnCount(3);
        list->SetColumnWidths("50,50,50");
        list->CellBackgroundPaint = [this](fw::Graphics&, int row, int column) {
            painted.emplace_back(row, column);
            return false;
        };
    }
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) list->AddRow(std::to_string(list->ListCount()));
    }
    // Shows the list and waits until it has painted, then forgets what was painted.
    void ShowPainted() {
        ASSERT_TRUE(test::RunEventLoopUntil([this] { return !painted.empty(); }));
        test::RunEventLoopFor(30);
        painted.clear();
    }
    QScrollBar* ScrollBar() const {
        return static_cast<QTableView*>(list->Widget())->verticalScrollBar();
    }

    fw::Listbox* list = nullptr;
    std::vector<std::pair<int, int>> painted;
};

TEST_F(ListboxAppendTest, RowsAppendedOutOfSightRepaintNoCellButExtendTheScrollBar) {
    AddRows(100);
    ShowPainted();
    const int maximum = ScrollBar()->maximum();

    AddRows(5);
    list->SetCell(102, 1, "x");
    test::RunEventLoopFor(50);
    EXPECT_TRUE(painted.empty()) << painted.size() << " cells repainted";
    EXPECT_GT(ScrollBar()->maximum(), maximum);

    // Scrolled to the end, the new rows are painted.
    ScrollBar()->setValue(ScrollBar()->maximum());
    EXPECT_TRUE(test::RunEventLoopUntil([&] {
        return std::find(painted.begin(), painted.end(), std::make_pair(104, 0)) != painted.end();
    }));
}

TEST_F(ListboxAppendTest, RowsAppendedIntoSightArePainted) {
    AddRows(2);
    ShowPainted();
    AddRows(1);
    EXPECT_TRUE(test::RunEventLoopUntil([&] {
        return std::find(painted.begin(), painted.end(), std::make_pair(2, 0)) != painted.end();
    }));
}

TEST_F(ListboxAppendTest, ASortOrARemovalTogetherWithAppendsRepaints) {
    AddRows(100);
    ShowPainted();
    AddRows(3);
    list->SetColumnSortDirection(0, -1);
    list->Sort(0);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return painted.size() >= 3; }));

    ShowPainted();
    AddRows(3);
    list->RemoveRow(0);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return painted.size() >= 3; }));
}

TEST_F(ListboxAppendTest, TheScrollBarRepaintsOnlyWhenItsSliderChanges) {
    // With few rows every row appended shortens the slider.
    AddRows(30);
    ShowPainted();
    test::PaintCounter short_list(ScrollBar());
    AddRows(2);
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return short_list.paints > 0; }));

    // A long list's slider is as short as it gets and stays at the top.
    AddRows(2000);
    test::RunEventLoopFor(50);
    test::PaintCounter long_list(ScrollBar());
    AddRows(5);
    test::RunEventLoopFor(50);
    EXPECT_EQ(long_list.paints, 0);
    ScrollBar()->setValue(ScrollBar()->maximum());
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return long_list.paints > 0; }));
}

}  // namespace
