#pragma once
// The program's watch over the desktop as a whole (private to the layer): the window managers
// that come and go, the layer above, the attention marks, and where each shown window stands.

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <map>
#include <optional>
#include <set>

#include "framework/desktop/window_manager_internal.h"

class QWidget;

namespace fw::stacking {

// What the program keeps an eye on across the desktop, from the first window it shows on:
// - No window of the program asks for attention but a box that waits for the player's answer
//   while the player works in another program: a window mapped beside the player's work without
//   the keyboard is marked as demanding attention by kwin (and by metacity and mutter where it
//   overlaps the active window), which lights its task-bar entry until the player activates it.
//   The mark is taken off as soon as the manager sets it.
// - The layer above is never left behind: the keeper is held there only while a window is mapped.
//   A manager that ends meanwhile never answers the request that takes it out again, and the next
//   manager would keep the keeper above every other program's windows. Once the manager has ended,
//   the program writes the keeper's state itself; a manager that starts later is asked again.
// - A window the program showed is on the screen: a manager that ends between the program's map
//   request and its answer leaves the window unmapped, though the program took it as shown. When
//   the manager ends or another one starts, such a window is mapped again.
// - A window the program showed stands where it stood: one that the ending manager had not placed
//   yet lies where that manager's frame stood, in the screen's top-left corner, and the next
//   manager frames it there, over the main window's commands or with its title bar above the
//   screen, out of the player's reach. Once the next manager has framed it, it is put where the
//   program placed it, or where the player last moved it.
class DesktopWatch : public QAbstractNativeEventFilter {
  public:
    static DesktopWatch& Instance(xcb_connection_t* connection);

    // Where a window of the program stands as the program shows it: where the program placed it,
    // until the manager says it has moved it (as the player drags it). A window that the next
    // manager takes over is put there.
    void Placed(xcb_window_t window, QPoint place) { places_[window] = place; }

    // The keeper's hold in the layer above has been released: it stays in question until the
    // keeper's state says it is out of that layer.
    void Released(xcb_window_t keeper);

    // The server time at which the window manager last wrote the window's ICCCM state, as it
    // does when it maps or unmaps the window; 0 where it has not since the program began.
    uint32_t StateWrittenAt(xcb_window_t window) const {
        const auto written = state_written_.find(window);
        return written != state_written_.end() ? written->second : 0;
    }

  private:
    explicit DesktopWatch(xcb_connection_t* connection);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

    // Follows the running manager's check window, which goes when the manager ends.
    void WatchManager();

    void StateChanged(xcb_window_t window);

    void ManagerChanged();

    // A window the next manager has just framed stands where it stood before: the ending manager
    // may not have placed it yet (it then lies where that manager's frame stood, in the screen's
    // top-left corner, over the main window's commands), and the next one frames it where it
    // finds it. Its title bar, by which alone the player can move it, stays on the screen: where
    // that would lie above the screen, the window stands where the program last asked it to stand
    // (its size hints' place), or else just low enough.
    void PutWhereItStood(xcb_window_t window);

    // Without a manager the program writes its window's state itself, as the next manager reads
    // it.
    void TakeOutOfLayerAbove(xcb_window_t window);

    // Maps again each window the program shows that is not mapped; with a manager running, each
    // such window is one the manager adopts.
    void MapAgainWhatIsShown(bool managed);

    xcb_connection_t* connection_;
    xcb_atom_t state_;
    xcb_atom_t above_;
    xcb_atom_t attention_;
    xcb_atom_t wm_state_;
    xcb_atom_t check_atom_;
    xcb_atom_t frame_extents_;
    xcb_window_t manager_check_ = XCB_WINDOW_NONE;
    std::set<xcb_window_t> releasing_;       // keepers whose hold may still stand
    std::set<xcb_window_t> adopted_;         // shown windows the new manager has not framed yet
    std::map<xcb_window_t, QPoint> places_;  // where each shown window stands (see Placed)
    std::map<xcb_window_t, uint32_t> state_written_;  // see StateWrittenAt
};

// Notes where a window about to be shown stands, as the program placed it.
void NoteShown(xcb_connection_t* connection, QWidget& shown);

// The X connection, with the desktop watch and the watch over the player's actions at work on it
// from the first request on.
xcb_connection_t* WatchedConnection();

// Where the window's client area stands on the screen now, as the server has it.
std::optional<QPoint> PlaceOnTheScreen(xcb_connection_t* connection, xcb_window_t window);

// Asks the manager to move a window it manages so that its client area stands at `place`, with the
// request the manager honours.
void RequestMove(xcb_connection_t* connection, Ways::PutBack way, xcb_window_t window,
                 QPoint place);

}  // namespace fw::stacking
