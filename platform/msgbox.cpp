/*
 * Shows message boxes, beeps and switches the wait cursor. When headless, boxes and beeps go into
 * the seams record instead, and a box's answer comes from the test's answer function, or OK when
 * none is set. The last pointer shape is kept here, so repeated hourglass requests push Qt's
 * override cursor only once.
 */
#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "platform/internal.h"
#include "platform/strings.h"

namespace platform {

namespace {
// Only PointerHourglass or PointerDefault; each setOverrideCursor is paired with one restore.
int pointer = PointerDefault;
}  // namespace

int MsgBox(const std::string& text, int style, const std::string& title) {
    const std::string shown = title.empty() ? AppTitle() : title;
    if (detail::headless()) {
        auto& seams = detail::seams();
        seams.boxes.push_back({text, style, shown});
        // The answer stands for the user in the box's own loop.
        detail::UserScope user;
        return seams.answer ? seams.answer(seams.boxes.back()) : MsgBoxOk;
    }

    // Only the critical flag picks an icon; the box has one OK button and always answers MsgBoxOk.
    const auto icon = (style & MsgBoxCritical) ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, detail::qs(shown), detail::qs(text), QMessageBox::Ok, detail::dialogParent());
    detail::UserScope user;
    box.exec();
    return MsgBoxOk;
}

void Beep() {
    if (detail::headless()) {
        ++detail::seams().beeps;
        return;
    }
    QApplication::beep();
}

void setMousePointer(int shape) {
    // Any shape other than the hourglass counts as the default.
    const int wanted = shape == PointerHourglass ? PointerHourglass : PointerDefault;
    if (wanted == pointer) return;
    pointer = wanted;
    // Without an application the shape is remembered, but no cursor changes.
    if (!qApp) return;
    if (wanted == PointerHourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

int mousePointer() { return pointer; }

}  // namespace platform
