// The list grid: selection changes and when they raise Change, row removal, heading sorts, cell
// painting and the look of the selected row, column widths, and large row counts.
#include "framework/listbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/thread.h"
#include "framework/window.h"
#include "test_support.h"

namespace {

// The list spans x 10 to 246 and y 10 to 310, so bounds of 400 by 400 show it whole and leave no
// edge cut off when a test clicks or compares pixels.
class Host : public fw::Window {
  protected:
    void Layout() override { SetBounds(0, 0, 400, 400); }
};

// The cast is unchecked: it relies on the list's widget being a QTableView, and a different widget
// type would give undefined behaviour here, not a null pointer.
QTableView* ViewOf(fw::Listbox& list) {
    return static_cast<QTableView*>(list.Widget());
}

// A list of three columns, widths 25, 25 and 30, counting every Change.
class ListboxTest : public ::testing::Test {
  protected:
    // The handler stores the index it reads during the Change, so a test can check the row a
    // handler would see as well as the number of raises. A test that assigns its own Change
    // replaces this one, and changes then stays at 0.
    void SetUp() override {
        list = fw::Accessor<Host>().Add<fw::Listbox>("List", 10, 10, 236, 300);
        list->SetColumnCount(3);
        list->SetColumnWidths("25,25,30");
        list->Change = [this] {
            ++changes;
            seen.push_back(list->ListIndex());
        };
    }

    // Appends rows given as their cell texts.
    void AddRows(const std::vector<std::vector<std::string>>& rows) {
        for (const auto& cells : rows) {
            list->AddRow(cells.empty() ? "" : cells[0]);
            // AddRow fills column 0 alone, so the other texts are written afterwards to the row
            // just appended, which is the last one. A row given with fewer texts than columns
            // leaves its remaining cells unwritten.
            const int row = list->ListCount() - 1;
            for (size_t c = 1; c < cells.size(); ++c) list->SetCell(row, int(c), cells[c]);
        }
    }
    // Numbering restarts at r0 on each call, whatever the list already holds, so a test that
    // clears the list and fills it again can expect the same texts.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) list->AddRow("r" + std::to_string(i));
    }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int r = 0; r < list->ListCount(); ++r) texts.push_back(list->Cell(r, column));
        return texts;
    }
    // Selects without counting the Change that this raises.
    void Preselect(int row) {
        // The counters are reset after the selection, not before it, because Change runs inside
        // SetListIndex and would otherwise be counted.
        list->SetListIndex(row);
        changes = 0;
        seen.clear();
    }
    // Lets the window lay out and paint.
    void Settle() {
        ASSERT_TRUE(test::RunEventLoopUntil([this] { return ViewOf(*list)->isVisible(); }));
        // A visible view may still have layout and paint events queued. Handling them here lets
        // the caller read cell positions and pixels that are up to date.
        QApplication::processEvents();
    }
    // The centre of a cell in the list widget's own coordinates.
    QPoint CellCentre(int row, int column) const {
        // visualRect answers in viewport coordinates, while Grab and its image cover the whole
        // widget with frame and heading. Without mapTo a sampled pixel would be off by their size.
        QTableView* view = ViewOf(*list);
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return view->viewport()->mapTo(view, cell.center());
    }
    QPoint CellTopLeft(int row, int column) const {
        QTableView* view = ViewOf(*list);
        const QRect cell = view->visualRect(view->model()->index(row, column));
        return view->viewport()->mapTo(view, cell.topLeft());
    }
    // grab paints the widget synchronously, so CellBackgroundPaint has run for the visible cells
    // by the time this returns, even if the window was not shown yet.
    QImage Grab() const { return list->Widget()->grab().toImage(); }

    fw::Listbox* list = nullptr;
    int changes = 0;
    std::vector<int> seen;
};

// --- Selection set by code ---

TEST_F(ListboxTest, SettingTheIndexRaisesChangeOnlyWhenTheSelectedRowChanges) {
    AddRows(3);
    struct Step {
        int set;
        int index_after;
        int changes;
    };
    // The steps form a chain, each starting from the selection the one before left. Setting 7
    // finds nothing selected and raises nothing; setting 3, one past the last of three rows, finds
    // row 1 selected and so raises one Change.
    const Step steps[] = {
        {0, 0, 1},   {0, 0, 0},    // same row again: nothing
        {2, 2, 1},   {-1, -1, 1},  // cleared
        {-1, -1, 0}, {7, -1, 0},   // out of range is "none", which it already is
        {1, 1, 1},   {3, -1, 1},   // out of range clears a selection
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("set " + std::to_string(step.set));
        changes = 0;
        list->SetListIndex(step.set);
        EXPECT_EQ(list->ListIndex(), step.index_after);
        EXPECT_EQ(changes, step.changes);
    }
}

TEST_F(ListboxTest, ChangeRunsBeforeTheSetterReturnsAndSeesTheNewRow) {
    AddRows(3);
    bool returned = false;
    std::vector<bool> returned_when_raised;
    list->Change = [&] {
        returned_when_raised.push_back(returned);
        seen.push_back(list->ListIndex());
    };
    list->SetListIndex(1);
    returned = true;
    // The flag turns true after the setter, so a Change queued for later would not have recorded
    // the single false expected here.
    EXPECT_EQ(returned_when_raised, std::vector<bool>{false});
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST_F(ListboxTest, CodeChangesADisabledListAndRaisesChangeButClicksAreRefused) {
    AddRows(3);
    list->SetEnabled(false);
    list->SetListIndex(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->ListIndex(), 2);

    // The counter is not reset before the clicks: the 1 expected afterwards is still the Change
    // from SetListIndex(2), and a click that got through would raise it or move the index.
    list->ClickRow(0);
    list->ClickHeading(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->ListIndex(), 2);
}

TEST_F(ListboxTest, ChangeMaySetTheIndexAgainFromInsideItself) {
    AddRows(3);
    // Like a handler that selects the first row when none is selected.
    list->Change = [this] {
        seen.push_back(list->ListIndex());
        // The inner SetListIndex raises Change again before the outer call returns. Clearing row 2
        // records -1, then the nested run records 0 and stops the recursion, because the index is
        // no longer -1. Recording before setting is what gives the order 2, -1, 0.
        if (list->ListIndex() == -1) list->SetListIndex(0);
    };
    list->SetListIndex(2);
    list->SetListIndex(-1);
    EXPECT_EQ(seen, (std::vector<int>{2, -1, 0}));
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST_F(ListboxTest, ChangeRunsOnTheFiberThatSetTheIndex) {
    AddRows(3);
    std::vector<bool> in_fiber;
    list->Change = [&] { in_fiber.push_back(fw::InFiber()); };
    fw::Thread thread;
    thread.Body = [this] {
        list->SetListIndex(1);
        // The yield splits the two selections over separate runs of the fiber, so the second
        // Change is checked after a resume as well.
        fw::Yield();
        list->SetListIndex(2);
    };
    thread.Run();
    ASSERT_TRUE(test::RunEventLoopUntil([&] {
        // The body stays parked at its yield until the ready fibers are run, so the wait has to do
        // this on each poll or the thread would not finish.
        fw::RunReadyFibers();
        return !thread.IsRunning();
    }));
    EXPECT_EQ(in_fiber, (std::vector<bool>{true, true}));
    EXPECT_EQ(list->ListIndex(), 2);
}

TEST_F(ListboxTest, AThreadKilledWhileItsChangeYieldsLeavesTheListWorking) {
    AddRows(3);
    bool ran_past_yield = false;
    list->Change = [&] {
        // This suspends the fiber in the middle of SetListIndex, with the new index already
        // stored. Kill then ends it at this point: the line below does not run, yet the list keeps
        // row 2.
        fw::Yield();
        ran_past_yield = true;
    };
    fw::Thread thread;
    thread.Body = [this] { list->SetListIndex(2); };
    thread.Run();
    fw::RunReadyFibers();  // up to the yield inside Change
    ASSERT_TRUE(thread.IsRunning());
    thread.Kill();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(ran_past_yield);
    EXPECT_EQ(list->ListIndex(), 2);

    // The old handler yields, so it is replaced before the list is used outside the thread. If the
    // interrupted raise had left the list believing a Change was still under way, the next
    // selection would record nothing.
    list->Change = [this] { seen.push_back(list->ListIndex()); };
    list->SetListIndex(0);
    EXPECT_EQ(seen, std::vector<int>{0});
}

TEST_F(ListboxTest, ACodeSelectionIsScrolledIntoView) {
    AddRows(2000);
    Settle();
    list->SetListIndex(1500);
    QTableView* view = ViewOf(*list);
    EXPECT_TRUE(test::RunEventLoopUntil([&] {
        // The position is relative to the top of the viewport and negative for a row above it.
        // Checking both edges demands that the whole row is visible, not a part of it. The test
        // polls, so the scroll may also come after the setter has returned.
        const int top = view->rowViewportPosition(1500);
        return top >= 0 && top + view->rowHeight(1500) <= view->viewport()->height();
    }));
}

// --- Selection by the user ---

TEST_F(ListboxTest, UserClicksSelectAndAClickBelowTheRowsClearsTheSelection) {
    AddRows(3);
    struct Click {
        int row;
        int index_after;
        int changes;
    };
    // Each click starts from the selection the previous one left. Row 3 lies just past the three
    // rows and clears row 2 with one Change; row 99 then finds nothing selected and raises none.
    const Click clicks[] = {{1, 1, 1}, {1, 1, 0}, {-1, -1, 1}, {2, 2, 1}, {3, -1, 1}, {99, -1, 0}};
    for (const Click& click : clicks) {
        SCOPED_TRACE("click " + std::to_string(click.row));
        changes = 0;
        list->ClickRow(click.row);
        EXPECT_EQ(list->ListIndex(), click.index_after);
        EXPECT_EQ(changes, click.changes);
    }
}

TEST_F(ListboxTest, MouseAndKeysOnTheWidgetSelectRowsAndRaiseChange) {
    AddRows(3);
    Settle();
    QTableView* view = ViewOf(*list);
    // A table view takes mouse events on its viewport but keys on the view itself, hence the two
    // targets. The Down key moves on from the clicked row 1 to row 2, so the order of these inputs
    // matters.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_EQ(list->ListIndex(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(10, view->viewport()->height() - 3));  // below the rows
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1}));
    // The view keeps a selection of its own, which must be cleared together with the list's index
    // or the row would still be shown as selected.
    EXPECT_TRUE(view->selectionModel()->selectedRows().isEmpty());
}

// --- Rows ---

TEST_F(ListboxTest, RemovingRowsKeepsOrClearsTheSelection) {
    struct Case {
        int selected;
        int removed;
        int index_after;
        int changes;
        std::vector<std::string> rows_after;
    };
    // In the second case r2 is selected at index 2. Removing r0 moves it to index 1, and no Change
    // is raised because the selected row is still the same one.
    const Case cases[] = {
        {2, 2, -1, 1, {"r0", "r1", "r3"}},        // the selected row: none selected
        {2, 0, 1, 0, {"r1", "r2", "r3"}},         // above: the same row, one index up
        {1, 3, 1, 0, {"r0", "r1", "r2"}},         // below: unchanged
        {1, -1, 1, 0, {"r0", "r1", "r2", "r3"}},  // out of range: nothing
        {1, 4, 1, 0, {"r0", "r1", "r2", "r3"}},  {-1, 0, -1, 0, {"r1", "r2", "r3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("selected " + std::to_string(c.selected) + ", removed " +
                     std::to_string(c.removed));
        // Clearing the list can raise a Change for the row the previous case left selected.
        // Preselect comes later and resets the counters, so that Change does not count against
        // this case.
        list->DeleteAllRows();
        AddRows(4);
        Preselect(c.selected);
        list->RemoveRow(c.removed);
        EXPECT_EQ(list->ListIndex(), c.index_after);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(Column(0), c.rows_after);
    }
}

TEST_F(ListboxTest, DeletingAllRowsRaisesChangeOnlyWhenARowWasSelected) {
    AddRows(3);
    list->DeleteAllRows();
    EXPECT_EQ(changes, 0);
    AddRows(3);
    Preselect(1);
    list->DeleteAllRows();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(seen, std::vector<int>{-1});
    // Clearing the rows leaves the columns alone: the width of 30 set in SetUp still holds.
    EXPECT_EQ(list->ColumnWidth(2), 30);
}

TEST_F(ListboxTest, CellsThatDoNotExistReadEmptyAndIgnoreWrites) {
    AddRows({{"01", "02", "03"}, {"x"}});
    EXPECT_EQ(list->Cell(0, 2), "03");
    EXPECT_EQ(list->CellView(0, 2), "03");
    EXPECT_EQ(list->Cell(1, 1), "");  // exists, never written
    EXPECT_EQ(list->CellView(1, 1), "");
    for (const auto& [row, column] :
         std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, -1}, {0, 3}, {100000, 1}}) {
        // The positions lie just outside two rows and three columns, plus one far beyond. A write
        // to (0, 3) that spilled over into the next row would turn up in (1, 0), which is why
        // column 0 is compared again at the end.
        list->SetCell(row, column, "z");
        EXPECT_EQ(list->Cell(row, column), "");
        EXPECT_EQ(list->CellView(row, column), "");
    }
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"01", "x"}));
}

// Writes in any order and of any length, also ones that grow, shrink or empty a cell between
// two others, change that cell alone; the model and what the view reads agree.
TEST_F(ListboxTest, EachCellKeepsItsOwnTextWhateverIsWrittenBesideIt) {
    const struct {
        int row;
        int column;
        std::string text;
    } writes[] = {
        {0, 2, "03"}, {1, 1, "ハズレ"},
        {0, 0, "01"}, {0, 1, "a longer text than the others"},
        {0, 1, "2"},  {2, 2, std::string("x\0y", 3)},
        {0, 0, ""},   {1, 0, "1等"},
        {0, 2, ""},   {1, 1, "05"},
        {2, 0, "z"},  {0, 0, "01"},
        {0, 2, "37"}, {2, 1, ""},
    };
    AddRows(3);
    std::vector<std::vector<std::string>> expected = {
        {"r0", "", ""}, {"r1", "", ""}, {"r2", "", ""}};
    QAbstractItemModel* model = ViewOf(*list)->model();
    // After each write the nine cells are compared, not just the one written, so a write that
    // shifts or cuts a neighbouring text fails at the step that caused it. Reading through the
    // model as well checks that the text survives the conversion to QString and back, including
    // Japanese text and an embedded null character.
    for (const auto& w : writes) {
        list->SetCell(w.row, w.column, w.text);
        expected[static_cast<size_t>(w.row)][static_cast<size_t>(w.column)] = w.text;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const std::string& text =
                    expected[static_cast<size_t>(row)][static_cast<size_t>(column)];
                EXPECT_EQ(list->Cell(row, column), text) << row << "," << column;
                EXPECT_EQ(model->index(row, column).data().toString().toStdString(), text)
                    << row << "," << column;
            }
        }
    }
}

TEST_F(ListboxTest, AddRowAppendsEvenAfterASort) {
    AddRows({{"b"}, {"a"}});
    list->Sort(0);
    list->AddRow("0");
    // In sorted order "0" would come first. It stays last because a sort orders the rows once and
    // does not keep later rows in order.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b", "0"}));
    EXPECT_EQ(list->Cell(2, 1), "");
}

TEST_F(ListboxTest, TwentyThousandRowsKeepTheirCells) {
    // The list is on screen before the rows arrive, so the appends run against a live view.
    Settle();
    for (int i = 0; i < 20000; ++i) {
        list->AddRow(std::to_string(i));
        // Writing to row i relies on AddRow having placed the new row at the end. The factor 7
        // makes the two columns differ: row 12345 holds "c86415" beside "12345".
        list->SetCell(i, 1, "c" + std::to_string(i * 7));
    }
    EXPECT_EQ(list->ListCount(), 20000);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list->ListIndex(), -1);
    for (int row : {0, 1, 9999, 12345, 19999}) {
        EXPECT_EQ(list->Cell(row, 0), std::to_string(row));
        EXPECT_EQ(list->Cell(row, 1), "c" + std::to_string(row * 7));
    }
    EXPECT_EQ(ViewOf(*list)->model()->rowCount(), 20000);
}

// --- Sorting ---

TEST_F(ListboxTest, SortUsesCodePointOrderWithEmptyTextFirst) {
    // U+1F600 sorts after U+FF71 by code point (but not by UTF-16 units).
    const std::vector<std::string> texts = {"b", "ｱ", "10", "", "😀", "9", "Z", "あ", "é"};
    for (const auto& text : texts) list->AddRow(text);
    list->Sort(0);
    // Compared as text, "10" comes before "9". In UTF-16 the emoji starts with the unit 0xD83D,
    // which is below 0xFF71, so comparing units would wrongly place it before the half-width kana.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"", "10", "9", "Z", "b", "é", "あ", "ｱ", "😀"}));
    list->SetColumnSortDirection(0, -1);
    list->Sort(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"😀", "ｱ", "あ", "é", "b", "Z", "9", "10", ""}));
}

TEST_F(ListboxTest, SortIsStableInBothDirections) {
    AddRows({{"2", "first"}, {"1", "a"}, {"2", "second"}, {"1", "b"}, {"2", "third"}});
    list->Sort(0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "first", "second", "third"}));
    list->SetColumnSortDirection(0, -1);
    list->Sort(0);
    // Descending is not the ascending order read backwards, which would give third, second, first,
    // b, a. Rows with equal texts keep the order they had before the sort.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"first", "second", "third", "a", "b"}));
}

TEST_F(ListboxTest, HeadingClicksSortAndASecondClickReverses) {
    AddRows({{"b", "2"}, {"c", "1"}, {"a", "3"}});
    std::vector<int> asked;
    list->SortColumn = [&](int column) {
        asked.push_back(column);
        // Returning false leaves the sorting to the list. The handler is asked on every click,
        // also on those that reverse the order.
        return false;
    };
    struct Click {
        int column;
        std::vector<std::string> column0_after;
        int direction_after;
    };
    const Click clicks[] = {
        {0, {"a", "b", "c"}, 1},
        {0, {"c", "b", "a"}, -1},
        {0, {"a", "b", "c"}, 1},
        {1, {"c", "b", "a"}, 1},  // another column sorts in its own direction
    };
    for (const Click& click : clicks) {
        list->ClickHeading(click.column);
        EXPECT_EQ(Column(0), click.column0_after);
        EXPECT_EQ(list->ColumnSortDirection(click.column), click.direction_after);
    }
    EXPECT_EQ(asked, (std::vector<int>{0, 0, 0, 1}));
}

// A load, a run's start or a reset sets every column ascending: the next click on the column
// sorted last must sort ascending too, not reverse what that column did before.
TEST_F(ListboxTest, ADirectionSetByCodeHoldsForTheNextClickOnThatColumn) {
    AddRows({{"b", "2"}, {"c", "1"}, {"a", "3"}});
    list->SortColumn = [](int) { return false; };
    const std::vector<std::string> up = {"a", "b", "c"};
    const std::vector<std::string> down = {"c", "b", "a"};
    struct Step {
        int column;
        int set_direction;  // 0: a heading click on the column; else code sets its direction
        std::vector<std::string> column0_after;
    };
    // Setting a direction does not move rows, so such a step expects the order of the step before.
    // After the list is sorted descending and set to -1, the next click must sort descending
    // again; the click after that reverses to ascending.
    const Step steps[] = {
        {0, 0, up},    {0, 0, down},  // sorted last, now descending
        {0, 1, down},  {0, 0, up},    // set ascending: the next click sorts ascending
        {0, 0, down},                 // and the one after reverses as usual
        {0, -1, down}, {0, 0, down},  // set descending on a descending column: stays descending
        {0, 0, up},    {1, 1, up},    // another column's direction leaves this one's alone
        {0, 0, down},  {1, 0, down},  // column 1 ascending, "1" "2" "3", is "c" "b" "a"
        {0, 1, down},  {0, 0, up},    // set while another column was sorted last
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        // Directions are 1 and -1, which leaves 0 free to mark a click.
        if (step.set_direction != 0) {
            list->SetColumnSortDirection(step.column, step.set_direction);
        } else {
            list->ClickHeading(step.column);
        }
        EXPECT_EQ(Column(0), step.column0_after);
    }
}

TEST_F(ListboxTest, SelectionFollowsItsRowThroughASortWithoutChange) {
    AddRows({{"c", "x"}, {"a", "y"}, {"b", "z"}});
    Preselect(0);
    // The sort moves "c" from index 0 to index 2. The "x" beside it proves that the index still
    // names the same row, and the view's own selection has to move along with it.
    list->ClickHeading(0);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(list->Cell(list->ListIndex(), 1), "x");
    EXPECT_EQ(changes, 0);
    QTableView* view = ViewOf(*list);
    ASSERT_EQ(view->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view->selectionModel()->selectedRows().front().row(), 2);
}

TEST_F(ListboxTest, ASortColumnHandlerReturningTrueKeepsTheOrder) {
    AddRows({{"b"}, {"a"}});
    list->SortColumn = [](int) { return true; };
    list->ClickHeading(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"b", "a"}));
    // When the handler takes over, the click leaves the column's direction untouched too, not just
    // the order of the rows.
    EXPECT_EQ(list->ColumnSortDirection(0), 1);
}

TEST_F(ListboxTest, AClickOnTheHeadingWidgetRaisesSortColumn) {
    AddRows({{"b"}, {"a"}});
    list->SetHasHeading(true);
    list->SetHeading(1, "結果");
    Settle();
    std::vector<int> asked;
    list->SortColumn = [&](int column) {
        asked.push_back(column);
        return false;
    };
    QHeaderView* header = ViewOf(*list)->horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    // Header clicks go to its viewport, like those of the table. Five pixels into the section
    // lands inside the first column, which is 25 wide.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(asked, std::vector<int>{0});
    EXPECT_EQ(Column(0), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list->Heading(1), "結果");
    EXPECT_EQ(list->Heading(3), "");
}

// --- Columns and rows' look ---

TEST_F(ListboxTest, ColumnWidthsTolerateStrayBlanksAndTabs) {
    struct Case {
        const char* text;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"25,25,30", {25, 25, 30}},
        {" 18 ,\t16,16\t", {18, 16, 16}},
        {"\t40 , 0 ,7 ", {40, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each call replaces the widths of the call before. A given 0 is kept as a width of 0 and
        // not treated as a missing one.
        list->SetColumnWidths(c.text);
        EXPECT_EQ(
            (std::vector<int>{list->ColumnWidth(0), list->ColumnWidth(1), list->ColumnWidth(2)}),
            c.widths);
    }
}

TEST_F(ListboxTest, ColumnsWithoutAWidthShareTheRest) {
    // With the scroll bar off, the viewport has the full 234 pixels inside the frame. The entry
    // "x" is no number, so column 1 takes what the widths 25 and 30 leave: 179.
    list->SetScrollBarVertical(fw::Listbox::ScrollBar::Off);
    list->SetColumnWidths("25, x ,30");
    Settle();
    // 236 wide, less a one-pixel frame on each side.
    EXPECT_EQ(list->ColumnWidth(1), 234 - 55);
    EXPECT_EQ(list->ColumnWidth(0), 25);
}

TEST_F(ListboxTest, RowHeightFollowsTheTextSizeUnlessSet) {
    AddRows(2);
    QTableView* view = ViewOf(*list);
    list->SetTextSize(10);
    EXPECT_EQ(view->font().pixelSize(), 10);
    // Both automatic heights are the text size plus 3: 13 for size 10 and 11 for size 8. Once a
    // height is set, it replaces that rule for rows already there and for rows added later.
    EXPECT_EQ(view->rowHeight(1), 13);
    list->SetTextSize(8);
    EXPECT_EQ(view->rowHeight(1), 11);
    list->SetDefaultRowHeight(20);
    EXPECT_EQ(view->rowHeight(1), 20);
    list->AddRow("new");
    EXPECT_EQ(view->rowHeight(2), 20);
}

// --- Painting ---

constexpr QRgb kRed = 0xFFFF0000;

TEST_F(ListboxTest, ThePainterGetsEachCellAtItsSize) {
    list->SetTextSize(10);
    AddRows({{"1", "2", "3"}});
    struct Call {
        int row, column, width, height;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    list->CellBackgroundPaint = [&](fw::Graphics& g, int row, int column) {
        calls.push_back({row, column, g.Width(), g.Height()});
        return false;
    };
    Grab();
    // The painter's width and height are those of the cell, not of the list: the column widths
    // from SetUp and the row height for text size 10. The exact list also demands one call per
    // cell, from left to right.
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0, 25, 13}, {0, 1, 25, 13}, {0, 2, 30, 13}}));
}

TEST_F(ListboxTest, PaintedBackgroundsShowAndTheSelectedRowLooksDifferent) {
    AddRows({{"", ""}, {"", ""}});
    list->CellBackgroundPaint = [](fw::Graphics& g, int, int column) {
        g.SetForeColor(column == 1 ? 0xFF0000 : 0xFFFFFF);
        g.FillRect(0, 0, g.Width(), g.Height());
        return false;
    };
    Settle();
    QImage image = Grab();
    const QPoint row0 = CellCentre(0, 1);
    const QPoint row1 = CellCentre(1, 1);
    EXPECT_EQ(image.pixel(row0), kRed);
    EXPECT_EQ(image.pixel(row1), kRed);

    list->SetListIndex(1);
    image = Grab();
    EXPECT_EQ(image.pixel(row0), kRed);
    EXPECT_NE(image.pixel(row1), kRed);
    // Column 0 is compared too, because the look of the selection must cover the row and not just
    // one cell.
    EXPECT_NE(image.pixel(CellCentre(1, 0)), image.pixel(CellCentre(0, 0)));
}

// True when a cell holds any dark pixel (drawn text or a line).
bool HasDarkPixel(const QImage& image, QPoint top_left, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (qGray(image.pixel(top_left + QPoint(x, y))) < 96) return true;
        }
    }
    return false;
}

TEST_F(ListboxTest, ThePainterDecidesWhetherTheListDrawsTheText) {
    AddRows({{"88"}});
    bool painter_drew_content = false;
    // The flag is captured by reference, so changing it later affects the next Grab with the same
    // handler. The white fill covers the cell first, so a dark pixel must come from text drawn
    // afterwards.
    list->CellBackgroundPaint = [&](fw::Graphics& g, int, int) {
        g.SetForeColor(0xFFFFFF);
        g.FillRect(0, 0, g.Width(), g.Height());
        return painter_drew_content;
    };
    Settle();
    const int height = ViewOf(*list)->rowHeight(0);
    EXPECT_TRUE(HasDarkPixel(Grab(), CellTopLeft(0, 0), 25, height));
    painter_drew_content = true;
    EXPECT_FALSE(HasDarkPixel(Grab(), CellTopLeft(0, 0), 25, height));
}

// True when a cell holds a pixel of pure-looking red (text drawn in red).
bool HasRedPixel(const QImage& image, QPoint top_left, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(top_left + QPoint(x, y));
            // The limits leave room for smoothed edges of the glyphs, while black, grey and white
            // all fail: their three channels are equal and cannot be above 200 and below 60 at
            // once.
            if (qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60) return true;
        }
    }
    return false;
}

TEST_F(ListboxTest, TextsKeepTheColourSetAlsoWhileTheListIsDisabled) {
    AddRows({{"88"}});
    Settle();
    const int height = ViewOf(*list)->rowHeight(0);
    // Checked before the colour is set, so that a red pixel found later must come from
    // SetTextColor.
    EXPECT_FALSE(HasRedPixel(Grab(), CellTopLeft(0, 0), 25, height));
    list->SetTextColor(0xFF0000);
    for (bool enabled : {true, false}) {
        list->SetEnabled(enabled);
        EXPECT_TRUE(HasRedPixel(Grab(), CellTopLeft(0, 0), 25, height)) << enabled;
    }
}

// How far the darkest pixel of a cell lies below its lightest in grey level: the contrast of
// its text against its background.
int TextContrast(const QImage& image, QPoint top_left, int width, int height) {
    int darkest = 255;
    int lightest = 0;
    // The outermost pixels are skipped so that lines along the cell's edge do not count as text. A
    // cell of a single colour gives 0; one of two pixels or less in either direction is not
    // sampled at all and gives -255.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const int grey = qGray(image.pixel(top_left + QPoint(x, y)));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return lightest - darkest;
}

TEST_F(ListboxTest, TheSelectedRowOfADisabledListStaysReadable) {
    AddRows({{"88"}, {"88"}});
    Preselect(1);
    list->SetEnabled(false);
    Settle();
    const int height = ViewOf(*list)->rowHeight(0);
    const QImage image = Grab();
    const int unselected = TextContrast(image, CellTopLeft(0, 0), 25, height);
    // This lower bound gives the next comparison its meaning: without it, two rows with no visible
    // text would both score 0 and pass.
    EXPECT_GE(unselected, 48);  // grey text on white
    EXPECT_GE(TextContrast(image, CellTopLeft(1, 0), 25, height), unselected);
}

TEST_F(ListboxTest, CellBordersAreDrawnAtTheBottomAndLeftEdges) {
    // With a height of 14 the bottom line of a cell is at y 13, which the pixel checks below count
    // on.
    list->SetDefaultRowHeight(14);
    AddRows({{"", "", ""}, {"", "", ""}});
    list->SetCellBorderBottom(0, 0, fw::Listbox::kBorderThinSolid);
    list->SetCellBorderLeft(0, 1, fw::Listbox::kBorderThinDotted);
    Settle();
    const QImage image = Grab();
    const QPoint cell00 = CellTopLeft(0, 0);
    for (int x = 0; x < 25; ++x) {
        EXPECT_EQ(qGray(image.pixel(cell00 + QPoint(x, 13))), 0) << "solid bottom at x " << x;
        EXPECT_GT(qGray(image.pixel(cell00 + QPoint(x, 12))), 200) << "above it at x " << x;
    }
    const QPoint cell01 = CellTopLeft(0, 1);
    for (int y = 0; y < 14; ++y) {
        // Dots fall on the even offsets: y 0, 2 and so on to 12 are dark, and the odd ones up to
        // 13 are not.
        EXPECT_EQ(qGray(image.pixel(cell01 + QPoint(0, y))) < 96, y % 2 == 0)
            << "dotted left at y " << y;
    }
    // Other cells have none.
    EXPECT_FALSE(HasDarkPixel(image, CellTopLeft(1, 0), 25, 14));
    EXPECT_FALSE(HasDarkPixel(image, CellTopLeft(1, 2), 30, 14));
}

TEST_F(ListboxTest, ChangedCellsAndRefreshRepaint) {
    AddRows({{"a", "b"}, {"c", "d"}});
    std::vector<std::pair<int, int>> painted;
    list->CellBackgroundPaint = [&](fw::Graphics&, int row, int column) {
        painted.emplace_back(row, column);
        return false;
    };
    Settle();
    ASSERT_TRUE(test::RunEventLoopUntil([&] { return !painted.empty(); }));
    // Forgetting the first paint makes sure that the cell found next was painted because of
    // SetCell.
    painted.clear();
    list->SetCell(1, 1, "e");
    EXPECT_TRUE(test::RunEventLoopUntil([&] {
        return std::find(painted.begin(), painted.end(), std::make_pair(1, 1)) != painted.end();
    }));

    painted.clear();
    list->Refresh();
    // Six is two rows of three columns: the third column is painted as well, although these rows
    // give it no text.
    EXPECT_TRUE(test::RunEventLoopUntil([&] { return painted.size() >= 6; })) << painted.size();
}

}  // namespace

namespace {

TEST_F(ListboxTest, HeadingsFollowTheListsTextSize) {
    list->SetHasHeading(true);
    list->SetHeading(0, "結果");
    // Two different sizes are tried, so a heading font that merely happened to start at one of
    // them would still fail.
    list->SetTextSize(8);
    EXPECT_EQ(ViewOf(*list)->horizontalHeader()->font().pixelSize(), 8);
    list->SetTextSize(12);
    EXPECT_EQ(ViewOf(*list)->horizontalHeader()->font().pixelSize(), 12);
}

}  // namespace
