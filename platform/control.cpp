#include "platform/control.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QWidget>

#include "platform/dispatch.h"
#include "platform/form.h"
#include "platform/internal.h"

namespace platform {

namespace detail {

int toPixels(int twips) {
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

Control*& focusedControl() {
    static Control* focused = nullptr;
    return focused;
}

Control* keyboardFocus(const Form& form) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    for (Control* c : form.controls())
        if (c->widget() == focus) return c;
    return nullptr;
}

bool isEnterKey(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

}  // namespace detail

namespace {

// Keys, the mouse, the wheel and drops: what a user does to a widget.
bool isUserInput(const QEvent& e) {
    switch (e.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

Color fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// How far to scroll [pixels] so that the span [low, high) of a view `extent` wide shows whole, or,
// where it is the larger, fills the view: the least move that does it.
int scrollToShow(int low, int high, int extent) {
    const int pastEnd = high - extent;
    return std::clamp(0, std::min(low, pastEnd), std::max(low, pastEnd));
}

// What the user sees of a widget: an option or check box draws its box and caption from the left,
// and the rest of a wider widget is empty.
QSize drawnSize(const QWidget& widget) {
    QSize size = widget.size();
    if (qobject_cast<const QRadioButton*>(&widget) || qobject_cast<const QCheckBox*>(&widget))
        size.setWidth(std::min(size.width(), widget.sizeHint().width()));
    return size;
}

}  // namespace

// The caption that names a widget: the label with text nearest to its left on the same row of the
// same container. A button or an option or check box with text of its own carries its caption.
const QWidget* detail::captionOf(const QWidget& widget) {
    const QWidget* holder = widget.parentWidget();
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    if (!holder || (button && !button->text().isEmpty())) return nullptr;
    const QRect box = widget.geometry();
    const QLabel* best = nullptr;
    for (const QObject* child : holder->children()) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (!label || label->isHidden() || label->text().isEmpty()) continue;
        const QRect r = label->geometry();
        const bool sameRow = r.top() <= box.center().y() && box.center().y() <= r.bottom();
        if (sameRow && r.left() < box.left() && (!best || r.left() > best->geometry().left())) best = label;
    }
    return best;
}

QRect detail::titleSpan(const QGroupBox& frame) {
    if (frame.title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (frame.isFlat()) option.features |= QStyleOptionFrame::Flat;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
}

// Each area around the widget that scrolls it (the main window's client area among them) moves the
// least that shows what it draws, with its caption where both fit, and then with its frame's title
// where that fits too. A frame without a title has nothing to show: its border alone moves nothing.
void detail::scrollIntoView(QWidget& widget, bool keyboard) {
    const QWidget* caption = captionOf(widget);
    const auto* frame = qobject_cast<const QGroupBox*>(widget.parentWidget());
    const QRect title = frame ? titleSpan(*frame) : QRect();
    for (QWidget* p = widget.parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area || !area->viewport()->isAncestorOf(&widget)) continue;
        const QWidget& view = *area->viewport();
        const QRect r(widget.mapTo(&view, QPoint(0, 0)), drawnSize(widget));
        if (!keyboard && view.rect().contains(r)) continue;
        QRect shown = r;
        // Joins `more` along each axis where the two fit in the view together.
        const auto join = [&shown, &view](const QRect& more) {
            const QRect both = shown.united(more);
            if (both.width() <= view.width()) shown.setLeft(both.left()), shown.setRight(both.right());
            if (both.height() <= view.height()) shown.setTop(both.top()), shown.setBottom(both.bottom());
        };
        if (caption) join(QRect(caption->mapTo(&view, QPoint(0, 0)), caption->size()));
        if (!title.isEmpty()) join(title.translated(frame->mapTo(&view, QPoint(0, 0))));
        QScrollBar& across = *area->horizontalScrollBar();
        QScrollBar& down = *area->verticalScrollBar();
        across.setValue(across.value() + scrollToShow(shown.left(), shown.left() + shown.width(), view.width()));
        down.setValue(down.value() + scrollToShow(shown.top(), shown.top() + shown.height(), view.height()));
    }
}

void detail::scrollFocusIntoView(const QWidget& window) {
    if (QWidget* focus = QApplication::focusWidget(); focus && window.isAncestorOf(focus)) scrollIntoView(*focus, false);
}

struct Control::State {
    detail::TwipsMemo left, top, width, height;
    bool enabled = true;
    bool visible = true;
    bool scrollOnRelease = false;  // focused by a mouse press
    bool focusByProgram = false;   // SetFocus called; the focus comes once the window is active
};

Control::Control(Container& holder, QWidget* widget)
    : form_(&holder.form()), widget_(widget), state_(std::make_unique<State>()) {
    context_ = std::make_unique<detail::EventHook>(
        [this](QObject*, QEvent* e) { return form_->isUnloaded() ? isUserInput(*e) : widgetEvent(e); });
    widget_->setParent(holder.clientWidget());
    widget_->show();
    widget_->installEventFilter(context_.get());
    form_->addControl(this);
}

Control::~Control() {
    if (detail::focusedControl() == this) detail::focusedControl() = nullptr;
    context_.reset();
    form_->removeControl(this);
}

void Control::setName(std::string name, int index) {
    name_ = std::move(name);
    index_ = index;
}

int Control::Left() const { return state_->left.read(widget_->x()); }
int Control::Top() const { return state_->top.read(widget_->y()); }
int Control::Width() const { return state_->width.read(widget_->width()); }
int Control::Height() const { return state_->height.read(widget_->height()); }

void Control::setLeft(int twips) { widget_->move(state_->left.set(twips), widget_->y()); }
void Control::setTop(int twips) { widget_->move(widget_->x(), state_->top.set(twips)); }

void Control::setWidth(int twips) {
    if (twips < 0) raiseError(errInvalidPropertyValue);
    widget_->resize(state_->width.set(twips), widget_->height());
    geometryChanged();
}

void Control::setHeight(int twips) {
    if (twips < 0) raiseError(errInvalidPropertyValue);
    widget_->resize(widget_->width(), state_->height.set(twips));
    geometryChanged();
}

void Control::Move(int left, int top, int width, int height) {
    setLeft(left);
    setTop(top);
    if (width >= 0) setWidth(width);
    if (height >= 0) setHeight(height);
}

bool Control::Enabled() const { return state_->enabled; }

void Control::setEnabled(bool on) {
    state_->enabled = on;
    widget_->setEnabled(on);
}

bool Control::Visible() const { return state_->visible; }

void Control::setVisible(bool on) {
    state_->visible = on;
    detail::CodeScope code;
    widget_->setVisible(on);
}

Color Control::ForeColor() const { return fromQColor(widget_->palette().color(QPalette::WindowText)); }

void Control::setForeColor(Color c) {
    QPalette p = widget_->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, detail::toQColor(c));
    widget_->setPalette(p);
}

Color Control::BackColor() const { return fromQColor(widget_->palette().color(widget_->backgroundRole())); }

void Control::setBackColor(Color c) {
    QPalette p = widget_->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, detail::toQColor(c));
    widget_->setPalette(p);
    widget_->setAutoFillBackground(true);
}

void Control::SetFocus() {
    if (!state_->visible || !state_->enabled || !form_->Visible()) return;
    Control* previous = detail::focusedControl();
    if (previous == this) {
        // The forms still count it focused while the window's own focus went on (a window opened over
        // this one took it): put it back, without the events of a change.
        if (widget_->window()->focusWidget() != widget_) {
            detail::CodeScope code;
            state_->focusByProgram = true;
            widget_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    detail::focusedControl() = this;
    {
        detail::CodeScope code;
        state_->focusByProgram = true;
        widget_->setFocus(Qt::OtherFocusReason);
    }
    if (previous) raise(previous->LostFocus, false);
    raise(GotFocus, false);
}

void Control::userGotFocus() {
    if (detail::focusedControl() == this) return;
    detail::focusedControl() = this;
    raiseUser(GotFocus);
}

void Control::userLostFocus() {
    if (detail::focusedControl() != this) return;
    detail::focusedControl() = nullptr;
    raiseUser(LostFocus);
}

bool Control::designing() const { return form_->designing(); }

void Control::raise(const std::function<void()>& handler, bool designing) {
    if (designing || !handler) return;
    handler();
}

void Control::raiseUser(const std::function<void()>& handler) const {
    if (!form_->isUnloaded()) dispatchEvent(handler);
}

bool Control::widgetEvent(QEvent* event) {
    followFocus(event);
    if (detail::codeDepth() > 0) return false;
    if (event->type() == QEvent::FocusIn) userGotFocus();
    if (event->type() == QEvent::FocusOut) userLostFocus();
    return false;
}

// The focus is never on a control the user cannot see. A click scrolls once the button is up: the
// control moved from under the pointer before then would not take the click. Only the keyboard and
// the program bring a caption or title into view for a control already in it: a click there, or the
// window coming back to the front, must leave what the user is pointing at where it is. The focus
// that the program gives while a message box is up comes as the window comes back to the front.
void Control::followFocus(const QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        state_->scrollOnRelease = QApplication::mouseButtons() != Qt::NoButton;
        const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
        const bool byProgram = std::exchange(state_->focusByProgram, false);
        const bool keyboard = byProgram || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::ShortcutFocusReason;
        if (!state_->scrollOnRelease) detail::scrollIntoView(*widget_, keyboard);
    } else if (event->type() == QEvent::MouseButtonRelease && state_->scrollOnRelease) {
        state_->scrollOnRelease = false;
        QTimer::singleShot(0, context_.get(), [this] { detail::scrollIntoView(*widget_, false); });
    }
}

}  // namespace platform
