#pragma once
// Controls placed at absolute positions in a window's content area. Every text a control shows
// is plain text, never markup; "&&" in a stored label shows as one "&".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/core.h"

class QWidget;

namespace fw {

class Window;
class Picture;

class Control {
  public:
    explicit Control(Window& owner);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }  // position in a control array, -1 otherwise
    Window& Owner() const { return owner_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    // A disabled control takes no clicks or keys; code may still change it.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);

    // Font size in pixels and weight.
    void SetTextSize(int pixels);
    int TextSize() const;
    void SetBold(bool bold);

    void Refresh();
    // Whether the control takes the keyboard focus (by a click or by the Tab key).
    void SetAcceptFocus(bool accepts);
    bool AcceptFocus() const;
    // Gives this control the focus within its window, without raising, showing or activating
    // any window. A disabled control gets it once it is enabled again, unless another control
    // of the window has been given the focus meanwhile.
    void SetFocus();
    bool HasFocus() const;

    // The Qt widget (for the layer's own use and for tests that click).
    QWidget* Widget() const { return widget_; }

  protected:
    // Each control makes its widget in its constructor and hands it over here.
    void SetWidget(QWidget* widget);
    // Runs an event handler under the owning window's protection.
    void Raise(const std::function<void()>& handler);

  private:
    friend class Window;
    // Marks this control as the one of its window to get the focus once it is enabled again.
    void AwaitEnableForFocus();
    Window& owner_;
    QWidget* widget_ = nullptr;
    std::string name_;
    int index_ = -1;
};

// The mouse-down handler of a label or picture, set and called like a std::function. Whether one
// is set decides where a click on the control goes: without one the control lets it through to
// whatever lies below it, such as a command it is drawn over.
class MouseDownHandler {
  public:
    using Function = std::function<void(int x, int y)>;
    // `changed` runs after every assignment.
    explicit MouseDownHandler(std::function<void()> changed) : changed_(std::move(changed)) {}
    MouseDownHandler(const MouseDownHandler&) = delete;
    MouseDownHandler& operator=(const MouseDownHandler&) = delete;
    MouseDownHandler& operator=(Function handler) {
        handler_ = std::move(handler);
        changed_();
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(int x, int y) const { handler_(x, y); }

  private:
    Function handler_;
    std::function<void()> changed_;
};

class StaticText : public Control {
  public:
    explicit StaticText(Window& owner);
    ~StaticText() override;
    std::string Text() const;
    void SetText(const std::string& text);
    Color TextColor() const;
    void SetTextColor(Color colour);
    // 0 left, 1 centred, 2 right.
    void SetAlignment(int alignment);
    void SetMultiline(bool multiline);

    // A press of the mouse at the given point of the label. A label without it takes no clicks.
    MouseDownHandler MouseDown;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class BevelButton : public Control {
  public:
    // Bevel codes.
    static constexpr int kSmallBevel = 0;
    static constexpr int kStarBevel = 3;    // starred bonus lamp
    static constexpr int kRoundBevel = 5;   // round ball
    static constexpr int kSquareBevel = 6;  // command square

    explicit BevelButton(Window& owner);
    ~BevelButton() override;
    // The caption round-trips exactly; no mnemonic processing.
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The pressed look. Only code changes it; a click never does, and setting it raises nothing.
    bool Value() const;
    void SetValue(bool pressed);
    int Bevel() const;
    void SetBevel(int code);
    // 0 left, 1 centred, 2 right, 3 system default (centred).
    void SetCaptionAlignment(int alignment);
    // Places the button inside a canvas (it then takes its own clicks there).
    void SetParentCanvas(class Canvas& canvas, int left, int top);

    // Raised by a user's click on an enabled, visible button only.
    std::function<void()> Action;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class PushButton : public Control {
  public:
    explicit PushButton(Window& owner);
    ~PushButton() override;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The default button answers Return; the cancel button answers Escape.
    void SetDefault(bool is_default);
    void SetCancel(bool is_cancel);
    void Press();  // what a click does (for keys and tests)

    std::function<void()> Action;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Drawn above a command it overlaps, so its caption shows whole; the command still takes its
// whole area: a press on the part of the box that lies over the command is the command's.
class CheckBox : public Control {
  public:
    explicit CheckBox(Window& owner);
    ~CheckBox() override;
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    bool Value() const;
    // Setting the value in code raises nothing.
    void SetValue(bool ticked);

    // Raised after a user's click has changed the value.
    std::function<void()> Action;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class PopupMenu : public Control {
  public:
    explicit PopupMenu(Window& owner);
    ~PopupMenu() override;
    // Rows keep their text exactly (trailing blanks too). Adding rows selects nothing.
    void AddRow(const std::string& text);
    // A separator occupies a row index of its own.
    void AddSeparator();
    void DeleteAllRows();
    int ListCount() const;
    std::string List(int row) const;  // "" for a separator or a row that does not exist
    // -1 when no row is selected.
    int ListIndex() const;
    // Selects a row (-1 for none). When the selection changes, Change runs at once, on the
    // calling thread, before this returns; nothing is raised when it does not change.
    void SetListIndex(int row);
    std::string Text() const;  // the selected row's text

    // Raised by every change of the selected row, by the user or by code.
    std::function<void()> Change;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class EditField : public Control {
  public:
    explicit EditField(Window& owner);
    ~EditField() override;
    std::string Text() const;
    void SetText(const std::string& text);
    // Typing or pasting beyond the limit (in characters) is refused; 0 means no limit.
    void SetLimitText(int characters);
    // 0 left, 1 centred, 2 right.
    void SetAlignment(int alignment);
    void SelectAll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A value written by a thread reaches the screen when the thread gives way; Value gives it at
// once.
class ProgressBar : public Control {
  public:
    explicit ProgressBar(Window& owner);
    ~ProgressBar() override;
    int Maximum() const;
    void SetMaximum(int maximum);
    int Value() const;
    void SetValue(int value);

  private:
    void ShowValue();
    std::optional<int> value_to_show_;
};

// Spins while visible. Takes no clicks.
class ProgressWheel : public Control {
  public:
    explicit ProgressWheel(Window& owner);
    ~ProgressWheel() override;
};

// A horizontal line when wider than tall, otherwise a vertical one.
class Separator : public Control {
  public:
    explicit Separator(Window& owner);
    ~Separator() override;
};

class Canvas : public Control {
  public:
    explicit Canvas(Window& owner);
    ~Canvas() override;
    // Drawn from the canvas's top-left corner over an erased background; nullptr for none.
    void SetBackdrop(std::shared_ptr<const Picture> picture);
    std::shared_ptr<const Picture> Backdrop() const;

    // A press of the mouse at the given point of the canvas. A canvas without it, and without
    // controls of its own, takes no clicks.
    MouseDownHandler MouseDown;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fw
