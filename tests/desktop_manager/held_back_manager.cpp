// A small window manager for the desktop tests that the test can hold back: while held, it takes
// in what comes (map requests, windows that go, requests for the keyboard, the player's clicks)
// and answers none of it; let go, it answers all of it in the order it came. So a test can have
// the player act in the moment between a change and the manager's answer to it, which every real
// manager makes too short for a player's click to fall into.
//
// Otherwise it keeps to ICCCM and EWMH as written, with nothing of its own: it draws no frames
// (each window stands on the root window, its frame extents all 0), focuses the window the player
// clicks (it learns of clicks from the input extension's raw events, so the click reaches the
// window as well, unheld), gives the keyboard to a window it maps where the window accepts input,
// keeps windows in the layer above over the others, restacks a window at _NET_RESTACK_WINDOW
// beside the sibling asked for, and minimises at WM_CHANGE_STATE. When the window that has the
// keyboard goes, it names none active and leaves the keyboard with the pointer.
//
// The test holds it back and lets it go with a client message to the root window, of the type
// _VOREL_HOLD_BACK: its first word 1 holds it, 0 lets it go.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

Display* display = nullptr;
Window root = 0;
int input_extension = -1;

Atom AtomOf(const char* name) {
    return XInternAtom(display, name, False);
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;  // a window may go at any moment; a request about it then fails harmlessly
}

bool other_manager = false;
int NoteOtherManager(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) other_manager = true;
    return 0;
}

std::vector<long> Words(Window window, const char* name, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, AtomOf(name), 0, 1024, False, type, &actual, &format,
                           &count, &left, &data) != Success ||
        data == nullptr) {
        return {};
    }
    std::vector<long> words;
    if (format == 32 && actual == type) {
        const auto* first = reinterpret_cast<const long*>(data);
        words.assign(first, first + count);
    }
    XFree(data);
    return words;
}

void SetWords(Window window, const char* name, Atom type, const std::vector<long>& words) {
    XChangeProperty(display, window, AtomOf(name), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(words.data()),
                    static_cast<int>(words.size()));
}

// The windows the manager manages (on the screen or minimised), in the order it took them.
std::vector<Window> managed;
std::set<Window> minimised;
// Unmaps the manager made itself (a minimise), which withdraw nothing.
std::set<Window> own_unmaps;
Window active = None;

bool Managed(Window window) {
    return std::find(managed.begin(), managed.end(), window) != managed.end();
}

bool HasState(Window window, Atom state) {
    const std::vector<long> states = Words(window, "_NET_WM_STATE", XA_ATOM);
    return std::find(states.begin(), states.end(), static_cast<long>(state)) != states.end();
}

void SetState(Window window, Atom state, bool on) {
    std::vector<long> states = Words(window, "_NET_WM_STATE", XA_ATOM);
    std::erase(states, static_cast<long>(state));
    if (on) states.push_back(static_cast<long>(state));
    SetWords(window, "_NET_WM_STATE", XA_ATOM, states);
}

// The root window's children, bottom to top.
std::vector<Window> StackingOrder() {
    Window root_back = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> order;
    if (XQueryTree(display, root, &root_back, &parent, &children, &count) && children != nullptr) {
        order.assign(children, children + count);
        XFree(children);
    }
    return order;
}

void WriteClientLists() {
    std::vector<long> list(managed.begin(), managed.end());
    SetWords(root, "_NET_CLIENT_LIST", XA_WINDOW, list);
    std::vector<long> stacking;
    for (Window window : StackingOrder()) {
        if (Managed(window)) stacking.push_back(static_cast<long>(window));
    }
    SetWords(root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, stacking);
}

bool Viewable(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Raises the window to the top of its layer: windows in the layer above stay over the others.
void Raise(Window window) {
    const Atom above = AtomOf("_NET_WM_STATE_ABOVE");
    if (!HasState(window, above)) {
        for (Window other : StackingOrder()) {
            if (other != window && Managed(other) && Viewable(other) && HasState(other, above)) {
                XWindowChanges changes{};
                changes.sibling = other;
                changes.stack_mode = Below;
                XConfigureWindow(display, window, CWSibling | CWStackMode, &changes);
                return;
            }
        }
    }
    XRaiseWindow(display, window);
}

// One of ICCCM's WM_PROTOCOLS messages to a client.
void SendProtocol(Window window, const char* protocol) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = AtomOf("WM_PROTOCOLS");
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(AtomOf(protocol));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
}

void NameActive(Window window) {
    active = window;
    SetWords(root, "_NET_ACTIVE_WINDOW", XA_WINDOW, {static_cast<long>(window)});
}

// Gives the window the keyboard as ICCCM has a manager do it: the focus where the window accepts
// input, WM_TAKE_FOCUS where it asks for that; none to a window that wants neither. A window just
// mapped is given the focus only where it accepts input: one that accepts none asks to come up
// without the keyboard.
void Focus(Window window, bool at_map = false) {
    XWMHints* hints = XGetWMHints(display, window);
    const bool accepts_input = hints == nullptr || (hints->flags & InputHint) == 0 || hints->input;
    if (hints != nullptr) XFree(hints);
    const std::vector<long> protocols = Words(window, "WM_PROTOCOLS", XA_ATOM);
    const bool takes_focus =
        std::find(protocols.begin(), protocols.end(), static_cast<long>(AtomOf("WM_TAKE_FOCUS"))) !=
        protocols.end();
    if (!accepts_input && (!takes_focus || at_map)) return;
    if (accepts_input) XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    if (takes_focus) SendProtocol(window, "WM_TAKE_FOCUS");
    NameActive(window);
}

void LetKeyboardGo() {
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    NameActive(None);
}

void Map(Window window) {
    if (!Managed(window)) {
        managed.push_back(window);
        XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
        SetWords(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, {0, 0, 0, 0});
    }
    minimised.erase(window);
    SetWords(window, "WM_STATE", AtomOf("WM_STATE"), {NormalState, None});
    SetState(window, AtomOf("_NET_WM_STATE_HIDDEN"), false);
    Raise(window);
    XMapWindow(display, window);
    WriteClientLists();
    Focus(window, true);
}

void Minimise(Window window) {
    if (!Managed(window) || minimised.count(window) > 0) return;
    minimised.insert(window);
    own_unmaps.insert(window);
    XUnmapWindow(display, window);
    SetWords(window, "WM_STATE", AtomOf("WM_STATE"), {IconicState, None});
    SetState(window, AtomOf("_NET_WM_STATE_HIDDEN"), true);
    if (active == window) LetKeyboardGo();
}

void Withdraw(Window window) {
    if (!Managed(window)) return;
    std::erase(managed, window);
    minimised.erase(window);
    XDeleteProperty(display, window, AtomOf("WM_STATE"));
    WriteClientLists();
    if (active == window) LetKeyboardGo();
}

void Activate(Window window) {
    if (!Managed(window)) return;
    if (minimised.count(window) > 0) {
        Map(window);
        return;
    }
    Raise(window);
    Focus(window);
    WriteClientLists();
}

void ChangeStates(Window window, long action, Atom first, Atom second) {
    for (const Atom state : {first, second}) {
        if (state == None) continue;
        const bool on = action == 1 || (action == 2 && !HasState(window, state));
        SetState(window, state, on);
        if (state == AtomOf("_NET_WM_STATE_ABOVE")) Raise(window);
    }
    WriteClientLists();
}

void Restack(Window window, Window sibling, int mode) {
    XWindowChanges changes{};
    changes.sibling = sibling;
    changes.stack_mode = mode;
    XConfigureWindow(display, window, (sibling != None ? CWSibling : 0) | CWStackMode, &changes);
    WriteClientLists();
}

void Configure(const XConfigureRequestEvent& request) {
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;
    XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask), &changes);
    // ICCCM's answer to a client's configure request, in root coordinates.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, request.window, &attributes)) return;
    XEvent notice{};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.event = request.window;
    notice.xconfigure.window = request.window;
    notice.xconfigure.x = attributes.x;
    notice.xconfigure.y = attributes.y;
    notice.xconfigure.width = attributes.width;
    notice.xconfigure.height = attributes.height;
    notice.xconfigure.border_width = attributes.border_width;
    XSendEvent(display, request.window, False, StructureNotifyMask, &notice);
    if (Managed(request.window)) WriteClientLists();
}

// The window the pointer lies on, of those on the root window; none on the empty desktop.
Window UnderPointer() {
    Window root_back = 0;
    Window child = None;
    int x = 0;
    int y = 0;
    int wx = 0;
    int wy = 0;
    unsigned int mask = 0;
    XQueryPointer(display, root, &root_back, &child, &x, &y, &wx, &wy, &mask);
    return child;
}

// A click of the player's on the window brings it in front with the keyboard.
void Clicked(Window window) {
    if (minimised.count(window) == 0) Activate(window);
}

void HandleMessage(const XClientMessageEvent& message) {
    const Atom type = message.message_type;
    const long* data = message.data.l;
    if (type == AtomOf("_NET_ACTIVE_WINDOW")) {
        Activate(message.window);
    } else if (type == AtomOf("_NET_WM_STATE") && Managed(message.window)) {
        ChangeStates(message.window, data[0], static_cast<Atom>(data[1]),
                     static_cast<Atom>(data[2]));
    } else if (type == AtomOf("_NET_RESTACK_WINDOW") && Managed(message.window)) {
        Restack(message.window, static_cast<Window>(data[1]), static_cast<int>(data[2]));
    } else if (type == AtomOf("_NET_REQUEST_FRAME_EXTENTS")) {
        SetWords(message.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, {0, 0, 0, 0});
    } else if (type == AtomOf("WM_CHANGE_STATE") && data[0] == IconicState) {
        Minimise(message.window);
    } else if (type == AtomOf("_NET_CLOSE_WINDOW") && Managed(message.window)) {
        SendProtocol(message.window, "WM_DELETE_WINDOW");
    }
}

// Whether the manager answers the event (while held, only once let go); the test's own message
// that holds it back or lets it go comes before this.
bool Answered(const XEvent& event) {
    switch (event.type) {
        case MapRequest:
        case UnmapNotify:
        case DestroyNotify:
        case ConfigureRequest:
        case ClientMessage:
        case ButtonPress:
            return true;
        default:
            return false;
    }
}

void Answer(const XEvent& event) {
    switch (event.type) {
        case MapRequest:
            Map(event.xmaprequest.window);
            break;
        case UnmapNotify:
            // A window the program unmaps itself is withdrawn (ICCCM); the manager's own unmap of a
            // window it minimises is not.
            if (event.xunmap.event != root) break;
            if (own_unmaps.erase(event.xunmap.window) > 0) break;
            Withdraw(event.xunmap.window);
            break;
        case DestroyNotify:
            own_unmaps.erase(event.xdestroywindow.window);
            Withdraw(event.xdestroywindow.window);
            break;
        case ConfigureRequest:
            Configure(event.xconfigurerequest);
            break;
        case ClientMessage:
            HandleMessage(event.xclient);
            break;
        case ButtonPress:
            Clicked(event.xbutton.window);
            break;
        default:
            break;
    }
}

bool Start() {
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "held_back_manager: cannot connect to the X server\n");
        return false;
    }
    root = DefaultRootWindow(display);
    XSetErrorHandler(NoteOtherManager);
    XSelectInput(display, root,
                 SubstructureRedirectMask | SubstructureNotifyMask | PropertyChangeMask);
    XSync(display, False);
    if (other_manager) {
        std::fprintf(stderr, "held_back_manager: another window manager runs\n");
        return false;
    }
    XSetErrorHandler(IgnoreErrors);
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &input_extension, &event, &error)) {
        std::fprintf(stderr, "held_back_manager: the X server has no input extension\n");
        return false;
    }
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) {
        std::fprintf(stderr,
                     "held_back_manager: the X server's input extension is older than 2.0\n");
        return false;
    }
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawButtonPress);
    XIEventMask raw{XIAllMasterDevices, static_cast<int>(sizeof mask), mask};
    XISelectEvents(display, root, &raw, 1);

    const char* supported[] = {
        "_NET_SUPPORTED",      "_NET_SUPPORTING_WM_CHECK",   "_NET_ACTIVE_WINDOW",
        "_NET_CLIENT_LIST",    "_NET_CLIENT_LIST_STACKING",  "_NET_WM_STATE",
        "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_HIDDEN",       "_NET_RESTACK_WINDOW",
        "_NET_CLOSE_WINDOW",   "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
    };
    std::vector<long> atoms;
    for (const char* name : supported) atoms.push_back(static_cast<long>(AtomOf(name)));
    SetWords(root, "_NET_SUPPORTED", XA_ATOM, atoms);
    const Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    const std::string name = "HeldBack";
    XChangeProperty(display, check, AtomOf("_NET_WM_NAME"), AtomOf("UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(name.data()),
                    static_cast<int>(name.size()));
    SetWords(check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
    SetWords(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
    NameActive(None);
    WriteClientLists();
    XSync(display, False);
    return true;
}

}  // namespace

int main() {
    if (!Start()) return 1;
    bool held = false;
    std::deque<XEvent> waiting;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == GenericEvent && event.xcookie.extension == input_extension &&
            event.xcookie.evtype == XI_RawButtonPress) {
            // The player's click, on the window the pointer lies on as it comes.
            const Window clicked = UnderPointer();
            event = XEvent{};
            event.xbutton.type = ButtonPress;
            event.xbutton.window = clicked;
        }
        if (event.type == ClientMessage &&
            event.xclient.message_type == AtomOf("_VOREL_HOLD_BACK")) {
            held = event.xclient.data.l[0] != 0;
            while (!held && !waiting.empty()) {
                Answer(waiting.front());
                waiting.pop_front();
            }
        } else if (Answered(event)) {
            if (held) {
                waiting.push_back(event);
            } else {
                Answer(event);
            }
        }
        XFlush(display);
    }
}
