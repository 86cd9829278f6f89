#include "platform/journal.h"

#include <QAbstractEventDispatcher>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/internal.h"

namespace platform::detail {
namespace {

QString rectText(const QRect& r) {
    return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Tabs and line breaks would break the line format.
QString field(QString text) {
    return text.replace('\t', ' ').replace('\n', "\\n");
}

// What a control shows as its value: a box's text, a list's choice, an option's or a check's mark.
QString valueOf(QWidget& w) {
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) return field(edit->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(&w)) return field(text->toPlainText());
    if (auto* list = qobject_cast<QComboBox*>(&w)) return field(list->currentText());
    if (auto* button = qobject_cast<QAbstractButton*>(&w); button && button->isCheckable())
        return button->isChecked() ? "checked" : "unchecked";
    return {};
}

// A form as the journal names it: its name and its caption.
QString named(const Form& form) { return field(qs(form.Name())) + '\t' + field(qs(form.Caption())); }

QRect onScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// The outer frame of a form's window: an MDI child's frame inside the area, or the top-level window.
QWidget* frameOf(const Form& form) {
    QWidget* const content = form.window();
    if (!content) return nullptr;
    QWidget* const parent = content->parentWidget();
    return parent && !content->isWindow() ? parent : content;
}

// The form whose window the keyboard goes to: a dialog's, or the main window's active child.
Form* keyboardForm() {
    QWidget* const active = QApplication::activeWindow();
    if (!active) return nullptr;
    const FormsCollection forms = Forms();
    for (int i = 0; i < forms.Count(); ++i) {
        Form& f = forms(i);
        if (f.window() != active) continue;
        Form* const child = f.kind() == FormKind::MdiParent ? ActiveForm() : nullptr;
        return child ? child : &f;
    }
    return nullptr;
}

class Journal : public QObject {
public:
    Journal(const QString& path, QObject* parent) : QObject(parent), file_(path) {
        file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(qApp->thread()), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { settle(); });
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                write("menu\t" + caption(*menu) + '\t' + items(*menu));
            else if (auto* box = qobject_cast<QMessageBox*>(watched))
                write("message\t" + field(box->windowTitle()) + '\t' + field(box->text()));
        } else if (e->type() == QEvent::Hide) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) write("menu-closed\t" + caption(*menu));
        }
        return false;
    }

private:
    static QString caption(const QMenu& menu) { return field(menu.title().remove('&')); }
    static QString items(const QMenu& menu) {
        QStringList shown;
        for (QAction* a : menu.actions())
            if (a->isVisible() && !a->isSeparator()) shown << field(a->text().remove('&'));
        return shown.join('|');
    }

    void write(const QString& line) {
        file_.write((line + '\n').toUtf8());
        file_.flush();
    }
    // Writes `text` under `key` only when it differs from what was written there last.
    void writeChanged(QString& last, const QString& text) {
        if (text == last) return;
        last = text;
        if (!text.isEmpty()) write(text);
    }

    // Once the program waits for the user, what it shows is what the user sees; only what changed
    // since is written.
    void settle() {
        writeChanged(windows_, windowsText());
        Form* const active = keyboardForm();
        writeChanged(active_, active ? "active\t" + named(*active) : QString("active\t-"));
        writeChanged(layout_, active ? layoutText(*active) : QString());
        writeChanged(corner_, cornerText());
        Control* const focus = active ? keyboardFocus(*active) : nullptr;
        writeChanged(focus_, focus ? "focus\t" + qs(focus->Name()) + '\t' + QString::number(focus->Index())
                                   : QString("focus\t-"));
    }

    static QString windowsText() {
        QString text = "windows\n";
        const FormsCollection forms = Forms();
        for (int i = 0; i < forms.Count(); ++i) {
            Form& f = forms(i);
            QWidget* const frame = frameOf(f);
            if (!frame || !f.Visible()) continue;
            const QRect outer = frame->isWindow() ? frame->frameGeometry() : onScreen(*frame);
            text += "window\t" + named(f) + '\t' + QString::number(f.WindowState()) + '\t' + rectText(outer) + '\n';
        }
        return text + "end";
    }

    static QString layoutText(Form& form) {
        QString text = "layout\t" + named(form) + '\n';
        for (Control* c : form.controls()) {
            QWidget* const w = c->widget();
            if (!w || !w->isVisible()) continue;
            const QRect seen = w->visibleRegion().boundingRect();
            if (seen.isEmpty()) continue;
            text += "control\t" + qs(c->Name()) + '\t' + QString::number(c->Index()) + '\t' +
                    rectText(seen.translated(w->mapToGlobal(QPoint(0, 0)))) + '\t' + valueOf(*w) + '\n';
        }
        return text + "end";
    }

    static QString cornerText() {
        Form* const main = mainForm();
        auto* window = main ? qobject_cast<QMainWindow*>(main->window()) : nullptr;
        QWidget* const corner = window ? window->menuBar()->cornerWidget(Qt::TopRightCorner) : nullptr;
        return corner && corner->isVisible() ? "corner\t" + rectText(onScreen(*corner)) : QString("corner\t-");
    }

    QFile file_;
    QString windows_, active_, layout_, corner_, focus_;
};

}  // namespace

void startJournal() {
    const QString path = qEnvironmentVariable("QUENLIS_JOURNAL");
    if (path.isEmpty() || !qApp) return;
    new Journal(path, qApp);  // lives as long as the program
}

}  // namespace platform::detail
