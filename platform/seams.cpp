/*
 * Holds the single seams record that the platform reads, and the testing functions that set and
 * read it. headless() decides once from Qt's platform name unless setHeadless has chosen already.
 * setWindowFrame installs an application-wide event filter on its first call, so the application
 * must exist by then.
 */
#include "platform/seams.h"

#include <utility>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/internal.h"

namespace platform {

namespace detail {

Seams& seams() {
    static Seams s;
    return s;
}

bool headless() {
    auto& s = seams();
    // A value from setHeadless wins; otherwise the first call after the application exists fixes
    // the answer.
    if (!s.headless) {
        // The answer is left unset here, so a later call can still decide.
        if (!qApp) return false;
        s.headless = QGuiApplication::platformName() == QLatin1String("offscreen");
    }
    return *s.headless;
}

}  // namespace detail

namespace testing {

bool headless() { return detail::headless(); }
void setHeadless(bool on) { detail::seams().headless = on; }

const std::vector<MessageBoxCall>& messageBoxes() { return detail::seams().boxes; }
void clearMessageBoxes() { detail::seams().boxes.clear(); }
void setMessageBoxAnswer(std::function<int(const MessageBoxCall&)> answer) {
    detail::seams().answer = std::move(answer);
}

void setModalDriver(std::function<void(Form&)> driver) { detail::seams().modalDriver = std::move(driver); }

int codeDepth() { return detail::codeDepth(); }
int openEventScopes() { return detail::openEventScopes(); }

int beepCount() { return detail::seams().beeps; }
void resetBeepCount() { detail::seams().beeps = 0; }

void setWorkArea(int left, int top, int width, int height) {
    // A width or height of zero or less drops the work area, giving back the screen's own.
    if (width <= 0 || height <= 0) {
        detail::seams().workArea.reset();
        return;
    }
    detail::seams().workArea = QRect(detail::toPixels(left), detail::toPixels(top), detail::toPixels(width),
                                     detail::toPixels(height));
}

void setWindowFrame(int left, int top, int right, int bottom) {
    // The window manager frames a window once the window system has shown it; a window that code
    // moves before that has its inside put where its frame was asked to go, so the frame lands up
    // and left of there by its width.
    static detail::EventHook windowManager([](QObject* watched, QEvent* event) {
        // Stops the Move event that this filter's own move() raises from being shifted again.
        static bool moving = false;
        auto* window = qobject_cast<QWidget*>(watched);
        const auto& frame = detail::seams().windowFrame;
        // Only moves made by code, of a visible top-level window not yet exposed, are shifted:
        // with a frame of left 4 and top 20 pixels, a move to (100,100) ends at (96,80).
        if (event->type() != QEvent::Move || event->spontaneous() || moving || !frame || !window ||
            !window->isWindow() || !window->isVisible() || !window->windowHandle() || window->windowHandle()->isExposed())
            return false;
        moving = true;
        window->move(window->pos() - QPoint(frame->left(), frame->top()));
        moving = false;
        return false;
    });
    [[maybe_unused]] static const bool watching = (qApp->installEventFilter(&windowManager), true);
    const QMargins frame(detail::toPixels(left), detail::toPixels(top), detail::toPixels(right), detail::toPixels(bottom));
    // All four sides zero give back the platform's own frame.
    if (frame.isNull())
        detail::seams().windowFrame.reset();
    else
        detail::seams().windowFrame = frame;
}

MenuItem* lastPopupMenu() { return detail::seams().lastPopup; }

}  // namespace testing
}  // namespace platform
