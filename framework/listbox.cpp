#include "framework/listbox.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFontInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/window.h"

namespace fw {
namespace {

// Left padding of a cell's text, in pixels.
constexpr int kTextPadding = 2;
// Rows fit the text: the font's pixel size plus this much air. Size-10 text gives 13-pixel rows,
// so a strip one row high fits in 15 pixels with its frame.
constexpr int kRowAir = 3;

const QColor kGridColour(0xD0, 0xD0, 0xD0);
const QColor kBorderColour(0x00, 0x00, 0x00);

// What the view, the model's painter and the key and mouse handlers ask of the list.
class ListHost {
  public:
    virtual ~ListHost() = default;
    virtual void PaintCell(QPainter& painter, const QRect& rect, int row, int column) = 0;
    virtual void UserSelect(int row) = 0;
    virtual void UserClickedHeading(int column) = 0;
    virtual void FontChanged() = 0;
    virtual void Resized() = 0;
};

// The texts of one row's cells, packed: every text one after another in one string, and where
// each cell's text ends. A list holds up to hundreds of thousands of rows of short texts (a set
// is seven two-digit numbers), and one string object per cell would cost many times the text.
// A cell after the last one stored reads as empty text.
class RowCells {
  public:
    int Count() const { return static_cast<int>(ends_.size()); }
    void Reserve(int columns) { ends_.reserve(static_cast<size_t>(std::max(columns, 1))); }

    std::string_view Text(int column) const {
        if (column < 0 || column >= Count()) return {};
        const uint32_t begin = Begin(column);
        return std::string_view(text_).substr(begin, ends_[static_cast<size_t>(column)] - begin);
    }

    // Stores a cell's text; cells before it that were never stored become empty.
    void Set(int column, std::string_view text) {
        while (Count() <= column) ends_.push_back(static_cast<uint32_t>(text_.size()));
        const uint32_t begin = Begin(column);
        const uint32_t old_size = ends_[static_cast<size_t>(column)] - begin;
        if (text_.size() - old_size + text.size() > std::numeric_limits<uint32_t>::max()) {
            throw std::length_error("the texts of a list row exceed 4 GiB");
        }
        text_.replace(begin, old_size, text);
        for (size_t i = static_cast<size_t>(column); i < ends_.size(); ++i) {
            ends_[i] = ends_[i] - old_size + static_cast<uint32_t>(text.size());
        }
    }

  private:
    uint32_t Begin(int column) const {
        return column == 0 ? 0 : ends_[static_cast<size_t>(column) - 1];
    }

    std::string text_;
    std::vector<uint32_t> ends_;
};

struct Row {
    RowCells cells;
    // Per column: bottom border code in the low four bits, left border code in the high four.
    // Empty until a border of the row is set.
    std::vector<uint8_t> borders;
};

// The rows of texts. Qt sees plain cell texts; everything else is read by the painter directly.
class ListModel final : public QAbstractTableModel {
  public:
    explicit ListModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const std::string_view text = Text(index.row(), index.column());
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
        if (role == Qt::DisplayRole) return QString::fromStdString(headings_[section]);
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    int Rows() const { return static_cast<int>(rows_.size()); }
    int Columns() const { return columns_; }
    bool HasCell(int row, int column) const {
        return row >= 0 && row < Rows() && column >= 0 && column < columns_;
    }

    // Valid until the row changes.
    std::string_view Text(int row, int column) const {
        if (!HasCell(row, column)) return {};
        return rows_[static_cast<size_t>(row)].cells.Text(column);
    }

    void SetText(int row, int column, const std::string& text) {
        if (!HasCell(row, column)) return;
        RowCells& cells = rows_[static_cast<size_t>(row)].cells;
        if (cells.Text(column) == text) return;
        cells.Set(column, text);
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }

    // Border codes of a cell: bottom and left.
    std::pair<int, int> Borders(int row, int column) const {
        if (!HasCell(row, column)) return {0, 0};
        const auto& borders = rows_[static_cast<size_t>(row)].borders;
        if (static_cast<size_t>(column) >= borders.size()) return {0, 0};
        const uint8_t packed = borders[static_cast<size_t>(column)];
        return {packed & 0x0F, packed >> 4};
    }

    void SetBorder(int row, int column, int code, bool bottom) {
        if (!HasCell(row, column)) return;
        const uint8_t value = static_cast<uint8_t>(std::clamp(code, 0, 15));
        auto& borders = rows_[static_cast<size_t>(row)].borders;
        if (static_cast<size_t>(column) >= borders.size()) {
            if (value == 0) return;
            borders.resize(static_cast<size_t>(columns_), 0);
        }
        uint8_t& packed = borders[static_cast<size_t>(column)];
        const uint8_t updated = bottom ? static_cast<uint8_t>((packed & 0xF0) | value)
                                       : static_cast<uint8_t>((packed & 0x0F) | (value << 4));
        if (updated == packed) return;
        packed = updated;
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }

    void Append(const std::string& first_cell) {
        const int row = Rows();
        beginInsertRows(QModelIndex(), row, row);
        Row added;
        added.cells.Reserve(columns_);
        added.cells.Set(0, first_cell);
        rows_.push_back(std::move(added));
        endInsertRows();
    }

    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }

    void Clear() {
        beginResetModel();
        rows_.clear();
        rows_.shrink_to_fit();
        endResetModel();
    }

    void SetColumns(int columns) {
        if (columns == columns_) return;
        if (columns > columns_) {
            beginInsertColumns(QModelIndex(), columns_, columns - 1);
            columns_ = columns;
            headings_.resize(static_cast<size_t>(columns));
            endInsertColumns();
        } else {
            beginRemoveColumns(QModelIndex(), columns, columns_ - 1);
            columns_ = columns;
            headings_.resize(static_cast<size_t>(columns));
            endRemoveColumns();
        }
    }

    const std::string& Heading(int column) const {
        static const std::string kEmpty;
        return column >= 0 && column < columns_ ? headings_[static_cast<size_t>(column)] : kEmpty;
    }
    void SetHeading(int column, const std::string& text) {
        if (column < 0 || column >= columns_) return;
        headings_[static_cast<size_t>(column)] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    // Puts the rows in a new order: order[new position] = old position. Persistent indexes (the
    // view's selection and current cell) move with their rows.
    void Reorder(const std::vector<int>& order) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        std::vector<int> new_position(rows_.size());
        for (size_t i = 0; i < order.size(); ++i) {
            sorted.push_back(std::move(rows_[static_cast<size_t>(order[i])]));
            new_position[static_cast<size_t>(order[i])] = static_cast<int>(i);
        }
        rows_.swap(sorted);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old_index : from) {
            to.append(
                index(new_position[static_cast<size_t>(old_index.row())], old_index.column()));
        }
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

  private:
    std::vector<Row> rows_;
    std::vector<std::string> headings_;
    int columns_ = 0;
};

// Paints every cell through the list, so the list's background painter, selection look, text and
// borders come in one place.
class CellDelegate final : public QStyledItemDelegate {
  public:
    CellDelegate(ListHost* host, QObject* parent) : QStyledItemDelegate(parent), host_(host) {}
    void Detach() { host_ = nullptr; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (host_ != nullptr) host_->PaintCell(*painter, option.rect, index.row(), index.column());
    }

  private:
    ListHost* host_;
};

// The list's vertical scroll bar. A change of its range repaints it only when that changes what
// it shows (where the slider stands and how long it is, whether it can scroll further either
// way): while a generator appends rows far below the shown ones, a long list's slider stays as it
// is, and the bar is not painted again at every pass of the event loop.
class SteadyScrollBar final : public QScrollBar {
  public:
    explicit SteadyScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

  protected:
    void sliderChange(SliderChange change) override {
        if (change == SliderRangeChange && painted_ && *painted_ == Shown()) return;
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override {
        painted_ = Shown();
        QScrollBar::paintEvent(event);
    }

  private:
    struct Look {
        QRect slider;
        bool at_top = false;
        bool at_bottom = false;
        bool operator==(const Look&) const = default;
    };

    Look Shown() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() <= minimum(), value() >= maximum()};
    }

    std::optional<Look> painted_;
};

// The table widget. Mouse presses and keys are turned into the list's own selection path, so
// every Change comes from the list's code and never from inside a Qt signal.
class ListView final : public QTableView {
  public:
    ListView(ListHost* host, QWidget* parent) : QTableView(parent), host_(host) {}
    void Detach() { host_ = nullptr; }

    // The row the view's selection model holds, -1 for none.
    int ViewSelectedRow() const {
        const QItemSelection selection = selectionModel()->selection();
        return selection.isEmpty() ? -1 : selection.first().top();
    }

    // Runs a layout that was put off (after rows were added) so that scrolling sees every row.
    void LayOutNow() { executeDelayedItemsLayout(); }

    void keyboardSearch(const QString&) override {}

    void setModel(QAbstractItemModel* model) override {
        QTableView::setModel(model);
        // Every change but rows appended at the end may move what is shown.
        const auto needs_repaint = [this] { repaint_on_layout_ = true; };
        connect(model, &QAbstractItemModel::modelReset, this, needs_repaint);
        connect(model, &QAbstractItemModel::layoutChanged, this, needs_repaint);
        connect(model, &QAbstractItemModel::rowsRemoved, this, needs_repaint);
        connect(model, &QAbstractItemModel::rowsMoved, this, needs_repaint);
        connect(model, &QAbstractItemModel::columnsInserted, this, needs_repaint);
        connect(model, &QAbstractItemModel::columnsRemoved, this, needs_repaint);
        connect(model, &QAbstractItemModel::columnsMoved, this, needs_repaint);
    }

    // The layout that follows a change of the row count repaints every visible cell. When the
    // only change since the last layout is rows appended below the visible ones, nothing shown
    // has changed but the scroll bar, so only the scroll bar is brought up to date: a list that
    // a generator fills row by row is then not repainted whole after every few rows.
    void doItemsLayout() override {
        const int last_visible = rowAt(viewport()->height() - 1);
        const bool out_of_sight = !repaint_on_layout_ && first_appended_ >= 0 &&
                                  last_visible >= 0 && first_appended_ > last_visible;
        repaint_on_layout_ = false;
        first_appended_ = -1;
        if (out_of_sight) {
            updateGeometries();
            return;
        }
        QTableView::doItemsLayout();
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (host_ == nullptr || event->button() != Qt::LeftButton) return;
        if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
        host_->UserSelect(rowAt(event->position().toPoint().y()));
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

    void keyPressEvent(QKeyEvent* event) override {
        QTableView::keyPressEvent(event);
        if (host_ != nullptr) host_->UserSelect(ViewSelectedRow());
    }

    void changeEvent(QEvent* event) override {
        QTableView::changeEvent(event);
        if (event->type() == QEvent::FontChange && host_ != nullptr) host_->FontChanged();
    }

    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        if (host_ != nullptr) host_->Resized();
    }

    void rowsInserted(const QModelIndex& parent, int start, int end) override {
        QTableView::rowsInserted(parent, start, end);
        if (end == model()->rowCount() - 1) {
            first_appended_ = first_appended_ < 0 ? start : std::min(first_appended_, start);
        } else {
            repaint_on_layout_ = true;
        }
    }

  private:
    ListHost* host_;
    // Since the last layout: the first row appended at the end (-1 for none), and whether
    // anything else changed.
    int first_appended_ = -1;
    bool repaint_on_layout_ = false;
};

// Column widths from a text like "25,25,30": one entry per column, -1 where the text gives no
// usable width (such columns share what is left of the list's width).
std::vector<int> ParseColumnWidths(const std::string& text) {
    std::vector<int> widths;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string field = text.substr(start, end - start);
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!field.empty() && blank(field.front())) field.erase(field.begin());
        while (!field.empty() && blank(field.back())) field.pop_back();
        int width = -1;
        if (!field.empty() && field.size() <= 6 &&
            std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            width = std::stoi(field);
        }
        widths.push_back(width);
        start = end + 1;
    }
    // A text without any width (empty or all blanks) sets nothing.
    if (widths.size() == 1 && widths[0] < 0) widths.clear();
    return widths;
}

}  // namespace

struct Listbox::Impl final : ListHost {
    Listbox& self;
    QPointer<ListView> view;
    ListModel* model = nullptr;
    CellDelegate* delegate = nullptr;
    QTimer* scroll_timer = nullptr;

    int selected = -1;
    int last_sorted_column = -1;
    std::vector<int> sort_directions;
    std::vector<int> width_spec;
    int default_row_height = 0;
    std::optional<QColor> text_colour;
    bool grid_horizontal = false;
    bool grid_vertical = false;

    explicit Impl(Listbox& list) : self(list) {}

    bool Enabled() const { return view != nullptr && view->isEnabled(); }
    int Rows() const { return model->Rows(); }

    void RaiseChange() {
        if (!self.Change) return;
        // A copy, so that a handler may rebind Change while it runs.
        const std::function<void()> handler = self.Change;
        self.Raise(handler);
    }

    // Makes the view's selection model show the selected row. Nothing listens to the selection
    // model's signals, so this raises nothing.
    void SyncView() {
        if (view == nullptr) return;
        QItemSelectionModel* selection = view->selectionModel();
        if (selected < 0) {
            if (selection->hasSelection() || selection->currentIndex().isValid()) {
                selection->clear();
            }
            return;
        }
        const QModelIndex index = model->index(selected, 0);
        if (view->ViewSelectedRow() == selected && selection->currentIndex().row() == selected) {
            return;
        }
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Scrolls the selected row into view once control returns to the event loop, so that rows
    // added meanwhile are laid out first and many selections in a row cost one scroll.
    void ScheduleScroll() {
        if (scroll_timer != nullptr && !scroll_timer->isActive()) scroll_timer->start();
    }
    void ScrollToSelected() {
        if (view == nullptr || selected < 0 || selected >= Rows()) return;
        view->LayOutNow();
        view->scrollTo(model->index(selected, 0));
    }

    void Select(int row, bool by_user) {
        if (row < 0 || row >= Rows()) row = -1;
        if (row == selected) {
            SyncView();
            return;
        }
        selected = row;
        SyncView();
        if (by_user) {
            if (row >= 0 && view != nullptr) view->scrollTo(model->index(row, 0));
        } else {
            ScheduleScroll();
        }
        RaiseChange();
    }

    void UserSelect(int row) override {
        if (!Enabled()) return;
        Select(row, true);
    }

    void UserClickedHeading(int column) override {
        if (!Enabled() || column < 0 || column >= model->Columns()) return;
        bool handled = false;
        if (self.SortColumn) {
            const std::function<bool(int)> handler = self.SortColumn;
            self.Raise([&] { handled = handler(column); });
        }
        if (handled || column >= model->Columns()) return;
        if (column == last_sorted_column) {
            sort_directions[static_cast<size_t>(column)] =
                -sort_directions[static_cast<size_t>(column)];
        }
        self.Sort(column);
    }

    int TextRowHeight() const {
        if (default_row_height > 0) return default_row_height;
        return QFontInfo(view->font()).pixelSize() + kRowAir;
    }

    void ApplyRowHeight() {
        if (view == nullptr) return;
        view->verticalHeader()->setDefaultSectionSize(std::max(1, TextRowHeight()));
    }

    void ApplyColumnWidths() {
        if (view == nullptr) return;
        QHeaderView* header = view->horizontalHeader();
        const int columns = model->Columns();
        int listed_total = 0;
        int unlisted = 0;
        for (int c = 0; c < columns; ++c) {
            const int width = c < static_cast<int>(width_spec.size()) ? width_spec[c] : -1;
            if (width >= 0) {
                listed_total += width;
            } else {
                ++unlisted;
            }
        }
        int share = 0;
        if (unlisted > 0) {
            int available = view->contentsRect().width();
            if (view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
                available -= view->verticalScrollBar()->sizeHint().width();
            }
            share = std::max(0, available - listed_total) / unlisted;
        }
        for (int c = 0; c < columns; ++c) {
            const int width = c < static_cast<int>(width_spec.size()) ? width_spec[c] : -1;
            const int applied = width >= 0 ? width : share;
            if (header->sectionSize(c) != applied) header->resizeSection(c, applied);
        }
    }

    void FontChanged() override {
        ApplyRowHeight();
        if (view == nullptr) return;
        // Headings use the list's text size; a platform theme may give headers a font of their
        // own, which would not follow the list's.
        view->horizontalHeader()->setFont(view->font());
        view->viewport()->update();
    }

    void Resized() override { ApplyColumnWidths(); }

    void PaintCell(QPainter& painter, const QRect& rect, int row, int column) override {
        if (row < 0 || row >= Rows()) return;
        const int width = rect.width();
        const int height = rect.height();
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.translate(rect.topLeft());
        const QPalette& palette = view->palette();
        painter.fillRect(0, 0, width, height, palette.color(QPalette::Active, QPalette::Base));

        bool drew_content = false;
        std::optional<QColor> cell_text_colour = text_colour;
        if (self.CellBackgroundPaint) {
            const std::function<bool(Graphics&, int, int)> painter_handler =
                self.CellBackgroundPaint;
            Graphics graphics(painter, width, height);
            painter.save();
            self.Raise([&] { drew_content = painter_handler(graphics, row, column); });
            painter.restore();
            if (const std::optional<Color> chosen = graphics.TextColor()) {
                cell_text_colour = QColor(static_cast<QRgb>(*chosen & 0xFFFFFFu));
            }
        }

        // The selection shows over whatever the background painter drew.
        if (row == selected) {
            QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
            highlight.setAlpha(0x80);
            painter.fillRect(0, 0, width, height, highlight);
        }

        // A handler may have changed the rows; draw only what still exists.
        if (!drew_content && row < Rows()) {
            const std::string_view text = model->Text(row, column);
            if (!text.empty()) {
                painter.setFont(view->font());
                painter.setPen(cell_text_colour.value_or(TextColour(palette, row == selected)));
                painter.drawText(
                    QRect(kTextPadding, 0, width - kTextPadding, height),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            }
        }

        if (grid_horizontal) painter.fillRect(0, height - 1, width, 1, kGridColour);
        if (grid_vertical) painter.fillRect(width - 1, 0, 1, height, kGridColour);

        if (row < Rows()) {
            const auto [bottom, left] = model->Borders(row, column);
            DrawBorder(painter, bottom, 0, height - 1, width, true);
            DrawBorder(painter, left, 0, 0, height, false);
        }
        painter.restore();
    }

    // The text colour of a row: greyed while the list is disabled, but on the selected row only
    // halfway, so it stays readable over the selection's colour.
    QColor TextColour(const QPalette& palette, bool selected_row) const {
        const QColor active = palette.color(QPalette::Active, QPalette::Text);
        if (view->isEnabled()) return active;
        const QColor greyed = palette.color(QPalette::Disabled, QPalette::Text);
        if (!selected_row) return greyed;
        return QColor((active.red() + greyed.red()) / 2, (active.green() + greyed.green()) / 2,
                      (active.blue() + greyed.blue()) / 2);
    }

    // A cell border: code 2 a thin dotted line (every other pixel), 3 a thin solid line.
    static void DrawBorder(QPainter& painter, int code, int x, int y, int length, bool horizontal) {
        if (code == kBorderThinSolid) {
            if (horizontal) {
                painter.fillRect(x, y, length, 1, kBorderColour);
            } else {
                painter.fillRect(x, y, 1, length, kBorderColour);
            }
        } else if (code == kBorderThinDotted) {
            for (int i = 0; i < length; i += 2) {
                if (horizontal) {
                    painter.fillRect(x + i, y, 1, 1, kBorderColour);
                } else {
                    painter.fillRect(x, y + i, 1, 1, kBorderColour);
                }
            }
        }
    }
};

Listbox::Listbox(Window& owner) : Control(owner), impl_(std::make_unique<Impl>(*this)) {
    auto* view = new ListView(impl_.get(), owner.ContentWidget());
    view->setVerticalScrollBar(new SteadyScrollBar(view));
    impl_->view = view;
    impl_->model = new ListModel(view);
    impl_->delegate = new CellDelegate(impl_.get(), view);
    view->setModel(impl_->model);
    view->setItemDelegate(impl_->delegate);

    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setDragEnabled(false);
    view->setDragDropMode(QAbstractItemView::NoDragDrop);
    view->setAutoScroll(false);
    view->setTabKeyNavigation(false);
    view->setSortingEnabled(false);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setFrameStyle(QFrame::Box | QFrame::Plain);
    view->setLineWidth(1);
    view->setAttribute(Qt::WA_MacShowFocusRect, false);
    view->setFocusPolicy(Qt::StrongFocus);

    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* headings = view->horizontalHeader();
    headings->setMinimumSectionSize(0);
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setStretchLastSection(false);
    headings->setSectionsMovable(false);
    headings->setSectionsClickable(true);
    headings->setHighlightSections(false);
    headings->setSortIndicatorShown(false);
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headings->setTextElideMode(Qt::ElideNone);
    headings->setFocusPolicy(Qt::NoFocus);
    headings->hide();

    // A heading click comes from the user on the interface thread; it may sort at once.
    Impl* impl = impl_.get();
    QObject::connect(headings, &QHeaderView::sectionClicked, view,
                     [impl](int column) { impl->UserClickedHeading(column); });

    impl_->scroll_timer = new QTimer(view);
    impl_->scroll_timer->setSingleShot(true);
    impl_->scroll_timer->setInterval(0);
    QObject::connect(impl_->scroll_timer, &QTimer::timeout, view,
                     [impl] { impl->ScrollToSelected(); });

    impl_->ApplyRowHeight();
    SetWidget(view);
}

Listbox::~Listbox() {
    if (impl_->view != nullptr) {
        // The widget may outlive this object for a moment; it must no longer call back.
        impl_->view->Detach();
        impl_->delegate->Detach();
        impl_->scroll_timer->stop();
        QObject::disconnect(impl_->view->horizontalHeader(), nullptr, impl_->view, nullptr);
        QObject::disconnect(impl_->scroll_timer, nullptr, nullptr, nullptr);
    }
}

// --- Columns and look ---

void Listbox::SetColumnCount(int columns) {
    columns = std::max(0, columns);
    impl_->model->SetColumns(columns);
    impl_->sort_directions.resize(static_cast<size_t>(columns), 1);
    if (impl_->last_sorted_column >= columns) impl_->last_sorted_column = -1;
    impl_->ApplyColumnWidths();
}

int Listbox::ColumnCount() const {
    return impl_->model->Columns();
}

void Listbox::SetColumnWidths(const std::string& widths) {
    impl_->width_spec = ParseColumnWidths(widths);
    impl_->ApplyColumnWidths();
}

int Listbox::ColumnWidth(int column) const {
    if (column < 0 || column >= ColumnCount() || impl_->view == nullptr) return 0;
    return impl_->view->horizontalHeader()->sectionSize(column);
}

void Listbox::SetHasHeading(bool shown) {
    if (impl_->view != nullptr) impl_->view->horizontalHeader()->setVisible(shown);
}

void Listbox::SetHeading(int column, const std::string& text) {
    impl_->model->SetHeading(column, text);
}

std::string Listbox::Heading(int column) const {
    return impl_->model->Heading(column);
}

void Listbox::SetGridLines(bool horizontal, bool vertical) {
    impl_->grid_horizontal = horizontal;
    impl_->grid_vertical = vertical;
    if (impl_->view != nullptr) impl_->view->viewport()->update();
}

void Listbox::SetScrollBarVertical(ScrollBar mode) {
    if (impl_->view == nullptr) return;
    const Qt::ScrollBarPolicy policy = mode == ScrollBar::On    ? Qt::ScrollBarAlwaysOn
                                       : mode == ScrollBar::Off ? Qt::ScrollBarAlwaysOff
                                                                : Qt::ScrollBarAsNeeded;
    if (impl_->view->verticalScrollBarPolicy() == policy) return;
    impl_->view->setVerticalScrollBarPolicy(policy);
    impl_->ApplyColumnWidths();
}

void Listbox::SetDefaultRowHeight(int pixels) {
    impl_->default_row_height = pixels;
    impl_->ApplyRowHeight();
}

void Listbox::SetTextColor(Color colour) {
    impl_->text_colour = QColor(static_cast<QRgb>(colour & 0xFFFFFFu));
    if (impl_->view != nullptr) impl_->view->viewport()->update();
}

void Listbox::SetCellBorderBottom(int row, int column, int code) {
    impl_->model->SetBorder(row, column, code, true);
}

void Listbox::SetCellBorderLeft(int row, int column, int code) {
    impl_->model->SetBorder(row, column, code, false);
}

// --- Rows ---

void Listbox::AddRow(const std::string& first_cell) {
    impl_->model->Append(first_cell);
}

int Listbox::ListCount() const {
    return impl_->Rows();
}

void Listbox::RemoveRow(int row) {
    if (row < 0 || row >= impl_->Rows()) return;
    const bool was_selected = row == impl_->selected;
    impl_->model->Remove(row);
    if (was_selected) {
        impl_->selected = -1;
    } else if (row < impl_->selected) {
        // The selected row stays selected; only its index moves up.
        --impl_->selected;
    }
    impl_->SyncView();
    if (was_selected) impl_->RaiseChange();
}

void Listbox::DeleteAllRows() {
    const bool had_selection = impl_->selected >= 0;
    impl_->model->Clear();
    impl_->selected = -1;
    impl_->SyncView();
    impl_->ApplyColumnWidths();
    if (had_selection) impl_->RaiseChange();
}

std::string Listbox::Cell(int row, int column) const {
    return std::string(impl_->model->Text(row, column));
}

std::string_view Listbox::CellView(int row, int column) const {
    return impl_->model->Text(row, column);
}

void Listbox::SetCell(int row, int column, const std::string& text) {
    impl_->model->SetText(row, column, text);
}

// --- Selection ---

int Listbox::ListIndex() const {
    return impl_->selected;
}

void Listbox::SetListIndex(int row) {
    impl_->Select(row, false);
}

// --- Sorting ---

int Listbox::ColumnSortDirection(int column) const {
    if (column < 0 || column >= static_cast<int>(impl_->sort_directions.size())) return 1;
    return impl_->sort_directions[static_cast<size_t>(column)];
}

void Listbox::SetColumnSortDirection(int column, int direction) {
    if (column < 0 || column >= static_cast<int>(impl_->sort_directions.size())) return;
    impl_->sort_directions[static_cast<size_t>(column)] = direction < 0 ? -1 : 1;
    // A direction set by code holds for the next click on that column, even when the column was
    // the one sorted last: that click sorts in the direction set, and only the one after reverses.
    if (column == impl_->last_sorted_column) impl_->last_sorted_column = -1;
}

void Listbox::Sort(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    const ListModel& model = *impl_->model;
    std::vector<int> order(static_cast<size_t>(model.Rows()));
    std::iota(order.begin(), order.end(), 0);
    // std::string compares bytes as unsigned values, which for UTF-8 is code-point order.
    if (ColumnSortDirection(column) < 0) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return model.Text(b, column) < model.Text(a, column);
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return model.Text(a, column) < model.Text(b, column);
        });
    }
    int selected = impl_->selected;
    if (selected >= 0) {
        selected =
            static_cast<int>(std::find(order.begin(), order.end(), selected) - order.begin());
    }
    impl_->model->Reorder(order);
    impl_->selected = selected;
    impl_->last_sorted_column = column;
    impl_->SyncView();
    if (selected >= 0) impl_->ScheduleScroll();
}

// --- For tests ---

void Listbox::ClickRow(int row) {
    impl_->UserSelect(row);
}

void Listbox::ClickHeading(int column) {
    impl_->UserClickedHeading(column);
}

}  // namespace fw
