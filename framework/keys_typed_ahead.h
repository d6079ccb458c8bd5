#pragma once
// Keys the player types ahead into a window that is on its way to the keyboard (private to the
// layer).

class QWidget;

namespace fw::keys_typed_ahead {

// The window was shown to take the keyboard and does not have it yet. The window manager maps it
// and hands it the keyboard a moment after the command that showed it (mutter and metacity take
// up to a few hundred milliseconds), and keys the player types meanwhile reach the window of the
// program that still has the keyboard. From now on they are held back there, in order, and once
// the window has the keyboard they are typed into it as if typed there: the first into its focused
// field, Tab on to the next field, Return to its default button. None of them reaches the window
// it was typed in.
// - A click of the player's on another window of the program ends the wait: the keys held are
//   typed into the window at once, and the keys that follow go where the player clicked.
// - When the window goes from the screen before it has the keyboard, the keys held go with it.
// - A window shown to take the keyboard while another is still on its way takes over the keys
//   held for that one (O.K typed ahead in the draw entry window shows the hit list).
void Await(QWidget& window);

// The window was shown to take the keyboard, and comes without it: the player clicked into another
// program before the program read the command that showed it (a busy machine). Keys the player
// typed ahead for it before leaving, which the program reads after that command, are typed into it
// as they come, as if typed there (Return among them does what it does there), though it does not
// have the keyboard; none of them reaches the window it was typed in. The wait ends as Await's
// does, and when another window of the program gets the keyboard: the player came back there.
void AwaitWithoutTheKeyboard(QWidget& window);

}  // namespace fw::keys_typed_ahead
