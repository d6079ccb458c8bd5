#pragma once
// The program's one menu bar: a single menu titled with the game's tier subtitle, holding the
// quit command and the About command. The application object and the main window share it.

#include "framework/menu.h"

// Item names: the main window binds its menu handlers to these.
inline constexpr char kFileMenuName[] = "FileMenu";
inline constexpr char kFileQuitName[] = "FileQuit";
inline constexpr char kAboutMenuName[] = "aboutMenu";

// Item texts. In "&Quit" the "&" marks the item's keyboard access letter; it is not shown.
inline constexpr char kFileQuitText[] = "&Quit";
inline constexpr char kAboutMenuText[] = "Vorelについて...";

// The single menu bar, built with its items on the first call; every call returns the same one.
fw::MenuBar* MenuBar1();

// Releases the menu bar when the program ends; the next MenuBar1 call would build a new one.
void ReleaseMenuBar1();
