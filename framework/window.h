#pragma once
// Windows: one instance per window class, reached through a find-or-create accessor.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core.h"

class QWidget;

namespace fw {

class Control;
class MenuBar;
class WindowWidget;

class Window {
  public:
    enum class Frame {
        Document,  // titled window with close box
        Floating,  // a small window beside the others: stays above none of them, not modal
        Plain,     // an empty title bar to move it by, no close, minimise or zoom box; close
                   // requests are ignored
    };

    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- Settings (the layout applies them; most may change later) ---
    void SetTitle(const std::string& title);
    std::string Title() const;
    void SetFrame(Frame frame);
    void SetCloseButton(bool has_close_box);
    void SetMinimizeButton(bool has_minimise_box);
    void SetBackColor(Color colour);  // the window's background; the system's when never set
    // Shown right after construction (the default) or kept hidden until Show.
    void SetVisibleAtOpen(bool visible) { visible_at_open_ = visible; }
    // A window the player opens to type in or to read takes the keyboard whenever it is shown,
    // so that keys go to its focused control without a click. Any other window is shown beside
    // the player's work and leaves the keyboard where it is (see Show).
    void SetActivatedWhenShown(bool activated) { activated_when_shown_ = activated; }

    // Geometry of the content area in screen pixels; may be read and written before the window
    // is first shown and is never clamped to the screen. The size is fixed. A window whose place
    // no code sets (SetSize leaves it unset) opens beside the main window, where it covers none
    // of it: 10 pixels right of its right edge, top aligned with it, or left of it when the
    // screen has no room on the right. The main window itself, and any window shown while there
    // is none, opens near the main screen's top-left corner with room for its title bar.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetSize(int width, int height);
    void SetBounds(int left, int top, int width, int height);

    // Makes the window visible, restored if it was minimised, and brings it in front; keeps
    // contents and place: a window shown again stands exactly where it stood when it was hidden,
    // unless code has placed it since. The keyboard stays where the player works: the window
    // where the player gave the command that shows this one (or, for a thread's show, the window
    // that has the keyboard) keeps it and stays in front of this one, which comes up in front of
    // every other window and is never given the keyboard, so that nothing has to be taken back
    // from a click, a key or another program. A window meant for typing or reading takes the
    // keyboard, and so does a window shown while the one where the player worked is gone from the
    // screen; keys the player types before it has the keyboard are typed into it once it has.
    // While the player works in another program, a window shown takes nothing from it.
    void Show();
    // Hides the window; keeps everything, its place on the screen included.
    void Hide();
    bool Visible() const;
    // Closes and destroys the window (its Event_Close runs first); the next accessor call builds
    // a new one. The object itself is deleted once none of its handlers is active.
    void Close();

    // Attaches the menu bar (the main window's layout does this).
    void AttachMenuBar(MenuBar* bar);
    // Binds a menu item, by its name, to a method of this window.
    void AddMenuHandler(const std::string& item_name, std::function<bool()> handler);
    // Runs the bound handler of a menu item (what choosing the item does); false when unbound.
    bool RunMenuHandler(const std::string& item_name);

    // Runs an event handler of this window under the layer's error policy, keeping the window
    // alive while it runs.
    void Raise(const std::function<void()>& handler);

    // Runs the construction sequence: Layout, CreateControls, AddMenuHandlers, Event_Open, then
    // Show when visible at open. Called by the accessor.
    void Construct();

    // Creates a control, adds it under its name (and index, for control arrays) and places it.
    // Where controls overlap, later ones lie above earlier ones and take the clicks there, except
    // that a label or picture (StaticText, Canvas, ProgressWheel) or a check box lies above every
    // command (bevel or push button) it overlaps, whichever was made first, so that its caption
    // or picture shows whole. The command still takes its whole area: a label or picture without
    // a mouse handler lets clicks through, and a check box passes on the presses over it.
    template <class C>
    C* Add(const std::string& name, int left, int top, int width, int height, int index = -1) {
        auto control = std::make_unique<C>(*this);
        C* raw = control.get();
        AdoptControl(std::move(control), name, index, left, top, width, height);
        return raw;
    }
    // The order in which the Tab key moves the focus through the controls that take it.
    void SetFocusOrder(const std::vector<Control*>& order);

    // Finds a control by name (and index); nullptr when there is none.
    Control* FindControl(const std::string& name, int index = -1) const;

    // The widget that holds the controls (for the layer's own use).
    QWidget* ContentWidget() const;

  protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // The player minimised the window with the window manager, or brought a minimised window back
    // (so does Show).
    virtual void Event_Minimize() {}
    virtual void Event_Restore() {}

  private:
    friend class WindowWidget;
    friend class Control;
    friend void DeleteWindowWhenIdle(Window*);
    // Runs a handler as Raise does; the outermost one on the user-interface stack is a player's
    // command unless it is the window's own construction.
    void RunHandler(const std::function<void()>& handler, bool players_command);
    void AdoptControl(std::unique_ptr<Control> control, const std::string& name, int index,
                      int left, int top, int width, int height);
    // Restacks the controls after one of them has moved or changed size.
    void ControlMoved(const Control& control);
    // Stacks every control of the content as Add describes.
    void StackControls();
    void ApplyBounds(int left, int top, int width, int height);
    void PlaceBesideMainWindow();
    void HandleCloseRequest();
    void HandleMinimisedChange(bool minimised);
    void Destroy();
    // Where this window has the keyboard and goes from the screen: gives the keyboard back to the
    // window where the player worked before.
    void ReturnKeyboard();
    // Gives a window without a title the caption that shows nothing under the window manager.
    void ShowUntitledCaption();
    // Whether the window is on the screen as the player sees it: shown and not minimised.
    bool OnScreen() const;

    std::unique_ptr<WindowWidget> widget_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::string, std::function<bool()>> menu_handlers_;
    std::string title_;
    // For a window without a title: its rank among the program's untitled windows, which makes
    // its caption its own where the window manager needs that (see stacking::UntitledCaption);
    // 0 for a window with a title.
    int untitled_caption_ = 0;
    bool visible_at_open_ = true;
    bool activated_when_shown_ = false;
    bool placed_by_code_ = false;
    bool shown_before_ = false;
    // Where the content stood on the screen when the window was last hidden, to be shown there
    // again: window managers that let go of a hidden window may move it by the size of their
    // frame, and the platform then takes that for the window's place.
    bool keeps_hidden_place_ = false;
    int hidden_left_ = 0;
    int hidden_top_ = 0;
    // The window this one was last brought in front behind, and the arrangement of the windows
    // then (see Show): while neither changed, it stands there still.
    const Window* in_front_behind_ = nullptr;
    uint64_t in_front_arrangement_ = 0;
    // The window where the player worked when this one took the keyboard.
    Window* returns_keyboard_to_ = nullptr;
    bool closed_ = false;
    int active_handlers_ = 0;
    bool delete_when_idle_ = false;
    Frame frame_ = Frame::Document;
    // A disabled control that is to have the focus once it is enabled again, and the widget that
    // had the focus in its stead then (compared, never used).
    Control* focus_awaiting_enable_ = nullptr;
    const QWidget* focus_stand_in_ = nullptr;
};

// True when an accessor may no longer create windows.
bool QuitRequestedForAccessor();

namespace detail {
Window* FindWindow(std::type_index type);
void RegisterWindow(std::type_index type, Window* window);
}  // namespace detail

// Deletes every window object, closed or not: the program's last step, and each test's first.
void ReleaseAllWindows();

// The find-or-create accessor of a window class: returns the one instance, creating it when
// there is none. The instance is found from the moment its construction begins, so calls made
// during its own construction return it. After a quit request no window is created: the call
// throws QuitInProgress, which ends the current handler quietly.
template <class W>
W& Accessor() {
    if (Window* existing = detail::FindWindow(typeid(W))) return static_cast<W&>(*existing);
    if (QuitRequestedForAccessor()) throw QuitInProgress{};
    W* window = new W();
    detail::RegisterWindow(typeid(W), window);
    window->Construct();
    return *window;
}

// Every open window, in creation order (tests and the quit path use it).
std::vector<Window*> OpenWindows();

// The program's main window: the open window that holds the menu bar. Message boxes take its
// title, and windows that no code places open beside it. nullptr while there is none.
Window* MainWindow();

// The program's visible windows, front first, in the order in which the program last brought
// them to the front. The player and the window manager may have restacked them since; this is
// what the program asked for.
std::vector<Window*> VisibleWindowsFrontToBack();

}  // namespace fw
