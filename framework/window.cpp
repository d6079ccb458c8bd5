#include "framework/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/fiber_internal.h"
#include "framework/keys_typed_ahead.h"
#include "framework/menu.h"
#include "framework/services.h"
#include "framework/stacking_internal.h"
#include "framework/window_widget.h"

namespace fw {
namespace {

struct Registry {
    // Open windows by class, and every window object not yet deleted, in creation order.
    std::map<std::type_index, Window*> open;
    std::vector<Window*> alive;
    Window* main = nullptr;  // the window holding the menu bar
    // Every window object, back to front in the order the program last brought it to the front.
    std::vector<Window*> front_order;
    // The window whose command the player started, while that command runs.
    Window* commanding = nullptr;
    // Whether any window of the program has had the keyboard yet.
    bool ever_active = false;
    // The window of the program that had the keyboard last: where the player worked before going
    // to another program.
    Window* worked_in = nullptr;
    // The window that gets the keyboard back when the player's command ends: a window that had it
    // went from the screen, and no other window took it.
    Window* keyboard_back_to = nullptr;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

QColor ToQColor(Color colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// Where the main window opens its content when no code places it (and any window shown while
// there is no main window): near the top-left corner of the main screen's free area, in far
// enough that the window manager's border and title bar, which it adds around the content when
// the window is first shown, stay on the screen. A window opened at the very corner would have
// its title bar above the screen and could be neither moved nor closed with the mouse. The
// allowance covers the title bars of the common window managers.
QPoint DefaultContentOrigin() {
    constexpr int kBorderAllowance = 8;
    constexpr int kTitleBarAllowance = 40;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint corner = screen != nullptr ? screen->availableGeometry().topLeft() : QPoint();
    return corner + QPoint(kBorderAllowance, kTitleBarAllowance);
}

// The space between the main window and a window opened beside it.
constexpr int kGapBesideMainWindow = 10;

}  // namespace

namespace detail {

Window* FindWindow(std::type_index type) {
    auto& open = TheRegistry().open;
    auto found = open.find(type);
    return found == open.end() ? nullptr : found->second;
}

void RegisterWindow(std::type_index type, Window* window) {
    TheRegistry().open[type] = window;
}

}  // namespace detail

void ReleaseAllWindows() {
    auto& registry = TheRegistry();
    registry.open.clear();
    std::vector<Window*> alive = registry.alive;
    for (auto it = alive.rbegin(); it != alive.rend(); ++it) delete *it;
    registry.alive.clear();
}

std::vector<Window*> OpenWindows() {
    std::vector<Window*> windows;
    for (Window* window : TheRegistry().alive) {
        auto& open = TheRegistry().open;
        bool is_open = std::any_of(open.begin(), open.end(),
                                   [window](const auto& entry) { return entry.second == window; });
        if (is_open) windows.push_back(window);
    }
    return windows;
}

Window* MainWindow() {
    Window* main = TheRegistry().main;
    if (main == nullptr) return nullptr;
    const std::vector<Window*> open = OpenWindows();
    return std::find(open.begin(), open.end(), main) != open.end() ? main : nullptr;
}

std::vector<Window*> VisibleWindowsFrontToBack() {
    std::vector<Window*> windows;
    const std::vector<Window*> open = OpenWindows();
    const auto& order = TheRegistry().front_order;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const bool is_open = std::find(open.begin(), open.end(), *it) != open.end();
        if (is_open && (*it)->Visible()) windows.push_back(*it);
    }
    return windows;
}

// --- WindowWidget ---

WindowWidget::WindowWidget(Window& owner) : owner_(owner), content_(new QWidget(this)) {
    next_frame_.setSingleShot(true);
    next_frame_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&next_frame_, &QTimer::timeout, this, [this] { PaintNextFrame(); });
    setCentralWidget(content_);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
}

int WindowWidget::FrameMilliseconds() const {
    const QScreen* shown_on = screen();
    const qreal rate = shown_on != nullptr ? shown_on->refreshRate() : 0;
    return rate >= 1 ? std::max(1, static_cast<int>(1000 / rate)) : 16;
}

void WindowWidget::PaintNextFrame() {
    QEvent paint(QEvent::UpdateRequest);
    event(&paint);
}

bool WindowWidget::event(QEvent* event) {
    // Qt asks a window to paint its changed parts with an update request as soon as the event
    // loop comes round. One that comes within a frame of the last paint waits for the next frame;
    // what changes meanwhile is painted with it.
    if (event->type() == QEvent::UpdateRequest) {
        const int frame = FrameMilliseconds();
        if (last_paint_.isValid() && last_paint_.elapsed() < frame) {
            if (!next_frame_.isActive()) {
                next_frame_.start(static_cast<int>(frame - last_paint_.elapsed()));
            }
            return true;
        }
        last_paint_.start();
    }
    return QMainWindow::event(event);
}

void WindowWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const bool was_minimised = before.testFlag(Qt::WindowMinimized);
    const bool minimised = windowState().testFlag(Qt::WindowMinimized);
    if (minimised != was_minimised) owner_.HandleMinimisedChange(minimised);
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The window decides for itself; Qt never closes it on its own.
    event->ignore();
    if (!ignore_close_requests) owner_.HandleCloseRequest();
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    const bool is_return = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool is_escape = event->key() == Qt::Key_Escape;
    if (is_return || is_escape) {
        for (auto* button : content_->findChildren<QPushButton*>()) {
            const bool wanted = is_return ? button->property("fwDefault").toBool()
                                          : button->property("fwCancel").toBool();
            if (wanted && button->isEnabled() && button->isVisible()) {
                button->click();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(event);
}

// --- Window ---

Window::Window() : widget_(std::make_unique<WindowWidget>(*this)) {
    TheRegistry().alive.push_back(this);
    widget_->setGeometry(QRect(DefaultContentOrigin(), widget_->size()));
}

Window::~Window() {
    // Controls first: each removes its own widget while the content still exists.
    while (!controls_.empty()) controls_.pop_back();
    widget_.reset();
    auto& registry = TheRegistry();
    registry.alive.erase(std::remove(registry.alive.begin(), registry.alive.end(), this),
                         registry.alive.end());
    registry.front_order.erase(
        std::remove(registry.front_order.begin(), registry.front_order.end(), this),
        registry.front_order.end());
    if (registry.main == this) registry.main = nullptr;
    if (registry.commanding == this) registry.commanding = nullptr;
    if (registry.keyboard_back_to == this) registry.keyboard_back_to = nullptr;
    if (registry.worked_in == this) registry.worked_in = nullptr;
    for (Window* other : registry.alive) {
        if (other->returns_keyboard_to_ == this) other->returns_keyboard_to_ = nullptr;
    }
    for (auto it = registry.open.begin(); it != registry.open.end();) {
        it = it->second == this ? registry.open.erase(it) : std::next(it);
    }
}

void Window::SetTitle(const std::string& title) {
    title_ = title;
    untitled_caption_ = 0;
    if (title.empty()) {
        // A rank no other untitled window of the program has, the lowest.
        const auto& alive = TheRegistry().alive;
        for (int rank = 1; untitled_caption_ == 0; ++rank) {
            const bool taken = std::any_of(alive.begin(), alive.end(), [&](const Window* other) {
                return !other->closed_ && other->untitled_caption_ == rank;
            });
            if (!taken) untitled_caption_ = rank;
        }
    }
    if (title.empty()) {
        ShowUntitledCaption();
    } else {
        widget_->setWindowTitle(QString::fromStdString(title));
    }
}

void Window::ShowUntitledCaption() {
    const QString caption = stacking::UntitledCaption(untitled_caption_);
    if (widget_->windowTitle() != caption) widget_->setWindowTitle(caption);
}

std::string Window::Title() const {
    return title_;
}

void Window::SetFrame(Frame frame) {
    frame_ = frame;
    Qt::WindowFlags flags;
    switch (frame) {
        case Frame::Document:
            flags = Qt::Window;
            break;
        case Frame::Floating:
            // An ordinary top-level window. As a utility window the window managers of the
            // common desktops would keep it above every other window of the program, where it
            // hides the windows that open beside the main window and cannot be sent behind them.
            flags = Qt::Window;
            break;
        case Frame::Plain:
            // A title bar alone, without the close, minimise and zoom functions: the player can
            // move the window by it and do nothing else with it.
            flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            break;
    }
    widget_->setWindowFlags(flags);
    widget_->ignore_close_requests = frame == Frame::Plain;
}

void Window::SetCloseButton(bool has_close_box) {
    if (frame_ == Frame::Plain) return;
    if (!has_close_box) {
        // Without the customise hint the window manager is told nothing about the close
        // function and offers a close box anyway, one whose click would be ignored. With it, and
        // no close hint, the close function is withheld and the title bar stays.
        widget_->setWindowFlag(Qt::CustomizeWindowHint, true);
        widget_->setWindowFlag(Qt::WindowTitleHint, true);
    }
    widget_->setWindowFlag(Qt::WindowCloseButtonHint, has_close_box);
    widget_->ignore_close_requests = !has_close_box;
}

void Window::SetMinimizeButton(bool has_minimise_box) {
    if (frame_ == Frame::Plain) return;
    widget_->setWindowFlag(Qt::WindowMinimizeButtonHint, has_minimise_box);
    widget_->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void Window::SetBackColor(Color colour) {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
}

int Window::Left() const {
    return widget_->geometry().x();
}
int Window::Top() const {
    return widget_->geometry().y();
}
int Window::Width() const {
    return widget_->Content()->width();
}
int Window::Height() const {
    return widget_->Content()->height();
}

void Window::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}
void Window::SetTop(int top) {
    SetBounds(Left(), top, Width(), Height());
}
void Window::SetSize(int width, int height) {
    ApplyBounds(Left(), Top(), width, height);
}

void Window::SetBounds(int left, int top, int width, int height) {
    placed_by_code_ = true;
    keeps_hidden_place_ = false;  // code has placed it anew
    ApplyBounds(left, top, width, height);
}

void Window::ApplyBounds(int left, int top, int width, int height) {
    widget_->Content()->setFixedSize(width, height);
    const int menu_height = widget_->menuWidget() ? widget_->menuWidget()->sizeHint().height() : 0;
    widget_->setFixedSize(width, height + menu_height);
    widget_->setGeometry(left, top, width, height + menu_height);
}

void Window::PlaceBesideMainWindow() {
    const Window* main = MainWindow();
    if (main == nullptr || main == this) return;
    const int right_of_main = main->Left() + main->Width() + kGapBesideMainWindow;
    const int left_of_main = main->Left() - kGapBesideMainWindow - Width();
    const int screen_width = ScreenWidth();
    int left = right_of_main;
    if (right_of_main + Width() > screen_width) {
        // No room on the right: on the left, or else as far right as the screen allows.
        left = left_of_main >= 0 ? left_of_main : std::max(0, screen_width - Width());
    }
    ApplyBounds(left, main->Top(), Width(), Height());
}

namespace {

// The program's window whose widget is that of the platform window; nullptr for none.
Window* WindowOf(const QWindow* platform_window) {
    if (platform_window == nullptr) return nullptr;
    for (Window* window : TheRegistry().alive) {
        if (window->ContentWidget()->window()->windowHandle() == platform_window) return window;
    }
    return nullptr;
}

// Records the front-to-back order the program asks for: `window` in front of all others.
void RecordInFront(Window& window) {
    auto& order = TheRegistry().front_order;
    order.erase(std::remove(order.begin(), order.end(), &window), order.end());
    order.push_back(&window);
}

// Tells whether the windows may stand otherwise than the program last arranged them: a number
// that changes at every click of the player's into any of the program's windows, at every move of
// the keyboard between windows, and at every show of a window that was not on the screen and every
// hide. While it stays the same, a window the program brought in front behind another still
// stands there, and is not brought there again (a jump-and-choice run shows the choice window at
// every set it adds).
class Arrangement : public QObject {
  public:
    static Arrangement& Instance() {
        static auto* instance = new Arrangement();
        return *instance;
    }
    uint64_t Number() const { return number_; }
    void Changed() { ++number_; }

  private:
    Arrangement() {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window != nullptr) TheRegistry().ever_active = true;
            if (Window* program_window = WindowOf(window)) TheRegistry().worked_in = program_window;
            Changed();
        });
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) Changed();
        return false;
    }

    uint64_t number_ = 0;
};

}  // namespace

QWidget* WindowWherePlayerWorks() {
    const auto& registry = TheRegistry();
    for (Window* window : {registry.commanding, WindowOf(QGuiApplication::focusWindow()),
                           registry.worked_in, MainWindow()}) {
        if (window != nullptr && window->Visible()) return window->ContentWidget()->window();
    }
    return nullptr;
}

bool PlayerWorksInAnotherProgram() {
    return TheRegistry().commanding == nullptr && stacking::KeyboardOutsideTheProgram();
}

bool Window::OnScreen() const {
    return widget_->isVisible() && !widget_->isMinimized();
}

void Window::Show() {
    if (closed_) return;
    if (!shown_before_) {
        // Decided now, when the main window stands where the player has put it.
        if (!placed_by_code_) PlaceBesideMainWindow();
        shown_before_ = true;
    }
    const bool on_screen = OnScreen();
    // The caption that suits the window manager running now, which reads it as it maps the window.
    if (untitled_caption_ != 0 && !widget_->isVisible()) ShowUntitledCaption();
    if (!widget_->isVisible() && keeps_hidden_place_) {
        // Put back before the window is mapped, so that it never shows anywhere else; and where the
        // window manager maps it elsewhere all the same, put back once it has.
        const QPoint place(hidden_left_, hidden_top_);
        widget_->setGeometry(QRect(place, widget_->size()));
        stacking::KeepPlace(*widget_, place);
    }
    keeps_hidden_place_ = false;

    // Where the keyboard goes: the window where the player gave the command keeps it; without a
    // command running (a thread's show), the window that has it keeps it. Where the X server has
    // the keyboard with another program already, the player has gone on there since the command
    // (a click the program read late, a command that ends late): the player's latest click decides,
    // and nothing of the program comes up over that program's window or takes the keyboard.
    enum class Keyboard { ToThisWindow, StaysWithKeeper, StaysOutsideTheProgram };
    Window* keeper = TheRegistry().commanding;
    if (keeper == nullptr) keeper = WindowOf(QGuiApplication::focusWindow());
    // The X server is asked only where the show asks something of the window manager: a window
    // on the screen already, in front as the keeper left it, asks nothing (a jump-and-choice run
    // shows the choice window at every set it adds).
    Arrangement& arrangement = Arrangement::Instance();
    const bool in_place = on_screen && !activated_when_shown_ && keeper != this &&
                          in_front_behind_ == keeper &&
                          in_front_arrangement_ == arrangement.Number();
    const bool player_went_on =
        keeper != nullptr && !in_place && stacking::PlayerWentToAnotherProgram();
    if (player_went_on) keeper = nullptr;
    Keyboard keyboard = Keyboard::ToThisWindow;
    if ((activated_when_shown_ && !player_went_on) || keeper == this) {
        keyboard = Keyboard::ToThisWindow;
    } else if (keeper == nullptr) {
        // The player works in another program; at the program's start, before any window has had
        // the keyboard, the main window takes it.
        const bool starting = !TheRegistry().ever_active && this == MainWindow();
        keyboard = starting ? Keyboard::ToThisWindow : Keyboard::StaysOutsideTheProgram;
    } else if (!keeper->closed_ && keeper->OnScreen()) {
        keyboard = Keyboard::StaysWithKeeper;
    }
    // Otherwise the window where the player worked is gone from the screen: this one takes over.

    if (!on_screen) arrangement.Changed();
    RecordInFront(*this);
    switch (keyboard) {
        case Keyboard::ToThisWindow:
            // When it goes, the keyboard goes back where the player worked before.
            if (keeper != nullptr && keeper != this) returns_keyboard_to_ = keeper;
            TheRegistry().keyboard_back_to = nullptr;
            stacking::ShowWithKeyboard(*widget_);
            keys_typed_ahead::Await(*widget_);
            break;
        case Keyboard::StaysOutsideTheProgram:
            // Mapped without the keyboard; where it stands is the window manager's choice. Keys the
            // player typed for a window opened to type in, before going elsewhere, go into it.
            if (!on_screen) stacking::ShowWithoutKeyboard(*widget_);
            if (activated_when_shown_) keys_typed_ahead::AwaitWithoutTheKeyboard(*widget_);
            break;
        case Keyboard::StaysWithKeeper:
            RecordInFront(*keeper);
            if (!on_screen) {
                stacking::ShowBehind(*widget_, *keeper->widget_);
            } else if (in_front_behind_ != keeper ||
                       in_front_arrangement_ != arrangement.Number()) {
                stacking::BringBehind(*widget_, *keeper->widget_);
            }
            in_front_behind_ = keeper;
            in_front_arrangement_ = arrangement.Number();
            break;
    }
}

void Window::Hide() {
    if (widget_->isVisible() && !widget_->isMinimized()) {
        keeps_hidden_place_ = true;
        hidden_left_ = Left();
        hidden_top_ = Top();
    }
    ReturnKeyboard();
    widget_->hide();
    Arrangement::Instance().Changed();
}

namespace {

// Gives the keyboard back to the window, unless another window takes it before the player's
// command ends: the window manager then has one request to answer, never two in a row (openbox
// and xfwm4 refuse the second, which carries the time of the same click or key).
void GiveKeyboardBack(Window& window) {
    auto& registry = TheRegistry();
    if (registry.commanding != nullptr) {
        registry.keyboard_back_to = &window;
    } else {
        stacking::GiveKeyboard(*window.ContentWidget()->window(),
                               stacking::KeyboardWanted::kGivenBack);
    }
}

}  // namespace

void Window::ReturnKeyboard() {
    const QWindow* platform_window = widget_->windowHandle();
    if (platform_window == nullptr || QGuiApplication::focusWindow() != platform_window) return;
    // The window where the player worked before this one took the keyboard, or the window where
    // the player worked before that one, where it is gone too; the main window at last.
    Window* back = returns_keyboard_to_;
    for (size_t steps = TheRegistry().alive.size();
         back != nullptr && steps > 0 && (back == this || back->closed_ || !back->OnScreen());
         --steps) {
        back = back->returns_keyboard_to_;
    }
    if (back == nullptr) back = MainWindow();
    if (back == nullptr || back == this || back->closed_ || !back->OnScreen()) return;
    // Asked, not left to the window manager: fluxbox gives it to the window first in its focus
    // order, whichever window the player worked in.
    GiveKeyboardBack(*back);
}

bool Window::Visible() const {
    return widget_->isVisible();
}

void Window::Close() {
    if (closed_) return;
    Raise([this] { Event_Close(); });
    Destroy();
}

void Window::HandleCloseRequest() {
    if (closed_) return;
    Close();
}

void Window::HandleMinimisedChange(bool minimised) {
    if (closed_) return;
    Raise([this, minimised] { minimised ? Event_Minimize() : Event_Restore(); });
}

void Window::Destroy() {
    ReturnKeyboard();
    closed_ = true;
    auto& open = TheRegistry().open;
    for (auto it = open.begin(); it != open.end();) {
        it = it->second == this ? open.erase(it) : std::next(it);
    }
    widget_->hide();
    delete_when_idle_ = true;
    DeleteWindowWhenIdle(this);
}

void DeleteWindowWhenIdle(Window* window) {
    if (window->active_handlers_ > 0) return;  // the last handler to finish deletes it
    // Deleted from the event loop, so that the caller of Close can still return through it. The
    // window's widget is the timer's context: a window deleted meanwhile takes the timer along.
    QTimer::singleShot(0, window->widget_.get(), [window] {
        if (window->active_handlers_ == 0) delete window;
    });
}

void Window::AttachMenuBar(MenuBar* bar) {
    if (bar == nullptr) return;
    auto* menu_bar = new QMenuBar(widget_.get());
    for (const auto& menu : bar->Menus()) {
        QMenu* qmenu = menu_bar->addMenu(QString::fromStdString(menu.text));
        for (const auto& item : menu.items) {
            QAction* action = qmenu->addAction(QString::fromStdString(item.text));
            action->setObjectName(QString::fromStdString(item.name));
            if (item.kind == MenuBar::ItemKind::Quit) {
                // Platforms without a standard quit key get Ctrl+Q. It quits from every window
                // of the program, not only from the one holding the menu bar.
                const QKeySequence quit_key(QKeySequence::Quit);
                action->setShortcut(quit_key.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q)
                                                       : quit_key);
                action->setShortcutContext(Qt::ApplicationShortcut);
                action->setMenuRole(QAction::QuitRole);
            } else if (item.kind == MenuBar::ItemKind::About) {
                action->setMenuRole(QAction::AboutRole);
            }
            const std::string name = item.name;
            QObject::connect(action, &QAction::triggered, [this, name] { RunMenuHandler(name); });
        }
    }
    widget_->setMenuBar(menu_bar);
    TheRegistry().main = this;
}

void Window::AddMenuHandler(const std::string& item_name, std::function<bool()> handler) {
    menu_handlers_[item_name] = std::move(handler);
}

bool Window::RunMenuHandler(const std::string& item_name) {
    auto found = menu_handlers_.find(item_name);
    if (found == menu_handlers_.end() || !found->second) return false;
    auto handler = found->second;
    Raise([&handler] { handler(); });
    return true;
}

void Window::Raise(const std::function<void()>& handler) {
    RunHandler(handler, true);
}

void Window::RunHandler(const std::function<void()>& handler, bool players_command) {
    struct ActiveGuard {
        Window* window;
        explicit ActiveGuard(Window* w) : window(w) { ++window->active_handlers_; }
        ~ActiveGuard() {
            if (--window->active_handlers_ == 0 && window->delete_when_idle_) {
                DeleteWindowWhenIdle(window);
            }
        }
    } guard(this);
    // The outermost handler on the user-interface stack is the player's command (a click, a
    // key, a menu item); handlers it runs in turn, and those of threads, belong to it.
    struct CommandGuard {
        bool outermost;
        CommandGuard(Window* window, bool players_command)
            : outermost(players_command && detail::CurrentFiberId() == 0 &&
                        TheRegistry().commanding == nullptr) {
            if (outermost) TheRegistry().commanding = window;
        }
        ~CommandGuard() {
            if (!outermost) return;
            auto& registry = TheRegistry();
            registry.commanding = nullptr;
            if (Window* back = std::exchange(registry.keyboard_back_to, nullptr)) {
                if (!back->closed_ && back->OnScreen()) GiveKeyboardBack(*back);
            }
        }
    } command(this, players_command);
    Dispatch(handler);
}

void Window::Construct() {
    // The window's own construction is no command of the player's, even where no command runs
    // (the program's start).
    RunHandler(
        [this] {
            Layout();
            CreateControls();
            AddMenuHandlers();
            Event_Open();
        },
        false);
    if (visible_at_open_ && !closed_) Show();
}

namespace {

// How a control takes part in the stacking: labels, pictures and check boxes (for their captions)
// lie above the commands they overlap; otherwise later controls lie above earlier ones.
enum class Layer { Caption, Command, Other };

Layer LayerOf(const Control& control) {
    if (dynamic_cast<const StaticText*>(&control) != nullptr ||
        dynamic_cast<const Canvas*>(&control) != nullptr ||
        dynamic_cast<const ProgressWheel*>(&control) != nullptr ||
        dynamic_cast<const CheckBox*>(&control) != nullptr) {
        return Layer::Caption;
    }
    if (dynamic_cast<const BevelButton*>(&control) != nullptr ||
        dynamic_cast<const PushButton*>(&control) != nullptr) {
        return Layer::Command;
    }
    return Layer::Other;
}

// Whether two controls of the same parent overlap.
bool Overlap(const QWidget* a, const QWidget* b) {
    return a != b && a != nullptr && b != nullptr && a->parentWidget() == b->parentWidget() &&
           a->geometry().intersects(b->geometry());
}

}  // namespace

void Window::AdoptControl(std::unique_ptr<Control> control, const std::string& name, int index,
                          int left, int top, int width, int height) {
    control->name_ = name;
    control->index_ = index;
    control->SetBounds(left, top, width, height);
    QWidget* widget = control->Widget();
    const Layer layer = LayerOf(*control);
    controls_.push_back(std::move(control));
    if (widget == nullptr) return;
    widget->setObjectName(
        QString::fromStdString(index < 0 ? name : name + "(" + std::to_string(index) + ")"));
    widget->show();
    // The newest control lies above all others, which is its place unless it is a command that
    // a caption made before it overlaps.
    widget->raise();
    if (layer != Layer::Command) return;
    for (const auto& other : controls_) {
        if (LayerOf(*other) == Layer::Caption && Overlap(widget, other->Widget())) {
            StackControls();
            return;
        }
    }
}

void Window::ControlMoved(const Control& control) {
    const bool adopted = std::any_of(controls_.begin(), controls_.end(),
                                     [&control](const auto& c) { return c.get() == &control; });
    if (adopted) StackControls();
}

void Window::StackControls() {
    // The controls lying directly in the content, in the order they were made.
    std::vector<QWidget*> widgets;
    std::vector<Layer> layers;
    for (const auto& control : controls_) {
        QWidget* widget = control->Widget();
        if (widget == nullptr || widget->parentWidget() != ContentWidget()) continue;
        widgets.push_back(widget);
        layers.push_back(LayerOf(*control));
    }
    // Only overlapping controls need an order: for each pair, which one lies above.
    const size_t count = widgets.size();
    std::vector<std::vector<size_t>> above(count);  // the controls that lie above each one
    std::vector<int> below_unstacked(count, 0);     // how many that lie below it are not stacked
    for (size_t earlier = 0; earlier < count; ++earlier) {
        for (size_t later = earlier + 1; later < count; ++later) {
            if (!Overlap(widgets[earlier], widgets[later])) continue;
            const bool caption_over_command =
                layers[earlier] == Layer::Caption && layers[later] == Layer::Command;
            const size_t lower = caption_over_command ? later : earlier;
            const size_t upper = caption_over_command ? earlier : later;
            above[lower].push_back(upper);
            ++below_unstacked[upper];
        }
    }
    // Bottom to top, the earliest made first among those whose lower neighbours are stacked.
    std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
    for (size_t i = 0; i < count; ++i) {
        if (below_unstacked[i] == 0) ready.push(i);
    }
    std::vector<bool> stacked(count, false);
    std::vector<size_t> order;
    while (!ready.empty()) {
        const size_t next = ready.top();
        ready.pop();
        stacked[next] = true;
        order.push_back(next);
        for (size_t upper : above[next]) {
            if (--below_unstacked[upper] == 0) ready.push(upper);
        }
    }
    // Controls caught in a circle of these rules (a caption over a command that must lie above a
    // control that must lie above the caption) keep the order they were made in.
    for (size_t i = 0; i < count; ++i) {
        if (!stacked[i]) order.push_back(i);
    }
    for (size_t i : order) widgets[i]->raise();
}

void Window::SetFocusOrder(const std::vector<Control*>& order) {
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
    }
}

Control* Window::FindControl(const std::string& name, int index) const {
    for (const auto& control : controls_) {
        if (control->Name() == name && control->Index() == index) return control.get();
    }
    return nullptr;
}

QWidget* Window::ContentWidget() const {
    return widget_->Content();
}

}  // namespace fw
