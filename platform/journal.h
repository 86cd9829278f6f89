#pragma once
// The journal: with QUENLIS_JOURNAL naming a file, the program writes there what the user sees as
// it changes, one tab-separated line a fact, so that a script driving it by real input can wait for
// what it would see. Without the variable nothing is written and nothing is watched.
//
//   windows                                 the visible windows follow, one line each, then `end`
//   window <name> <caption> <state> <x y w h>   state 0 normal, 1 minimized, 2 maximized; the frame
//                                               on the screen, in pixels
//   active <name> <caption>                 the window the keyboard goes to ("-" for none)
//   layout <name> <caption>                 the active window's visible controls follow, then `end`
//   control <name> <index> <x y w h> <value>  the part of the control in view, on the screen, and the
//                                           text, choice or mark it shows
//   corner <x y w h>                        a maximized child's buttons in the main menu bar
//   focus <name> <index>                    the focused control of the active window ("-" for none)
//   menu <caption> <item|item|...>          a menu opened (a bar's menu or a pop-up), its visible items
//   menu-closed <caption>
//   message <title> <text>                  a message box shown (line breaks as \n)

namespace platform::detail {

// Starts the journal when QUENLIS_JOURNAL is set; the application object must exist.
void startJournal();

}  // namespace platform::detail
