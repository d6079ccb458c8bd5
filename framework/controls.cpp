#include "framework/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "framework/fiber_internal.h"
#include "framework/picture_internal.h"
#include "framework/window.h"

namespace fw {
namespace {

QColor ToQColor(Color colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}

// A stored label shows "&&" as one "&"; the stored text keeps both.
QString Shown(const std::string& stored) {
    return ToQ(stored).replace("&&", "&");
}

Qt::Alignment HorizontalAlignment(int alignment) {
    switch (alignment) {
        case 1:
            return Qt::AlignHCenter;
        case 2:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// A label that reports mouse presses. A single-line text wider than its box is drawn condensed
// to fit, and so is a wrapped text whose lines need more height than the box has, so a font a
// little larger than the one the layout was made for cuts nothing off.
class LabelWidget : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void(int, int)> on_press;

  protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect box = contentsRect();
        if (box.width() <= 0 || box.height() <= 0) {
            QLabel::paintEvent(event);
            return;
        }
        const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
        const QSize needed = Needed(box.width());
        if (needed.width() <= box.width() && needed.height() <= box.height()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText));
        painter.translate(box.topLeft());
        if (wordWrap()) {
            // The lines as they wrap in the box's width, drawn closer together.
            painter.scale(1.0, static_cast<qreal>(box.height()) / needed.height());
            painter.drawText(QRectF(0, 0, box.width(), needed.height()), flags, text());
        } else {
            painter.scale(static_cast<qreal>(box.width()) / needed.width(), 1.0);
            painter.drawText(QRectF(0, 0, needed.width(), box.height()), flags, text());
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (on_press) on_press(event->position().toPoint().x(), event->position().toPoint().y());
    }

  private:
    // What the text needs in the label's font: a single line its advance (any height will do),
    // a wrapped text the height of the lines it makes in `width`. Measured once per text, font
    // and width: a label that shows progress is painted at every pass of the event loop.
    QSize Needed(int width) {
        if (measured_text_ != text() || measured_font_ != font() || measured_width_ != width ||
            measured_wrap_ != wordWrap()) {
            measured_text_ = text();
            measured_font_ = font();
            measured_width_ = width;
            measured_wrap_ = wordWrap();
            if (wordWrap()) {
                constexpr int kUnbounded = 1 << 20;
                const QRect lines = fontMetrics().boundingRect(QRect(0, 0, width, kUnbounded),
                                                               Qt::TextWordWrap, text());
                measured_ = QSize(width, lines.height());
            } else {
                measured_ = QSize(fontMetrics().horizontalAdvance(text()), 0);
            }
        }
        return measured_;
    }

    QString measured_text_;
    QFont measured_font_;
    int measured_width_ = -1;
    bool measured_wrap_ = false;
    QSize measured_;
};

// A bevel button whose pressed look belongs to code alone; a click only reports itself.
class BevelWidget : public QAbstractButton {
  public:
    explicit BevelWidget(QWidget* parent) : QAbstractButton(parent) { setFocusPolicy(Qt::NoFocus); }
    bool value = false;
    int bevel = BevelButton::kSmallBevel;
    int caption_alignment = 3;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor face = value ? QColor(0x5A, 0x6E, 0x96) : QColor(0xEE, 0xEE, 0xEE);
        if (value && bevel == BevelButton::kStarBevel) face = QColor(0xC8, 0x8A, 0x00);
        QColor edge = value ? QColor(0x33, 0x3D, 0x55) : QColor(0x9A, 0x9A, 0x9A);
        QColor ink = value ? Qt::white : QColor(0x20, 0x20, 0x20);
        if (!isEnabled()) {
            face = value ? face.lighter(130) : QColor(0xF4, 0xF4, 0xF4);
            ink = value ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x99, 0x99, 0x99);
        }
        painter.setPen(edge);
        painter.setBrush(face);
        if (bevel == BevelButton::kRoundBevel) {
            painter.drawEllipse(box);
        } else {
            const qreal radius = bevel == BevelButton::kSquareBevel ? 4.0 : 2.0;
            painter.drawRoundedRect(box, radius, radius);
            if (!value && bevel == BevelButton::kSquareBevel) {
                painter.setPen(QColor(0xFF, 0xFF, 0xFF));
                painter.drawLine(QPointF(3, 2.5), QPointF(width() - 3, 2.5));
            }
        }
        if (!text().isEmpty()) {
            painter.setPen(ink);
            painter.setFont(font());
            Qt::Alignment align =
                caption_alignment == 3 ? Qt::AlignHCenter : HorizontalAlignment(caption_alignment);
            painter.drawText(rect(), int(align | Qt::AlignVCenter), text());
        }
    }
};

// A label or picture takes clicks only when it has a mouse handler or holds controls of its own;
// otherwise a click goes through it to whatever lies below, such as a command it is drawn over.
void TakeClicksOnlyWhenHandled(QWidget* widget, bool handled) {
    const bool holds_controls =
        !widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !handled && !holds_controls);
}

// A command: a bevel or push button.
bool IsCommand(const QObject* object) {
    return dynamic_cast<const BevelWidget*>(object) != nullptr ||
           qobject_cast<const QPushButton*>(object) != nullptr;
}

// A check box drawn over a command so that its caption shows whole. The command keeps its whole
// area: a press on the part of the box that lies over it, and the moves and the release that
// follow, go to the command, also while the box is disabled; and the focus that such a press
// gave the box goes back where it was, as after any click on a command.
class CheckWidget : public QCheckBox {
  public:
    explicit CheckWidget(QWidget* parent) : QCheckBox(parent) {
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget* old, QWidget* now) {
                             if (now == this) focus_before_ = old;
                         });
    }

  protected:
    // Before the box's own handling, which a disabled box skips.
    bool event(QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!press && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
            return QCheckBox::event(event);
        }
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (press) StartPress(mouse->position().toPoint());
        if (command_ == nullptr) return QCheckBox::event(event);
        QMouseEvent copy(type, command_->mapFromParent(mapToParent(mouse->position())),
                         mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                         mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(command_, &copy);
        if (type == QEvent::MouseButtonRelease) command_ = nullptr;
        event->setAccepted(copy.isAccepted());
        return true;
    }
    void focusInEvent(QFocusEvent* event) override {
        focused_by_press_ = event->reason() == Qt::MouseFocusReason;
        QCheckBox::focusInEvent(event);
    }

  private:
    void StartPress(QPoint point) {
        command_ = CommandBelow(point);
        if (command_ != nullptr && focused_by_press_) {
            if (focus_before_ != nullptr) {
                focus_before_->setFocus(Qt::OtherFocusReason);
            } else {
                clearFocus();
            }
        }
        focused_by_press_ = false;
    }

    // The topmost command below the box at a point of the box; nullptr when none lies there.
    QWidget* CommandBelow(QPoint point) const {
        const QPoint in_parent = mapToParent(point);
        QWidget* found = nullptr;
        // Siblings come bottom to top.
        for (QObject* sibling : parentWidget()->children()) {
            if (sibling == this) break;
            if (!sibling->isWidgetType() || !IsCommand(sibling)) continue;
            auto* widget = static_cast<QWidget*>(sibling);
            if (!widget->isHidden() && widget->geometry().contains(in_parent)) found = widget;
        }
        return found;
    }

    QPointer<QWidget> command_;       // the command that the current press belongs to
    QPointer<QWidget> focus_before_;  // the focus before the box last took it
    bool focused_by_press_ = false;
};

class WheelWidget : public QWidget {
  public:
    explicit WheelWidget(QWidget* parent) : QWidget(parent) {
        timer_.setInterval(80);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            step_ = (step_ + 1) % 12;
            update();
        });
    }

  protected:
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(width() / 2.0, height() / 2.0);
        const qreal radius = std::min(width(), height()) / 2.0;
        for (int i = 0; i < 12; ++i) {
            const int age = (step_ - i + 12) % 12;
            painter.setPen(
                QPen(QColor(0x40, 0x40, 0x40, 255 - age * 18), 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.95));
            painter.rotate(-30);
        }
    }

  private:
    QTimer timer_;
    int step_ = 0;
};

// A line along the longer side of its box.
class SeparatorWidget : public QFrame {
  public:
    explicit SeparatorWidget(QWidget* parent) : QFrame(parent) {
        setFrameShadow(QFrame::Sunken);
        setFrameShape(QFrame::HLine);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        setFrameShape(width() >= height() ? QFrame::HLine : QFrame::VLine);
        QFrame::resizeEvent(event);
    }
};

class CanvasWidget : public QWidget {
  public:
    using QWidget::QWidget;
    std::shared_ptr<const Picture> backdrop;
    std::function<void(int, int)> on_press;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (const QImage* image = ImageOf(backdrop.get())) painter.drawImage(QPoint(0, 0), *image);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (on_press) on_press(event->position().toPoint().x(), event->position().toPoint().y());
    }
};

}  // namespace

// --- Control ---

Control::Control(Window& owner) : owner_(owner) {}

Control::~Control() {
    if (owner_.focus_awaiting_enable_ == this) owner_.focus_awaiting_enable_ = nullptr;
    delete widget_;
}

void Control::SetWidget(QWidget* widget) {
    widget_ = widget;
    QFont font = widget_->font();
    font.setPixelSize(12);
    widget_->setFont(font);
}

void Control::Raise(const std::function<void()>& handler) {
    owner_.Raise(handler);
}

int Control::Left() const {
    return widget_->x();
}
int Control::Top() const {
    return widget_->y();
}
int Control::Width() const {
    return widget_->width();
}
int Control::Height() const {
    return widget_->height();
}

void Control::SetBounds(int left, int top, int width, int height) {
    if (widget_ == nullptr) return;
    widget_->setGeometry(left, top, width, height);
    // A new place may make it overlap other controls.
    owner_.ControlMoved(*this);
}

bool Control::Enabled() const {
    return widget_->isEnabled();
}
void Control::SetEnabled(bool enabled) {
    // A control that has the focus, or is given it, while disabled gets it when it is enabled
    // again, unless the focus has been given to another control of the window meanwhile: the
    // platform moves the focus on from a disabled control and never gives it back.
    const bool had_focus = widget_->isEnabled() && HasFocus();
    widget_->setEnabled(enabled);
    if (!enabled) {
        if (had_focus) AwaitEnableForFocus();
        return;
    }
    if (owner_.focus_awaiting_enable_ == this) {
        owner_.focus_awaiting_enable_ = nullptr;
        if (widget_->window()->focusWidget() == owner_.focus_stand_in_) {
            widget_->setFocus(Qt::OtherFocusReason);
        }
    }
}

void Control::AwaitEnableForFocus() {
    owner_.focus_awaiting_enable_ = this;
    owner_.focus_stand_in_ = widget_->window()->focusWidget();
}
bool Control::Visible() const {
    return !widget_->isHidden();
}
void Control::SetVisible(bool visible) {
    widget_->setVisible(visible);
}

void Control::SetTextSize(int pixels) {
    QFont font = widget_->font();
    font.setPixelSize(pixels > 0 ? pixels : 12);
    widget_->setFont(font);
}

int Control::TextSize() const {
    return widget_->font().pixelSize();
}

void Control::SetBold(bool bold) {
    QFont font = widget_->font();
    font.setBold(bold);
    widget_->setFont(font);
}

void Control::Refresh() {
    // Views paint their cells in child widgets (the viewport), which need their own repaint.
    widget_->update();
    for (QWidget* child : widget_->findChildren<QWidget*>()) child->update();
}

void Control::SetAcceptFocus(bool accepts) {
    widget_->setFocusPolicy(accepts ? Qt::StrongFocus : Qt::NoFocus);
}

bool Control::AcceptFocus() const {
    return widget_->focusPolicy() != Qt::NoFocus;
}

void Control::SetFocus() {
    if (!widget_->isEnabled()) {
        AwaitEnableForFocus();
        return;
    }
    owner_.focus_awaiting_enable_ = nullptr;
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::HasFocus() const {
    QWidget* top = widget_->window();
    return top->focusWidget() == widget_ || widget_->isAncestorOf(top->focusWidget());
}

// --- StaticText ---

struct StaticText::Impl {
    LabelWidget* label;
    std::string text;
    Color colour = 0x000000;
    bool colour_set = false;  // the palette holds `colour` (before the first set: the default)
    int alignment = 0;
};

StaticText::StaticText(Window& owner)
    : Control(owner),
      MouseDown([this] { TakeClicksOnlyWhenHandled(Widget(), static_cast<bool>(MouseDown)); }),
      impl_(std::make_unique<Impl>()) {
    impl_->label = new LabelWidget(owner.ContentWidget());
    impl_->label->setTextFormat(Qt::PlainText);
    impl_->label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    impl_->label->on_press = [this](int x, int y) {
        if (MouseDown) Raise([this, x, y] { MouseDown(x, y); });
    };
    SetWidget(impl_->label);
    TakeClicksOnlyWhenHandled(impl_->label, false);
}

StaticText::~StaticText() {
    detail::ForgetShow(impl_.get());
}

std::string StaticText::Text() const {
    return impl_->text;
}

void StaticText::SetText(const std::string& text) {
    impl_->text = text;
    if (detail::CurrentFiberId() == 0) {
        impl_->label->setText(Shown(text));
        return;
    }
    // A thread that shows its progress rewrites a label at every step; the screen shows only
    // the text it holds when the thread gives way.
    detail::ShowWhenFiberGivesWay(
        impl_.get(), [impl = impl_.get()] { impl->label->setText(Shown(impl->text)); });
}

Color StaticText::TextColor() const {
    return impl_->colour;
}

void StaticText::SetTextColor(Color colour) {
    // A new palette makes the label repaint and its children re-resolve their palettes; a run
    // sets the same colours again for every set it adds.
    if (impl_->colour_set && impl_->colour == colour) return;
    impl_->colour_set = true;
    impl_->colour = colour;
    QPalette palette = impl_->label->palette();
    palette.setColor(QPalette::WindowText, ToQColor(colour));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(colour));
    impl_->label->setPalette(palette);
}

void StaticText::SetAlignment(int alignment) {
    impl_->alignment = alignment;
    impl_->label->setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
}

void StaticText::SetMultiline(bool multiline) {
    impl_->label->setWordWrap(multiline);
}

// --- BevelButton ---

struct BevelButton::Impl {
    BevelWidget* button;
    std::string caption;
};

BevelButton::BevelButton(Window& owner) : Control(owner), impl_(std::make_unique<Impl>()) {
    impl_->button = new BevelWidget(owner.ContentWidget());
    QObject::connect(impl_->button, &QAbstractButton::clicked, [this] {
        if (Action && Enabled() && impl_->button->isVisible()) Raise([this] { Action(); });
    });
    SetWidget(impl_->button);
}

BevelButton::~BevelButton() = default;

std::string BevelButton::Caption() const {
    return impl_->caption;
}

void BevelButton::SetCaption(const std::string& caption) {
    impl_->caption = caption;
    impl_->button->setText(ToQ(caption));
    impl_->button->update();
}

bool BevelButton::Value() const {
    return impl_->button->value;
}

void BevelButton::SetValue(bool pressed) {
    if (impl_->button->value == pressed) return;
    impl_->button->value = pressed;
    // A button placed outside its window's content (the position cells) is never seen.
    const QWidget* content = impl_->button->parentWidget();
    if (content != nullptr && !content->rect().intersects(impl_->button->geometry())) return;
    impl_->button->update();
}

int BevelButton::Bevel() const {
    return impl_->button->bevel;
}

void BevelButton::SetBevel(int code) {
    impl_->button->bevel = code;
    impl_->button->update();
}

void BevelButton::SetCaptionAlignment(int alignment) {
    impl_->button->caption_alignment = alignment;
    impl_->button->update();
}

void BevelButton::SetParentCanvas(Canvas& canvas, int left, int top) {
    impl_->button->setParent(canvas.Widget());
    impl_->button->move(left, top);
    impl_->button->show();
    TakeClicksOnlyWhenHandled(canvas.Widget(), static_cast<bool>(canvas.MouseDown));
}

// --- PushButton ---

struct PushButton::Impl {
    QPushButton* button;
    std::string caption;
};

PushButton::PushButton(Window& owner) : Control(owner), impl_(std::make_unique<Impl>()) {
    impl_->button = new QPushButton(owner.ContentWidget());
    impl_->button->setAutoDefault(false);
    QObject::connect(impl_->button, &QPushButton::clicked, [this] {
        if (Action) Raise([this] { Action(); });
    });
    SetWidget(impl_->button);
}

PushButton::~PushButton() = default;

std::string PushButton::Caption() const {
    return impl_->caption;
}

void PushButton::SetCaption(const std::string& caption) {
    impl_->caption = caption;
    // A push button's caption is plain text: "&" is no mnemonic.
    impl_->button->setText(ToQ(caption).replace("&", "&&"));
}

void PushButton::SetDefault(bool is_default) {
    impl_->button->setProperty("fwDefault", is_default);
    impl_->button->setDefault(is_default);
}

void PushButton::SetCancel(bool is_cancel) {
    impl_->button->setProperty("fwCancel", is_cancel);
}

void PushButton::Press() {
    if (Enabled()) impl_->button->click();
}

// --- CheckBox ---

struct CheckBox::Impl {
    QCheckBox* box;
    std::string caption;
};

CheckBox::CheckBox(Window& owner) : Control(owner), impl_(std::make_unique<Impl>()) {
    impl_->box = new CheckWidget(owner.ContentWidget());
    // clicked comes from the user only, after the value has changed.
    QObject::connect(impl_->box, &QCheckBox::clicked, [this] {
        if (Action) Raise([this] { Action(); });
    });
    SetWidget(impl_->box);
}

CheckBox::~CheckBox() = default;

std::string CheckBox::Caption() const {
    return impl_->caption;
}

void CheckBox::SetCaption(const std::string& caption) {
    impl_->caption = caption;
    impl_->box->setText(ToQ(caption).replace("&", "&&"));
}

bool CheckBox::Value() const {
    return impl_->box->isChecked();
}

void CheckBox::SetValue(bool ticked) {
    const QSignalBlocker blocker(impl_->box);
    impl_->box->setChecked(ticked);
}

// --- PopupMenu ---

struct PopupMenu::Impl {
    QComboBox* combo;
    std::vector<std::string> rows;  // exact texts; "" for separators
    int index = -1;
};

PopupMenu::PopupMenu(Window& owner) : Control(owner), impl_(std::make_unique<Impl>()) {
    impl_->combo = new QComboBox(owner.ContentWidget());
    QObject::connect(impl_->combo, QOverload<int>::of(&QComboBox::activated),
                     [this](int row) { SetListIndex(row); });
    SetWidget(impl_->combo);
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::AddRow(const std::string& text) {
    const QSignalBlocker blocker(impl_->combo);
    impl_->rows.push_back(text);
    impl_->combo->addItem(ToQ(text));
    impl_->combo->setCurrentIndex(impl_->index);
}

void PopupMenu::AddSeparator() {
    const QSignalBlocker blocker(impl_->combo);
    impl_->rows.emplace_back();
    impl_->combo->insertSeparator(impl_->combo->count());
    impl_->combo->setCurrentIndex(impl_->index);
}

void PopupMenu::DeleteAllRows() {
    const QSignalBlocker blocker(impl_->combo);
    impl_->rows.clear();
    impl_->combo->clear();
    const bool changed = impl_->index != -1;
    impl_->index = -1;
    if (changed && Change) Raise([this] { Change(); });
}

int PopupMenu::ListCount() const {
    return static_cast<int>(impl_->rows.size());
}

std::string PopupMenu::List(int row) const {
    if (row < 0 || row >= ListCount()) return "";
    return impl_->rows[row];
}

int PopupMenu::ListIndex() const {
    return impl_->index;
}

void PopupMenu::SetListIndex(int row) {
    if (row < -1 || row >= ListCount()) row = -1;
    {
        const QSignalBlocker blocker(impl_->combo);
        impl_->combo->setCurrentIndex(row);
    }
    if (row == impl_->index) return;
    impl_->index = row;
    if (Change) Raise([this] { Change(); });
}

std::string PopupMenu::Text() const {
    return List(impl_->index);
}

// --- EditField ---

struct EditField::Impl {
    QLineEdit* edit;
};

EditField::EditField(Window& owner) : Control(owner), impl_(std::make_unique<Impl>()) {
    impl_->edit = new QLineEdit(owner.ContentWidget());
    SetWidget(impl_->edit);
}

EditField::~EditField() = default;

std::string EditField::Text() const {
    return impl_->edit->text().toStdString();
}
void EditField::SetText(const std::string& text) {
    impl_->edit->setText(ToQ(text));
}

void EditField::SetLimitText(int characters) {
    impl_->edit->setMaxLength(characters > 0 ? characters : 32767);
}

void EditField::SetAlignment(int alignment) {
    impl_->edit->setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void EditField::SelectAll() {
    impl_->edit->selectAll();
}

// --- ProgressBar, ProgressWheel, Separator ---

ProgressBar::ProgressBar(Window& owner) : Control(owner) {
    auto* bar = new QProgressBar(owner.ContentWidget());
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    SetWidget(bar);
}

ProgressBar::~ProgressBar() {
    detail::ForgetShow(this);
}

int ProgressBar::Maximum() const {
    return static_cast<QProgressBar*>(Widget())->maximum();
}
void ProgressBar::SetMaximum(int maximum) {
    ShowValue();  // in the order written
    static_cast<QProgressBar*>(Widget())->setMaximum(maximum);
}
int ProgressBar::Value() const {
    return value_to_show_ ? *value_to_show_ : static_cast<QProgressBar*>(Widget())->value();
}
void ProgressBar::SetValue(int value) {
    auto* bar = static_cast<QProgressBar*>(Widget());
    if (detail::CurrentFiberId() == 0) {
        value_to_show_.reset();
        bar->setValue(value);
        return;
    }
    // A value outside the range leaves the bar as it is, as it does when set at once.
    if ((value < bar->minimum() || value > bar->maximum()) &&
        (bar->minimum() != 0 || bar->maximum() != 0)) {
        return;
    }
    // A run moves its bar at every set it adds; the screen shows the value it holds when the
    // thread gives way.
    value_to_show_ = value;
    detail::ShowWhenFiberGivesWay(this, [this] { ShowValue(); });
}
void ProgressBar::ShowValue() {
    if (!value_to_show_) return;
    const int value = *value_to_show_;
    value_to_show_.reset();
    static_cast<QProgressBar*>(Widget())->setValue(value);
}

ProgressWheel::ProgressWheel(Window& owner) : Control(owner) {
    SetWidget(new WheelWidget(owner.ContentWidget()));
    TakeClicksOnlyWhenHandled(Widget(), false);
}

ProgressWheel::~ProgressWheel() = default;

Separator::Separator(Window& owner) : Control(owner) {
    SetWidget(new SeparatorWidget(owner.ContentWidget()));
}

Separator::~Separator() = default;

// --- Canvas ---

struct Canvas::Impl {
    CanvasWidget* canvas;
};

Canvas::Canvas(Window& owner)
    : Control(owner),
      MouseDown([this] { TakeClicksOnlyWhenHandled(Widget(), static_cast<bool>(MouseDown)); }),
      impl_(std::make_unique<Impl>()) {
    impl_->canvas = new CanvasWidget(owner.ContentWidget());
    impl_->canvas->on_press = [this](int x, int y) {
        if (MouseDown) Raise([this, x, y] { MouseDown(x, y); });
    };
    SetWidget(impl_->canvas);
    TakeClicksOnlyWhenHandled(impl_->canvas, false);
}

Canvas::~Canvas() = default;

void Canvas::SetBackdrop(std::shared_ptr<const Picture> picture) {
    impl_->canvas->backdrop = std::move(picture);
    impl_->canvas->update();
}

std::shared_ptr<const Picture> Canvas::Backdrop() const {
    return impl_->canvas->backdrop;
}

}  // namespace fw
