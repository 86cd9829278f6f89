/*
 * Helpers that act on forms as a user would, or that inspect and clean up after them. Clicks,
 * picks and typing go through the controls' user* entry points, so the same event code runs as for
 * real input. Key and mouse helpers first activate the target's window and then send real Qt
 * events, processing pending events so that their effects are done before the helper returns.
 * discardAllForms and flushUnloaded remove forms between tests without running their unload
 * handlers.
 */
#include "support/testing.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <QWidget>

#include "platform/controls.h"
#include "platform/dispatch.h"
#include "platform/form.h"
#include "platform/internal.h"
#include "platform/menu.h"
#include "platform/picturebox.h"
#include "platform/screen.h"

namespace platform::testing {

// Paints each form's grabbed client area inside a drawn frame. The frame sits at its outer
// position relative to the first form's work area, with later forms on top. An empty list saves
// nothing.
void saveDesktopPicture(const std::string& file, const std::vector<const Form*>& windows) {
    if (windows.empty()) return;
    const QRect area = detail::inPixels(workArea(*windows.front()));
    QImage desktop(area.size(), QImage::Format_RGB32);
    desktop.fill(QColor(70, 110, 150));
    QPainter painter(&desktop);
    painter.setPen(Qt::white);
    for (const Form* form : windows) {
        const QRect frame = detail::inPixels(outerFrame(*form)).translated(-area.topLeft());
        const QPixmap client = form->window()->grab();
        // Even borders left, right and below; the rest of the height is the title bar.
        const int border = std::max(0, (frame.width() - client.width()) / 2);
        // For example, a 502 x 325 frame round a 500 x 300 client gives a border of 1 and a title
        // of 325 - 300 - 1 = 24.
        const int title = std::max(0, frame.height() - client.height() - border);
        painter.fillRect(frame, QColor(40, 40, 60));
        // The caption is drawn only where the title bar is tall enough for a line of text.
        if (title >= painter.fontMetrics().height())
            painter.drawText(QRect(frame.left() + 8, frame.top(), frame.width() - 16, title), Qt::AlignVCenter,
                             detail::qs(form->Caption()));
        painter.drawPixmap(frame.left() + border, frame.top() + title, client);
    }
    desktop.save(detail::qs(file));
}

void click(CommandButton& button) { button.userClick(); }
void click(CheckBox& box) { box.userClick(); }
void click(OptionButton& option) { option.userClick(); }
void click(MenuItem& item) { item.userClick(); }

void type(TextBox& box, const std::string& text) {
    // As a user types: the box shows the new text (pictures taken afterwards show it), then Change runs.
    {
        // Blocks the widget's own change signals while the text is set, so Change runs once, from
        // userEdited.
        const QSignalBlocker block(box.widget());
        const QString shown = QString::fromStdString(text);
        if (auto* line = qobject_cast<QLineEdit*>(box.widget()))
            line->setText(shown);
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(box.widget()))
            multi->setPlainText(shown);
    }
    box.userEdited(text);
}

// Returns false when userKey refuses the key. userKey can replace keyAscii, and the rest acts on
// the replacement.
bool pressKey(TextBox& box, int keyAscii) {
    const int typed = keyAscii;
    if (!box.userKey(keyAscii)) return false;
    // A key replaced by a control code below 32 does nothing further.
    if (keyAscii != typed && keyAscii < 32) return true;
    // Carriage return.
    if (keyAscii == 13) {
        // Enter presses the form's button for it unless the box keeps it (a multi-line box when there
        // is none).
        if (CommandButton* target = box.form().enterTarget(&box)) target->userClick();
        else if (box.isMultiLine()) box.userEdited(box.Text() + "\n");
        return true;
    }
    // Escape presses the form's cancel button, if it has one.
    if (keyAscii == 27) {
        pressEscape(box.form());
        return true;
    }
    // Backspace; on an empty box it leaves the text empty.
    if (keyAscii == 8) {
        std::string text = box.Text();
        if (!text.empty()) {
            // Drops the last character, not the last byte.
            QString q = detail::qs(text);
            q.chop(1);
            text = detail::ss(q);
        }
        box.userEdited(text);
        return true;
    }
    // A control code with no case above changes nothing but still counts as taken.
    if (keyAscii >= 32) box.userEdited(box.Text() + detail::ss(QString(QChar(keyAscii))));
    return true;
}

void pick(ComboBox& box, int index) { box.userPick(index); }

void dblClick(Image& image) {
    if (image.DblClick) dispatchEvent(image.DblClick);
}

void dblClick(PictureBox& picture) { picture.userDblClick(); }

namespace {

// Sends a key press and, for Space only, its release to the widget.
void sendKeyTo(QWidget* widget, Key key) {
    // The key code and the text it types, in the order of Key.
    static constexpr std::pair<int, char> keys[] = {{Qt::Key_Up, 0},     {Qt::Key_Down, 0},       {Qt::Key_Left, 0},
                                                    {Qt::Key_Right, 0},  {Qt::Key_Tab, '\t'},     {Qt::Key_Return, '\r'},
                                                    {Qt::Key_Escape, 27}, {Qt::Key_Space, ' '},   {Qt::Key_Enter, '\r'},
                                                    {Qt::Key_Backtab, '\t'}};
    // Indexed by the Key value, so the table's order must match Key's.
    const auto [code, text] = keys[static_cast<int>(key)];
    const QString typed = text ? QString(QChar(text)) : QString();
    const Qt::KeyboardModifiers held = key == Key::KeypadEnter ? Qt::KeypadModifier : key == Key::BackTab ? Qt::ShiftModifier : Qt::NoModifier;
    // The press may delete the widget; the pointer then turns null and the release is skipped.
    const QPointer<QWidget> target(widget);
    QKeyEvent press(QEvent::KeyPress, code, held, typed);
    QCoreApplication::sendEvent(widget, &press);
    // A button takes Space on its release.
    if (key != Key::Space || !target) return;
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(target, &release);
}

// Keys go to the active window: the one holding the widget becomes it, as under the user's hand.
void activateWindowOf(QWidget* widget) {
    widget->window()->activateWindow();
    // Lets the activation take effect before any event is sent.
    QCoreApplication::processEvents();
}

}  // namespace

// Sends the shortcut-override events that Alt and then Alt with the letter would raise. 'f' maps
// to Key_F, so letter must be a Latin letter.
void pressAltKey(Form& window, char letter) {
    activateWindowOf(window.window()->window());
    QWidget* at = QApplication::focusWidget();
    qt_sendShortcutOverrideEvent(at, 0, Qt::Key_Alt, Qt::AltModifier);
    qt_sendShortcutOverrideEvent(at, 0, Qt::Key_A + std::toupper(letter) - 'A', Qt::AltModifier, QString(QChar(letter)));
    QCoreApplication::processEvents();
}

std::string openMenu(Form& window) {
    auto* main = qobject_cast<QMainWindow*>(window.window()->window());
    const QAction* held = main ? main->menuBar()->activeAction() : nullptr;
    // Empty unless the bar's held action has a menu and that menu is the popup now open.
    if (!held || !held->menu() || held->menu() != QApplication::activePopupWidget()) return "";
    return held->text().toStdString();
}

void closeMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

void sendKey(Control& control, Key key) {
    activateWindowOf(control.widget());
    sendKeyTo(control.widget(), key);
}

namespace {
// The control's window, activated, and the point (x, y) of the control in it.
std::pair<QWindow*, QPoint> pointIn(Control& control, int x, int y) {
    QWidget* const widget = control.widget();
    activateWindowOf(widget);
    QWindow* const window = widget->window()->windowHandle();
    return {window, window->mapFromGlobal(widget->mapToGlobal(QPoint(x, y)))};
}
}  // namespace

void mouseClick(Control& control, int x, int y, Button button) {
    const auto [window, at] = pointIn(control, x, y);
    // Any button other than Right is pressed as the left button.
    const Qt::MouseButton pressed = button == Button::Right ? Qt::RightButton : Qt::LeftButton;
    QTest::mousePress(window, pressed, Qt::NoModifier, at);
    QTest::mouseRelease(window, pressed, Qt::NoModifier, at);
    QCoreApplication::processEvents();  // what the release set going
}

void mouseDblClick(Control& control, int x, int y) {
    const auto [window, at] = pointIn(control, x, y);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

const QWidget* captionOf(const QWidget& widget) { return detail::captionOf(widget); }

QRect titleSpan(const QGroupBox& frame) { return detail::titleSpan(frame); }

bool tabTo(Control& control, bool backwards) {
    QWidget* const wanted = control.widget();
    activateWindowOf(wanted);
    // A chain that never comes to it ends after as many stops as the form has controls.
    for (std::size_t i = 0; i <= control.form().controls().size() && QApplication::focusWidget() != wanted; ++i) {
        QWidget* at = QApplication::focusWidget();
        // With no focus widget, the key goes to the window.
        sendKeyTo(at ? at : wanted->window(), backwards ? Key::BackTab : Key::Tab);
    }
    return QApplication::focusWidget() == wanted;
}

// Tabs from the current focus round the chain and names each stop, as "Name" or, for an indexed
// control, "Name(2)". atStop gets the stop's position in the list.
std::vector<std::string> tabStops(Form& form, const std::function<void(int stop)>& atStop) {
    activateWindowOf(form.window());
    std::vector<std::string> stops;
    QWidget* const first = QApplication::focusWidget();
    // A chain that never comes back ends after as many stops as the form has controls.
    for (QWidget* at = first; at && stops.size() <= form.controls().size();) {
        for (Control* c : form.controls()) {
            // A focused widget that is not a control is tabbed through without being listed.
            if (c->widget() != at) continue;
            stops.push_back(c->Index() < 0 ? c->Name() : c->Name() + "(" + std::to_string(c->Index()) + ")");
            if (atStop) atStop(static_cast<int>(stops.size()) - 1);
        }
        sendKeyTo(at, Key::Tab);
        // Coming back to the first widget ends the round.
        if ((at = QApplication::focusWidget()) == first) break;
    }
    return stops;
}

void pressEnter(Form& form) {
    // The key goes where the window system sends it: the control with the focus, else the window.
    activateWindowOf(form.window());
    QWidget* const focus = QApplication::focusWidget();
    // Focus outside this form's window counts as no focus.
    sendKeyTo(focus && form.window()->isAncestorOf(focus) ? focus : form.window(), Key::Enter);
}

void pressEscape(Form& form) {
    // A form without a cancel button ignores Escape.
    if (CommandButton* b = form.cancelButton()) b->userClick();
}

void close(Form& form) {
    Form* f = &form;
    // Runs the unload through the event dispatch with the user's close mode, as the close box
    // does; QueryUnload then sees mode 0.
    dispatchEvent([f] { Unload(*f, UnloadByUser); });
}

void activate(Form& form) { detail::activateByUser(form); }

void clickTitleBar(Form& child) {
    // Forms that are not MDI children have no frame, and nothing happens.
    auto* frame = qobject_cast<QMdiSubWindow*>(child.window()->parentWidget());
    if (!frame) return;
    activateWindowOf(frame);
    const int bar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
    // Clicks one title-bar height in from the left, at half its height, so the press lands on the
    // bar.
    QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(bar, bar / 2));
    QCoreApplication::processEvents();
}

// index must equal the control's own Index(); a control with a negative Index is not indexed.
Control* controlByName(const Form& form, const std::string& name, int index) {
    for (Control* c : form.controls())
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

void flushUnloaded() { detail::deleteUnloaded(); }

void discardAllForms() {
    // Children first, the MDI parent last, without any of their unload procedures.
    while (Forms().Count() > 0) {
        // Forms are held in load order, so taking the last each time discards children before the
        // parent that was loaded first.
        detail::discardForm(Forms()(Forms().Count() - 1), true);
    }
    detail::deleteUnloaded();
    // The form discards have removed the last popup's menu, so this reference to it is cleared.
    detail::seams().lastPopup = nullptr;
}

// Uses a main window's menu bar, else a menu bar directly under the form's window; a form with
// neither gives an empty list.
std::vector<std::string> menuBarCaptions(Form& window) {
    std::vector<std::string> captions;
    QMenuBar* bar = nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(window.window()))
        bar = main->menuBar();
    else
        bar = window.window()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) return captions;
    for (QAction* a : bar->actions())
        if (a->isVisible()) captions.push_back(detail::ss(a->text()));
    return captions;
}

}  // namespace platform::testing
