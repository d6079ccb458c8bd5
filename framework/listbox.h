#pragma once
// A list grid: rows of texts in fixed columns, with headings, cell borders, a single selection
// that may be empty, sorting by a heading click and a cell-background paint event. Built for
// tens of thousands of rows.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/controls.h"
#include "framework/graphics.h"

namespace fw {

class Listbox : public Control {
  public:
    // Cell border codes.
    static constexpr int kBorderNone = 0;
    static constexpr int kBorderThinDotted = 2;
    static constexpr int kBorderThinSolid = 3;
    // Scroll bar settings.
    enum class ScrollBar { Off, On, Auto };

    explicit Listbox(Window& owner);
    ~Listbox() override;

    // --- Columns and look ---
    void SetColumnCount(int columns);
    int ColumnCount() const;
    // Widths as a text like "25,25,30" (stray blanks and tabs tolerated).
    void SetColumnWidths(const std::string& widths);
    int ColumnWidth(int column) const;
    void SetHasHeading(bool shown);
    void SetHeading(int column, const std::string& text);
    std::string Heading(int column) const;
    void SetGridLines(bool horizontal, bool vertical);
    void SetScrollBarVertical(ScrollBar mode);
    void SetDefaultRowHeight(int pixels);  // 0 or less: fits the text size
    // The colour of the cell texts, kept while the list is disabled. Until it is set the texts
    // take the system's colour, greyed while the list is disabled.
    void SetTextColor(Color colour);
    // Per-cell borders, drawn by the list after the text.
    void SetCellBorderBottom(int row, int column, int code);
    void SetCellBorderLeft(int row, int column, int code);

    // --- Rows ---
    // Appends a row whose first cell is the text (the other cells empty); never sorts.
    void AddRow(const std::string& first_cell);
    int ListCount() const;
    // Removing the selected row leaves no row selected and raises Change. Removing a row above
    // the selected one keeps that row selected (ListIndex moves up by one) and raises nothing.
    // Out-of-range rows (including -1) are ignored.
    void RemoveRow(int row);
    // Raises Change when a row was selected.
    void DeleteAllRows();
    // "" for a cell that does not exist.
    std::string Cell(int row, int column) const;
    // The same text without a copy, for loops that read many cells; valid only until the list
    // changes, so never across a yield.
    std::string_view CellView(int row, int column) const;
    // Ignored for a cell that does not exist.
    void SetCell(int row, int column, const std::string& text);

    // --- Selection ---
    // -1 when no row is selected.
    int ListIndex() const;
    // Selects a row (-1 for none, out of range is treated as none). When the selected row
    // changes, Change runs at once on the calling thread, before this returns, also when the
    // list is disabled and also from inside Change itself; nothing is raised when it does not
    // change. The selected row is scrolled into view.
    void SetListIndex(int row);

    // --- Sorting ---
    // 1 ascending (the default), -1 descending: the direction in which the column sorts. A heading
    // click on the column sorted last reverses it before sorting, unless code has set the
    // column's direction since: then the click sorts in the direction set.
    int ColumnSortDirection(int column) const;
    void SetColumnSortDirection(int column, int direction);
    // Sorts whole rows by a column's text (code-point order, stable) in its sort direction; the
    // selection follows its row and no Change is raised.
    void Sort(int column);

    // --- Events ---
    std::function<void()> Change;
    // Raised by a heading click; when it returns false the list sorts by that column, and a
    // second click on the same heading reverses the direction.
    std::function<bool(int column)> SortColumn;
    // Runs for every painted cell before its text, with g clipped to the cell and its origin at
    // the cell's top-left; returning false lets the list draw the text, in the colour that the
    // painter chose with g.SetTextColor, if any.
    std::function<bool(Graphics& g, int row, int column)> CellBackgroundPaint;

    // A user's click on a row (or below the rows, which clears the selection); for tests.
    void ClickRow(int row);
    void ClickHeading(int column);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
