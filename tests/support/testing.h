#pragma once
// What tests and benchmarks do to the program's forms: user actions, acting exactly as a user
// would (the handlers run through the event dispatcher), and pictures of the desktop. Linked into
// tests and benchmarks only, never into the program; the seams the platform reads come with it.

#include <functional>
#include <string>
#include <vector>

#include <QRect>

#include "platform/seams.h"

class QGroupBox;
class QWidget;

namespace platform {
class Form;
class Control;
class TextBox;
class CommandButton;
class CheckBox;
class OptionButton;
class ComboBox;
class MenuItem;
class Image;
class PictureBox;
}  // namespace platform

namespace platform::testing {

// Saves a PNG of the work area as the user would see it: the windows in the order given, each where
// it stands in its outer frame, the caption in the frame's title bar.
void saveDesktopPicture(const std::string& file, const std::vector<const Form*>& windows);

// User actions.
void click(CommandButton& button);
void click(CheckBox& box);
void click(OptionButton& option);
void click(MenuItem& item);
void type(TextBox& box, const std::string& text);  // replaces the whole text, as one edit
// Presses a key in a text box; returns true when the key went through (not swallowed).
bool pressKey(TextBox& box, int keyAscii);
void pick(ComboBox& box, int index);
void dblClick(Image& image);
void dblClick(PictureBox& picture);
// Real key presses, delivered to the control as the window system delivers them, so that the layer's
// handling and the toolkit's own both run: arrows in an option group, Tab, Enter, Esc, Space (pressed
// and released), the keypad's Enter, Shift+Tab.
enum class Key { Up, Down, Left, Right, Tab, Enter, Escape, Space, KeypadEnter, BackTab };
void sendKey(Control& control, Key key);
// Alt, then Alt and a letter, pressed in the window as the window system hands keys to the shortcuts
// first: a menu's access key opens the menu.
void pressAltKey(Form& window, char letter);
// The caption of the menu open from the main window's menu bar, held by the bar so that the arrows
// go on to the next menu and Esc back to the bar; "" when none.
std::string openMenu(Form& window);
void closeMenus();
// A real press and release of a mouse button at (x, y) pixels of the control, through the window
// system as under the user's hand: they go to whatever the window shows at that point.
enum class Button { Left, Right };
void mouseClick(Control& control, int x, int y, Button button = Button::Left);
// A real double-click of the left button at (x, y) pixels of the control, the same way.
void mouseDblClick(Control& control, int x, int y);
// The label the platform takes for the caption of the focused widget, as it scrolls both into view.
const QWidget* captionOf(const QWidget& widget);
// The span of a frame's title as the style draws it, in the frame's coordinates (empty without one).
QRect titleSpan(const QGroupBox& frame);
// Activates the control's window and presses Tab (Shift+Tab: `backwards`) there until the control has
// the focus, as a user reaches it; false when the Tab order never comes to it.
bool tabTo(Control& control, bool backwards = false);
// Activates the form's window and presses Tab from its focused control until the focus is back: the
// controls visited, "name" or "name(index)" each, the focused one first. `atStop` runs at each stop,
// numbered from 0, while that control has the focus.
std::vector<std::string> tabStops(Form& form, const std::function<void(int stop)>& atStop = {});
// Enter on the form: a real key press to its focused control (to the window when none has the focus),
// so it presses what Enter presses for the user. Esc on the form: clicks its cancel button.
void pressEnter(Form& form);
void pressEscape(Form& form);
// The user closes the window (its close box).
void close(Form& form);
// The user activates the window (an MDI child or a top-level window).
void activate(Form& form);
// The user clicks an MDI child's title bar: a real press and release there, as the window system
// hands them to the frame.
void clickTitleBar(Form& child);

// The form's control of that name and index ("txtFilter", 1), as the tests reach it; nullptr when
// the form has none. The program reaches its own controls as members, never by name.
Control* controlByName(const Form& form, const std::string& name, int index = -1);

// Unloaded forms are deleted when no handler runs; tests that hold no references can force it.
void flushUnloaded();
// Unloads every form without running their unload procedures and deletes them: a clean slate.
void discardAllForms();

// The menu bar the user sees on `window` (the MDI parent shows the active child's): the captions
// of its visible top-level menus, in order.
std::vector<std::string> menuBarCaptions(Form& window);

}  // namespace platform::testing
