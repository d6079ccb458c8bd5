// Overlapping controls: which one lies above, and where a click on the overlap goes when it comes
// through the window system, as a player's click does.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/window.h"
#include "test_support.h"

namespace {

class Host : public fw::Window {
  protected:
    void Layout() override { SetBounds(0, 0, 300, 200); }
};

// A command square and, over its top, the place of a caption (as a check box's caption lies
// over the top of the command below it in the main window).
constexpr QRect kCommand(92, 50, 40, 40);
constexpr QRect kCaption(86, 36, 55, 20);
constexpr QPoint kOverlap(112, 53);
constexpr QPoint kCaptionOnly(90, 44);  // a point of the caption away from the command

Host& FreshHost() {
    fw::ResetForTesting();
    return fw::Accessor<Host>();
}

template <class C>
C* AddAt(Host& host, const std::string& name, const QRect& r) {
    return host.Add<C>(name, r.x(), r.y(), r.width(), r.height());
}

fw::BevelButton* AddCommand(Host& host, int* actions) {
    auto* command = AddAt<fw::BevelButton>(host, "Command", kCommand);
    command->Action = [actions] { ++*actions; };
    return command;
}

int StackPosition(const fw::Control* control) {
    return test::StackPosition(control->Widget());
}

void ClickAt(fw::Window& window, QPoint in_content) {
    test::ClickThroughWindow(window.ContentWidget(), in_content);
}

struct CaptionKind {
    const char* name;
    std::function<fw::Control*(Host&)> add;
};

const CaptionKind kCaptionKinds[] = {
    {"label", [](Host& h) { return AddAt<fw::StaticText>(h, "Caption", kCaption); }},
    {"canvas", [](Host& h) { return AddAt<fw::Canvas>(h, "Caption", kCaption); }},
    {"wheel", [](Host& h) { return AddAt<fw::ProgressWheel>(h, "Caption", kCaption); }},
    {"check box", [](Host& h) { return AddAt<fw::CheckBox>(h, "Caption", kCaption); }},
};

// Whichever is made first, the caption lies above the command, and the command still takes a
// click on the part the caption covers.
TEST(ControlStacking, CaptionsLieAboveTheCommandsTheyOverlapWhichStillTakeTheClick) {
    for (const CaptionKind& kind : kCaptionKinds) {
        for (const bool caption_first : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (caption_first ? " made first" : " made last"));
            Host& host = FreshHost();
            int actions = 0;
            fw::Control* caption = caption_first ? kind.add(host) : nullptr;
            fw::BevelButton* command = AddCommand(host, &actions);
            if (!caption_first) caption = kind.add(host);

            EXPECT_GT(StackPosition(caption), StackPosition(command));
            ClickAt(host, kOverlap);
            EXPECT_EQ(actions, 1);
            if (auto* box = dynamic_cast<fw::CheckBox*>(caption)) {
                EXPECT_FALSE(box->Value());
            }
        }
    }
}

// A check box over a command keeps the clicks on the rest of it, and a press that the command
// takes leaves the keyboard focus where it was in the active window, as any click on a command
// does.
TEST(ControlStacking, ACheckBoxOverACommandTakesItsOwnClicksAndLeavesTheFocusToTheCommand) {
    Host& host = FreshHost();
    QWidget* window = host.ContentWidget()->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* field = host.Add<fw::EditField>("Field", 10, 150, 80, 20);
    auto* box = AddAt<fw::CheckBox>(host, "Box", kCaption);
    int box_actions = 0;
    box->Action = [&box_actions] { ++box_actions; };
    int actions = 0;
    AddCommand(host, &actions);
    field->SetFocus();
    ASSERT_TRUE(field->HasFocus());

    ClickAt(host, kOverlap);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(box_actions, 0);
    EXPECT_TRUE(field->HasFocus());

    ClickAt(host, kCaptionOnly);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(box_actions, 1);
    EXPECT_TRUE(box->Value());

    // A disabled box takes no clicks, but the command below it still does.
    box->SetEnabled(false);
    ClickAt(host, kOverlap);
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(box->Value());
}

// A label with a mouse handler takes the clicks on it, over a command too; without one (never
// set, or set back to none) it lets them through.
TEST(ControlStacking, ALabelWithAMouseHandlerTakesTheClicksOnIt) {
    Host& host = FreshHost();
    auto* label = AddAt<fw::StaticText>(host, "Label", kCaption);
    int actions = 0;
    AddCommand(host, &actions);
    int presses = 0;

    label->MouseDown = [&presses](int, int) { ++presses; };
    ClickAt(host, kOverlap);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(actions, 0);

    label->MouseDown = nullptr;
    ClickAt(host, kOverlap);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(actions, 1);

    label->MouseDown = [&presses](int, int) { ++presses; };
    ClickAt(host, kOverlap);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(actions, 1);
}

// Apart from captions over commands, later controls lie above earlier ones.
TEST(ControlStacking, OtherwiseLaterControlsLieAboveEarlierOnes) {
    enum Kind { kLabel, kCommandKind, kPopup };
    auto add = [](Host& host, Kind kind, const char* name, const QRect& r) -> fw::Control* {
        switch (kind) {
            case kLabel:
                return AddAt<fw::StaticText>(host, name, r);
            case kCommandKind:
                return AddAt<fw::BevelButton>(host, name, r);
            case kPopup:
                return AddAt<fw::PopupMenu>(host, name, r);
        }
        return nullptr;
    };
    const struct {
        Kind first, second;
        bool second_above;
    } cases[] = {
        {kLabel, kCommandKind, false},
        {kCommandKind, kLabel, true},
        {kLabel, kPopup, true},
        {kPopup, kLabel, true},
        {kCommandKind, kPopup, true},
        {kPopup, kCommandKind, true},
        {kCommandKind, kCommandKind, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        Host& host = FreshHost();
        fw::Control* first = add(host, c.first, "First", kCaption);
        fw::Control* second = add(host, c.second, "Second", kCommand);
        EXPECT_EQ(StackPosition(second) > StackPosition(first), c.second_above);
    }

    // Also once a command has been stacked under a label: a pop-up made after the label, over
    // its top, stays above it.
    Host& host = FreshHost();
    auto* label = AddAt<fw::StaticText>(host, "Label", kCaption);
    auto* popup = host.Add<fw::PopupMenu>("Popup", kCaption.x(), kCaption.y() - 10, 50, 20);
    int actions = 0;
    fw::BevelButton* command = AddCommand(host, &actions);
    EXPECT_GT(StackPosition(label), StackPosition(command));
    EXPECT_GT(StackPosition(popup), StackPosition(label));
}

// The rule holds wherever the program moves a control: a caption moved over a command made after
// it lies above it, and a command moved under a caption lies below it.
TEST(ControlStacking, CaptionsStayAboveCommandsMovedUnderThem) {
    Host& host = FreshHost();
    auto* label = host.Add<fw::StaticText>("Label", 200, 150, 55, 20);
    int actions = 0;
    fw::BevelButton* command = AddCommand(host, &actions);
    auto* other = host.Add<fw::BevelButton>("Other", 0, 0, 40, 40);
    ASSERT_LT(StackPosition(label), StackPosition(command));

    label->SetBounds(kCaption.x(), kCaption.y(), kCaption.width(), kCaption.height());
    EXPECT_GT(StackPosition(label), StackPosition(command));
    other->SetBounds(kCaption.x(), kCaption.y() + 5, 40, 40);
    EXPECT_GT(StackPosition(label), StackPosition(other));
    EXPECT_GT(StackPosition(other), StackPosition(command));
}

// A canvas without a mouse handler still lets the bevel buttons placed inside it take their clicks.
TEST(ControlStacking, ButtonsInsideACanvasWithoutHandlerTakeTheirClicks) {
    Host& host = FreshHost();
    auto* canvas = host.Add<fw::Canvas>("Canvas", 20, 20, 120, 120);
    auto* button = host.Add<fw::BevelButton>("Inside", 0, 0, 30, 20);
    int actions = 0;
    button->Action = [&actions] { ++actions; };
    button->SetParentCanvas(*canvas, 10, 10);
    ClickAt(host, QPoint(20 + 15, 20 + 15));
    EXPECT_EQ(actions, 1);
}

}  // namespace
