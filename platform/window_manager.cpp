// What the window manager is told of a window beyond what the toolkit says for it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include "platform/internal.h"

namespace platform::detail {

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's _NET_WM_STATE with the taskbar hint added or taken away. Written while the window is
// unmapped: the toolkit merges it with its own hints as it maps the window.
void keepOffTaskbar(QWidget& window, bool off) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    static const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr), &std::free);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32) {
        const auto* had = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
            if (had[i] != skip) atoms.push_back(had[i]);
    }
    if (off) atoms.push_back(skip);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                        atoms.data());
}

// A dialog window (a modal form, a message box, the print dialog) has no taskbar button of its own:
// the window manager shows it with the window it stands above, so that no taskbar offers it as a
// second program. Every other window keeps its button; menus, lists and tips, which no taskbar
// shows, are left alone: each would cost a round trip to the X server as it opens.
class DialogsOffTaskbar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        const Qt::WindowType type = w && w->isWindow() ? w->windowType() : Qt::Widget;
        if (type == Qt::Dialog || type == Qt::Window) keepOffTaskbar(*w, type == Qt::Dialog);
        return false;
    }
};

}  // namespace

void keepDialogsOffTaskbar() {
    if (qApp && QGuiApplication::platformName() == "xcb") qApp->installEventFilter(new DialogsOffTaskbar(qApp));
}

}  // namespace platform::detail
