#pragma once
// How the program's windows are shown and stacked on a desktop with a window manager (private to
// the layer). A window shown beside the player's work comes up in front of every window but the
// one where the player works, which stays in front of it, and it never gets the keyboard: the
// program never has to take the keyboard back from a click of the player's, from another program
// or from keys typed at once. Window managers differ in which requests they honour for this; the
// choice of request for each of them is made in framework/desktop/ (the table of them in
// window_manager.cpp), and nowhere else. The code behind these functions lives there, one concern
// to a file.

#include <QMargins>
#include <QPoint>
#include <QString>

class QWidget;

namespace fw::stacking {

// Shows a hidden or minimised window, restored, beside `keeper`: in front of every window but
// `keeper`, which keeps its place in front of it and the keyboard, where the player has it.
void ShowBehind(QWidget& shown, QWidget& keeper);

// Brings a window that is on the screen in front of every window but `keeper`, which stays in
// front of it. Nothing moves the keyboard.
void BringBehind(QWidget& shown, QWidget& keeper);

// Shows a hidden or minimised window, restored, without giving it the keyboard and without asking
// for any place in the stacking order: the player works in another program.
void ShowWithoutKeyboard(QWidget& shown);

// Shows a hidden or minimised window, restored, in front of every other window, with the keyboard.
void ShowWithKeyboard(QWidget& shown);

// Whether the keyboard is with a window that is not the program's, as the X server has it now:
// the player's last click or key went to another program (the platform takes the program for
// left only a moment later). False where there is no X server.
bool KeyboardOutsideTheProgram();

// Whether the player has gone on in another program: the X server has the keyboard with a window
// that is not the program's and, where a window manager runs, the manager names such a window
// active (not one of its own, which holds the keyboard while no window has it, as after a dialog
// of the program closes).
bool PlayerWentToAnotherProgram();

// Shows a box as the player is when the window manager has mapped it: where the X server has the
// keyboard with another program then (the player's last click or key went there), as
// ShowAwaitingThePlayer shows it; else with the keyboard, as a box the player works in takes it.
// So only a click of the player's after the box is on the screen finds it with the keyboard.
// Under a manager that grants a request for the keyboard whatever its time, a dialog the player's
// command opens is decided on as it is shown, and the manager gives it the keyboard as it maps it,
// in order with the player's clicks; a message box is given the keyboard by the X server, with the
// time the manager mapped it (see Ways::grants_whatever_time).
// Nothing asks the window manager to activate the box before the player comes to the program: the
// box must not be the platform's modal window (see detail::RunModal). False, with nothing shown,
// where there is no X server.
bool ShowAsThePlayerIsAtTheMap(QWidget& box);
// Shows a box that waits for the player's answer while the player works in another program:
// mapped without the keyboard, so that what the player types there stays there, and marked with
// the urgency hint, so that the task bar shows that the program waits. Once the box has the
// keyboard (the player clicked it, or picked the program), the mark goes.
void ShowAwaitingThePlayer(QWidget& box);

// The box about to be shown stands for `working`, the window of the program where the player
// works. When it closes having the keyboard, however it was shown, the keyboard goes back to that
// window; a box the player closes without coming to it (from the task bar, while working in
// another program) leaves the keyboard where it is.
void BoxStandsFor(QWidget& box, QWidget* working);
// The box is about to close, and still stands: where it has the keyboard, the keyboard goes back
// to the window it stands for now. Asked only after the box has gone, it comes too late for a
// manager that gives the keyboard of a window that goes to the window that had it before, perhaps
// in another program (icewm), a moment after.
void BoxCloses(QWidget& box);

// Why the program asks the keyboard for a window. A window shown to take it (one the player
// opens to type in or to read) is asked for until it has it, whatever keys the player presses
// meanwhile: they are typed ahead into it. The keyboard given back to a window the player worked in
// is no longer asked for once the player presses a key anywhere in the program: the keys show
// where the player works. A message box found on the screen with the player at the program is
// asked for as a window shown to take it, with the time at which the window manager mapped it:
// the player's latest action is no older than that, and a click of the player's in another
// program after it makes a manager that prevents focus stealing refuse the request. Any other
// window is asked for with the time of the player's latest action in the program, never with a
// later one, for the same reason.
enum class KeyboardWanted { kWindowShown, kGivenBack, kBoxAsItCame };

// Asks the window manager to give the window the keyboard (once the manager has mapped it, where
// it is not mapped yet); a click of the player's on any window of the program ends the request.
void GiveKeyboard(QWidget& window, KeyboardWanted why);

// A window shown again at the place it had: once the window manager has mapped it, where the
// manager has put it elsewhere (xfwm4 and kwin keep a window they map wholly on the screen,
// though the player had pushed it partly off), the manager is asked to move it back there at
// once, where it lets a program do so. `place` is where its client area stands.
void KeepPlace(QWidget& shown, QPoint place);

// The caption of a window without a title, the `rank`-th of the program's untitled windows (from
// 1). Given an empty caption, the platform writes the executable's name in the title bar; a blank
// one every window manager shows as an empty title bar. kwin, though, takes a blank caption for
// none and numbers each further window whose caption equals another's ("<2>", for as long as the
// window stands): under kwin the caption is a run of `rank` Hangul fillers, a letter that shows
// nothing in its title bars (fluxbox, whose fonts have no such letter, shows a box for it). So each
// untitled window's caption is its own.
QString UntitledCaption(int rank);
// The same for a window manager that numbers equal captions or one that does not.
QString UntitledCaption(int rank, bool manager_numbers_equal_captions);

// The caption of a window with a title about to be shown (a message box, a dialog, the question a
// dialog asks): where the window manager numbers windows whose captions are equal (kwin), the
// title followed by as many Hangul fillers as set it apart from the caption of every other window
// of the program on the screen, so that nothing shows in the title bar besides the title (a
// message box carries the main window's title, and a dialog's question the dialog's); elsewhere
// the title itself. Fillers a caption of its own carried before are no part of the title.
QString CaptionOfItsOwn(const QString& title, const QWidget& shown);

// The widths of the frame the window manager draws around the window, its title bar among them:
// none where the manager has not said.
QMargins FrameExtents(QWidget& window);

}  // namespace fw::stacking
