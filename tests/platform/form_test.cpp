/*
 * Drives the Form layer over Qt headlessly and, in RealLoop, with a real event loop. Forms
 * register in a global collection in load order and run handlers (Load, Resize, Activate,
 * QueryUnload, Unload) that the test forms log into events. The tests compare that log and the Qt
 * widgets' state with the expected behaviour: unloading from inside a handler, cancelling an
 * unload, MDI children whose menus replace the parent's, modal shows, geometry in twips,
 * tool-window placement, tab order, and the user's clicks on an MDI child's frame. Every test
 * starts with an empty log and no message boxes. It ends with no modal driver and every form
 * discarded, so forms never carry over into the next test.
 */
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/controls.h"
#include "platform/dispatch.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "support/testing.h"

namespace pt = platform::testing;
using platform::Form;
using platform::FormKind;
using platform::Forms;

namespace {

// Shared by all test forms; tests compare the exact order of its entries.
std::vector<std::string> events;

// An MDI parent whose menu bar shows &File and &Help in declaration order while no child is
// active.
class frmMain : public Form {
public:
    frmMain() : Form("frmMain", FormKind::MdiParent) {}
    platform::MenuItem mnuFile{*this, "&File"};
    platform::MenuItem mnuFileExit{mnuFile, "E&xit"};
    platform::MenuItem mnuHelp{*this, "&Help"};
};

class frmChild : public Form {
public:
    // The name is a parameter so that one class can be loaded several times under different names
    // (frmConfig, frmChart).
    explicit frmChild(std::string name = "frmChild") : Form(std::move(name), FormKind::MdiChild) {
        // Hidden so that it opens only through PopupMenu and never shows in the menu bar.
        mnuChartrc.setVisible(false);
        cmdClose.Click = [this] {
            platform::Unload(*this);
            afterUnload = true;  // the object outlives its own handler
        };
    }
    platform::MenuItem mnuFile{*this, "&File"};
    platform::MenuItem mnuFileNew{mnuFile, "&New Simulation"};
    platform::MenuItem mnuFileBar1{mnuFile, "-"};
    platform::MenuItem mnuSim{*this, "&Simulation"};
    platform::MenuItem mnuChartrc{*this, "pop-up"};
    platform::MenuItem mnuChartrcCopy{mnuChartrc, "&Copy to Clipboard"};
    platform::CommandButton cmdClose{*this, "Close"};
    bool afterUnload = false;
    // Copied into cancel by QueryUnload; any nonzero value stops the unload.
    int cancelQuery = 0;

protected:
    void Form_Load() override { events.push_back(Name() + " Load"); }
    void Form_Activate() override { events.push_back(Name() + " Activate"); }
    void Form_Resize() override {
        // Logs the state number, with " hidden" while the form does not yet count as visible.
        events.push_back(Name() + " Resize " + std::to_string(WindowState()) + (Visible() ? "" : " hidden"));
    }
    // The user's close box logs mode 0 here.
    void Form_QueryUnload(int& cancel, int mode) override {
        events.push_back(Name() + " QueryUnload " + std::to_string(mode));
        cancel = cancelQuery;
    }
    void Form_Unload(int&) override { events.push_back(Name() + " Unload"); }
};

class frmDialog : public Form {
public:
    // Logs when the object itself is deleted, as distinct from being unloaded.
    ~frmDialog() override { events.push_back("deleted"); }
    frmDialog() : Form("frmDialog") {
        // Only hides, so a modal Show returns but the form stays loaded.
        cmdOk.Click = [this] {
            Hide();
            events.push_back("after Hide");
        };
    }
    platform::CommandButton cmdOk{*this, "OK"};
    platform::TextBox txtValue{*this};
};

class Forms_ : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        pt::clearMessageBoxes();
    }
    void TearDown() override {
        // The driver is cleared first so that nothing drives a dialog while the forms are being
        // discarded.
        pt::setModalDriver({});
        pt::discardAllForms();
    }
};

using Log = std::vector<std::string>;

TEST_F(Forms_, CollectionListsLoadedFormsInLoadOrder) {
    auto& main = platform::Load<frmMain>();
    auto& a = platform::Load<frmChild>("frmConfig");
    auto& b = platform::Load<frmChild>("frmChart");
    a.setCaption("Simulation No.03");
    b.setCaption("Simulation No.03-KSV10-Input Signal Frequency=25[MHz]");

    ASSERT_EQ(Forms().Count(), 3);
    // Index 0 is the form loaded first.
    EXPECT_EQ(&Forms()(0), &main);
    EXPECT_EQ(Forms()(2).Name(), "frmChart");
    EXPECT_THROW(Forms()(3), platform::RuntimeError);
    EXPECT_EQ(Forms().byName("frmConfig"), &a);
    // No match gives nullptr, not an error.
    EXPECT_EQ(Forms().byName("frmConfig2"), nullptr);
    EXPECT_EQ(Forms().nameLike("frmC*"), (std::vector<Form*>{&a, &b}));
    EXPECT_EQ(Forms().captionLike("Simulation No.??"), (std::vector<Form*>{&a}));
    // Gives the first loaded form of that type, a, rather than loading a new one.
    EXPECT_EQ(platform::loadedForm<frmChild>(), &a);

    platform::Unload(a);
    EXPECT_EQ(Forms().Count(), 2);
    // After an unload, later forms move down one index.
    EXPECT_EQ(&Forms()(1), &b);
    // Gives the form already loaded, not a second instance.
    EXPECT_EQ(&platform::defaultForm<frmMain>(), &main);
}

TEST_F(Forms_, UnloadingInsideTheFormsOwnHandlerIsSafe) {
    auto& f = platform::Load<frmChild>();
    f.Show();
    pt::click(f.cmdClose);
    // The handler ran to its end after unloading its own form.
    EXPECT_TRUE(f.afterUnload);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(Forms().Count(), 0);
    EXPECT_EQ(events.back(), "frmChild Unload");
    // Clicks that come by a signal, not by input the window's guard drops, run nothing of it either.
    f.cmdClose.Click = f.mnuFileNew.Click = [] { events.push_back("clicked"); };
    pt::click(f.cmdClose), pt::click(f.mnuFileNew);
    EXPECT_EQ(events.back(), "frmChild Unload");
    // Deletes the unloaded form, so f is not used after this line.
    pt::flushUnloaded();
}

// Keys typed ahead of a dialog's OK reach its window once the form is unloaded, and again once it is
// deleted while the window waits for Qt to delete it: they reach nothing of the form.
TEST_F(Forms_, KeysAfterADialogsOkReachNothingOfIt) {
    auto& dlg = platform::Load<frmDialog>();
    // Makes Return a press of OK: if the keys reached the form, the log would gain another "OK", a
    // key entry or "Change".
    dlg.cmdOk.setDefault(true);
    dlg.cmdOk.Click = [&dlg] { events.push_back("OK"), platform::Unload(dlg); };
    dlg.txtValue.KeyPress = [](int& key) { events.push_back("key " + std::to_string(key)); };
    dlg.txtValue.Change = [] { events.push_back("Change"); };
    dlg.Show();
    // QPointer turns null if Qt deletes the widget.
    const QPointer<QWidget> window = dlg.window(), box = dlg.txtValue.widget();
    pt::click(dlg.cmdOk);
    for (const Log& expected : {Log{"OK"}, Log{"OK", "deleted"}}) {
        // The second pass runs after the form object itself has been deleted.
        if (expected.size() > 1) pt::flushUnloaded();
        for (QWidget* target : {window.data(), box.data()})
            for (const auto& [key, text] : {std::pair{Qt::Key_Return, "\r"}, {Qt::Key_A, "a"}}) {
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                QCoreApplication::sendEvent(target, &press);
            }
        EXPECT_EQ(events, expected);
    }
}

TEST_F(Forms_, UnloadRunsQueryUnloadWhichMayCancelAndIgnoresUnloadedForms) {
    auto& f = platform::Load<frmChild>();
    f.cancelQuery = 1;
    // Returns false when QueryUnload cancels, and the form stays loaded.
    EXPECT_FALSE(platform::Unload(f));
    EXPECT_TRUE(f.isLoaded());
    f.cancelQuery = 0;
    events.clear();
    pt::close(f);  // the user's close box
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(events, Log({"frmChild QueryUnload 0", "frmChild Unload"}));
    events.clear();
    // Unloading a form that is not loaded still succeeds, but runs no handler.
    EXPECT_TRUE(platform::Unload(f));
    EXPECT_TRUE(events.empty());
}

TEST_F(Forms_, LoadShowAndStateEvents) {
    platform::Load<frmMain>().Show();
    auto& f = platform::Load<frmChild>();
    // States: 0 normal, 1 minimized, 2 maximized; any other value raises an error.
    f.setWindowState(platform::StateMaximized);  // before it is shown: no event
    EXPECT_EQ(events, Log({"frmChild Load"}));
    f.Show();
    // Show raises the state's Resize and then Activate; the maximized state set earlier shows as
    // "Resize 2".
    EXPECT_EQ(events, Log({"frmChild Load", "frmChild Resize 2 hidden", "frmChild Activate"}))
        << "the first Resize comes before the form counts as visible";
    EXPECT_TRUE(f.Visible());
    f.setWindowState(platform::StateMinimized);
    EXPECT_EQ(events.back(), "frmChild Resize 1");
    EXPECT_EQ(f.WindowState(), 1);
    EXPECT_THROW(f.setWindowState(3), platform::RuntimeError);
}

TEST_F(Forms_, ActiveChildsMenuBarReplacesTheParents) {
    auto& main = platform::Load<frmMain>();
    main.Show();
    EXPECT_EQ(pt::menuBarCaptions(main), (std::vector<std::string>{"&File", "&Help"}));

    auto& a = platform::Load<frmChild>("frmConfig");
    a.Show();
    // The form shown last becomes the active child.
    EXPECT_EQ(platform::ActiveForm(), &a);
    EXPECT_EQ(pt::menuBarCaptions(main), (std::vector<std::string>{"&File", "&Simulation"}))
        << "the pop-up-only menu stays out of the bar";
    // Hiding a menu of the active child takes it out of the parent's bar at once.
    a.mnuSim.setVisible(false);
    EXPECT_EQ(pt::menuBarCaptions(main), (std::vector<std::string>{"&File"}));

    auto& b = platform::Load<frmChild>("frmChart");
    b.Show();
    EXPECT_EQ(platform::ActiveForm(), &b);
    // b's own menus, both still visible.
    EXPECT_EQ(pt::menuBarCaptions(main).size(), 2u);

    events.clear();
    platform::Unload(b);
    // Unloading the active child activates the remaining one and raises its Activate; its menus
    // come back with mnuSim still hidden.
    EXPECT_EQ(platform::ActiveForm(), &a);
    EXPECT_EQ(events.back(), "frmConfig Activate");
    EXPECT_EQ(pt::menuBarCaptions(main), (std::vector<std::string>{"&File"}));
    platform::Unload(a);
    EXPECT_EQ(platform::ActiveForm(), nullptr);
    // With no child left, the parent's own menus return.
    EXPECT_EQ(pt::menuBarCaptions(main), (std::vector<std::string>{"&File", "&Help"}));
}

TEST_F(Forms_, UnloadingTheParentUnloadsItsChildren) {
    auto& main = platform::Load<frmMain>();
    main.Show();
    auto& a = platform::Load<frmChild>();
    a.Show();
    platform::Unload(main);
    EXPECT_FALSE(a.isLoaded());
    EXPECT_EQ(Forms().Count(), 0);
}

TEST_F(Forms_, PopupMenuOpensAHiddenTopLevelMenu) {
    auto& f = platform::Load<frmChild>();
    int copies = 0;
    f.mnuChartrcCopy.Click = [&] { ++copies; };
    f.PopupMenu(f.mnuChartrc);
    // Records which menu was opened, because no real popup runs here.
    ASSERT_EQ(pt::lastPopupMenu(), &f.mnuChartrc);
    pt::click(f.mnuChartrcCopy);
    EXPECT_EQ(copies, 1);
    f.mnuChartrcCopy.setEnabled(false);
    // A disabled item runs nothing when clicked.
    pt::click(f.mnuChartrcCopy);
    EXPECT_EQ(copies, 1);
}

TEST_F(Forms_, SeparatorIsALineWithoutText) {
    auto& f = platform::Load<frmChild>();
    struct Row {
        std::string caption;
        bool separator;
    };
    // The same item goes from separator to normal and back, so its QAction must follow both ways.
    for (const Row& row : {Row{"-", true}, Row{"&Open", false}, Row{"-", true}}) {
        f.mnuFileBar1.setCaption(row.caption);
        QAction* a = f.mnuFileBar1.action();
        EXPECT_EQ(a->isSeparator(), row.separator) << row.caption;
        EXPECT_EQ(a->text().isEmpty(), row.separator) << row.caption << ": a separator draws no \"-\"";
    }
}

TEST_F(Forms_, ModalShowReturnsAfterTheDialogHidesItself) {
    auto& dlg = platform::Load<frmDialog>();
    // Runs in place of a nested loop while the modal dialog is shown; this one clicks OK, and OK
    // hides the dialog.
    pt::setModalDriver([](Form& shown) {
        events.push_back("driving " + shown.Name());
        pt::click(static_cast<frmDialog&>(shown).cmdOk);
    });
    dlg.Show(platform::Modal);
    events.push_back("after Show");
    EXPECT_EQ(events, Log({"driving frmDialog", "after Hide", "after Show"}));
    EXPECT_TRUE(dlg.isLoaded()) << "hidden, still loaded";
    EXPECT_FALSE(dlg.Visible());

    // Without a driver a headless modal dialog is dismissed at once rather than blocking.
    pt::setModalDriver({});
    dlg.Show(platform::Modal);
    EXPECT_FALSE(dlg.Visible());
}

// What the window manager is told of a top-level form: a modal one, or one shown with an owner, is a
// dialog of the window it stands above (its owner while shown, else the main window), with no minimize
// or maximize box; any other stays an ordinary window.
TEST_F(Forms_, AModalOrOwnedFormIsADialogOfTheWindowItStandsAbove) {
    auto& main = platform::Load<frmMain>();
    main.Show();
    auto& owner = platform::Load<frmDialog>();
    auto& dialog = platform::Load<frmDialog>();
    struct Row {
        platform::ShowMode mode;
        bool owned, ownerShown;
        const char* told;
    };
    const Row rows[] = {{platform::Modal, false, false, "dialog above main"}, {platform::Modal, true, true, "dialog above owner"},
        {platform::Modeless, true, true, "dialog above owner"}, {platform::Modeless, true, false, "dialog above main"},
        {platform::Modeless, false, false, "window above nothing"}};
    for (const Row& row : rows) {
        // Either shows or hides the owner for the row.
        row.ownerShown ? owner.Show() : owner.Hide();
        std::string told;
        // Reads what the dialog's window now tells the window manager; "?" marks a transient
        // parent that is neither main nor owner.
        const auto tell = [&] {
            const QWidget& w = *dialog.window();
            const QWindow* above = w.windowHandle()->transientParent();
            const bool boxes = w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
            told = std::string(w.windowType() == Qt::Dialog ? "dialog" : "window") + (boxes && w.windowType() == Qt::Dialog ? " with boxes" : "") +
                   " above " + (!above ? "nothing" : above == main.window()->windowHandle() ? "main" : above == owner.window()->windowHandle() ? "owner" : "?");
        };
        // A modal Show is inspected by the driver while the dialog is still shown; a modeless one
        // is inspected after Show returns.
        pt::setModalDriver([&](Form&) { tell(); });
        dialog.Show(row.mode, row.owned ? &owner : nullptr);
        if (row.mode == platform::Modeless) tell();
        // Hidden before the next row, so each Show applies its own mode and owner afresh.
        dialog.Hide();
        EXPECT_EQ(told, row.told) << row.mode << " owned " << row.owned << " shown " << row.ownerShown;
    }
}

// The same program on a desktop: a real nested loop, real window events, deferred deletion.
class RealLoop : public Forms_ {
protected:
    void SetUp() override {
        Forms_::SetUp();
        // Switched back in TearDown before the base class discards the forms.
        pt::setHeadless(false);
    }
    void TearDown() override {
        pt::setHeadless(true);
        Forms_::TearDown();
    }
};

TEST_F(RealLoop, ModalLoopEndsWhenTheDialogUnloadsItselfAndItIsDeletedLater) {
    auto& dlg = platform::Load<frmDialog>();
    dlg.cmdOk.Click = [&dlg] {
        platform::Unload(dlg);
        events.push_back("after Unload");
    };
    // The zero timer fires inside the modal loop that Show starts and clicks the real OK button.
    QTimer::singleShot(0, [&dlg] { dlg.window()->findChild<QPushButton*>()->click(); });
    dlg.Show(platform::Modal);
    // Show has returned after the unload, but the form is not deleted yet.
    EXPECT_EQ(events, Log({"after Unload"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(events, Log({"after Unload", "deleted"}));
}

TEST_F(RealLoop, ClosingTheWindowUnloadsTheForm) {
    auto& f = platform::Load<frmChild>();
    f.Show();
    // Closing the Qt window raises QueryUnload with mode 0 and then Unload.
    f.window()->close();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(events.back(), "frmChild Unload");
    EXPECT_EQ(events[events.size() - 2], "frmChild QueryUnload 0");
}

TEST_F(RealLoop, NoticeStaysShownOnTopAndPaintsAtOnce) {
    auto& notice = platform::Load<frmDialog>();
    notice.Show();
    notice.setTopMost(true);  // changing window flags hides a Qt window; the form must stay up
    EXPECT_TRUE(notice.window()->isVisible());
    EXPECT_TRUE(notice.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    notice.Refresh();
    EXPECT_TRUE(notice.Visible());
}

TEST_F(Forms_, GeometryInTwips) {
    auto& f = platform::Load<frmDialog>();
    // Left, top, width and height, all in twips.
    f.Move(300, 450, 11050, 3450);
    EXPECT_EQ(f.Left(), 300);
    EXPECT_EQ(f.Top(), 450);
    EXPECT_EQ(f.Width(), 11050);
    EXPECT_EQ(f.Height(), 3450);
    f.setClientSize(7500, 3750);
    EXPECT_EQ(f.ScaleWidth(), 7500);
    EXPECT_EQ(f.Width(), 7500) << "a window without a frame yet: outer equals client";
}

TEST_F(Forms_, ResizeRunsOnlyWhenTheSizeChanges) {
    platform::Load<frmMain>().Show();
    auto& f = platform::Load<frmChild>();
    f.Show();
    events.clear();
    f.setWidth(11050);
    f.setWidth(11050);
    f.setHeight(3450);
    // Two Resize entries: the second setWidth changes nothing and raises none, and setHeight
    // raises one.
    EXPECT_EQ(events, Log({"frmChild Resize 0", "frmChild Resize 0"}));
    EXPECT_EQ(f.Width(), 11050);
}

class frmPlain : public Form {
public:
    frmPlain() : Form("frmPlain") {}
};

// A tool window goes right of the form it serves, else left, below or above it, else into the
// desktop's corner; always wholly on the desktop, its frame and title bar too (1600 x 1000 pixels
// here, a 500 x 300 window in a frame 1, 20, 1 and 5 pixels wide).
TEST_F(Forms_, PlaceBesideKeepsTheWindowOnTheDesktopAndOffTheForm) {
    // 15 twips to the pixel in this test: the desktop is 1600 by 1000 pixels.
    pt::setWorkArea(0, 0, 1600 * 15, 1000 * 15);
    pt::setWindowFrame(15, 300, 15, 75);
    struct Row {
        int left, top, width, height;  // the form, in pixels
        int x, y;                      // where the window goes
    };
    // Left and Top are the outer frame's, with a 4-pixel gap to the form. For row 2, the tool's
    // outer width is 500 + 1 + 1 = 502, so it goes left of x 1000 at 1000 - 4 - 502 = 494. For row
    // 4, its outer height is 300 + 20 + 5 = 325, so it goes above y 400 at 400 - 4 - 325 = 71.
    for (const Row& r : {Row{0, 0, 900, 500, 904, 0}, Row{1000, 100, 600, 500, 494, 100}, Row{0, 0, 1600, 500, 0, 504},
                         Row{0, 400, 1600, 600, 0, 71}, Row{0, 0, 1600, 1000, 1098, 675},
                         Row{1200, 900, 300, 300, 694, 675}}) {
        auto& form = platform::Load<frmPlain>();
        form.Move(r.left * 15, r.top * 15, r.width * 15, r.height * 15);
        auto& tool = platform::Load<frmPlain>();
        tool.setClientSize(500 * 15, 300 * 15);
        tool.placeBeside(form);
        EXPECT_EQ(tool.Left(), r.x * 15) << r.left << "," << r.top;
        EXPECT_EQ(tool.Top(), r.y * 15) << r.left << "," << r.top;
        // Discards both forms so that the next row loads fresh ones.
        pt::discardAllForms();
    }
    pt::setWindowFrame(0, 0, 0, 0);
    pt::setWorkArea(0, 0, 0, 0);
}

TEST_F(Forms_, TabOrderFollowsTheGivenListWithFramesInPlace) {
    auto& f = platform::Load<frmPlain>();
    platform::TextBox a{f}, b{f};
    platform::Frame frame{f};
    platform::TextBox c{frame}, d{frame};
    platform::CommandButton e{f, "E"};
    // The frame stands for its children c and d, which take its place in their own order.
    f.setTabOrder({&e, &frame, &b, &a});
    std::vector<QWidget*> chain;
    // Follows Qt's focus chain from e and keeps the first five widgets that take Tab focus.
    for (QWidget* w = e.widget(); chain.size() < 5; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    EXPECT_EQ(chain, (std::vector<QWidget*>{e.widget(), c.widget(), d.widget(), b.widget(), a.widget()}));
}

// The user's hand on an MDI child's frame, as Qt receives it: a press on the title bar focuses the
// frame in the main window it activates; the window buttons (in the menu bar while maximized).
QMdiSubWindow* frameOf(Form& child) { return qobject_cast<QMdiSubWindow*>(child.window()->parentWidget()); }
// Activates the main window and lets Qt act on it before the frame takes focus, as a mouse press
// would do.
void clickTitleBar(Form& child) {
    frameOf(child)->window()->activateWindow();
    QCoreApplication::processEvents();
    frameOf(child)->setFocus(Qt::MouseFocusReason);
}
// A state value other than the three named ones does nothing.
void clickWindowButton(Form& child, int state) {
    QMdiSubWindow* frame = frameOf(child);
    if (state == platform::StateMaximized) frame->showMaximized();
    if (state == platform::StateMinimized) frame->showMinimized();
    if (state == platform::StateNormal) frame->showNormal();
}

// The close box of a maximized child unloads the form; Qt restores the frame as it deletes it later.
TEST_F(Forms_, AMaximizedChildClosesByItsCloseBox) {
    platform::Load<frmMain>().Show();
    auto& child = platform::Load<frmChild>();
    child.Show();
    child.setWindowState(platform::StateMaximized);
    // Watches the frame so that its deletion can be seen.
    const QPointer<QMdiSubWindow> frame = frameOf(child);
    frame->close();
    EXPECT_EQ(events.back(), "frmChild Unload");
    pt::flushUnloaded();
    // Carries out the deferred deletions that are pending, the frame's among them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

// A configuration form puts the focus into its box when resized; a result window keeps its size.
class frmFocusing : public frmChild {
public:
    frmFocusing() : frmChild("frmConfig") {}
    platform::TextBox txtFilter{*this};

protected:
    void Form_Resize() override {
        if (Visible() && WindowState() != platform::StateMinimized) txtFilter.SetFocus();
    }
};

// Hides Simulation, so its active menu bar shows only &File.
class frmFixed : public frmChild {
public:
    frmFixed() : frmChild("frmChart") { mnuSim.setVisible(false); }

protected:
    void Form_Resize() override {
        // Resize raises Resize again only if the size changes, so this Move raises at most one
        // more, and that one leaves the size as it is.
        if (WindowState() == platform::StateNormal) Move(Left(), Top(), 6000, 3000);
    }
};

// One click on a window's title bar makes it the active child, with its menus, whatever the user did
// to the (maximized) configuration form before: restored it, nothing, minimized it, both.
TEST_F(Forms_, OneClickActivatesAChildWhateverStateTheOtherIsIn) {
    // Each list holds the window-button states clicked on the maximized form: 0 restore, 1
    // minimize.
    for (const std::vector<int>& clicks : std::vector<std::vector<int>>{{0}, {}, {1}, {1, 0}}) {
        auto& main = platform::Load<frmMain>();
        main.Show();
        auto& chart = platform::Load<frmFixed>();
        chart.Show();
        auto& config = platform::Load<frmFocusing>();
        config.Show();
        config.setWindowState(platform::StateMaximized);
        for (int state : clicks) clickWindowButton(config, state);
        clickTitleBar(chart);
        EXPECT_EQ(platform::ActiveForm(), &chart) << clicks.size();
        // Only chart's menus are shown, and frmFixed hides Simulation.
        EXPECT_EQ(pt::menuBarCaptions(main), (std::vector<std::string>{"&File"})) << clicks.size();
        pt::discardAllForms();
    }
}

// Maximize, then restore: one click brings the frame back at the window's size and takes the
// window's buttons out of the main window's menu bar, whether its Resize sets its size or not.
TEST_F(Forms_, RestoreTakesOneClick) {
    for (bool fixesItsSize : {true, false}) {
        auto& main = platform::Load<frmMain>();
        main.Show();
        // Cast so that both branches of the conditional have the type Form&.
        Form& child = fixesItsSize ? static_cast<Form&>(platform::Load<frmFixed>()) : platform::Load<frmChild>();
        child.Show();
        // Sets the size that a restore must bring back.
        child.Move(0, 0, 6000, 3000);
        clickWindowButton(child, platform::StateMaximized);
        clickWindowButton(child, platform::StateNormal);
        // While a child is maximized, its window buttons sit in the corner of the main window's
        // menu bar.
        const QWidget* buttons = static_cast<QMainWindow*>(main.window())->menuBar()->cornerWidget(Qt::TopRightCorner);
        EXPECT_FALSE(buttons && buttons->isVisible()) << fixesItsSize;
        EXPECT_EQ(child.WindowState(), platform::StateNormal) << fixesItsSize;
        EXPECT_EQ(child.Width(), 6000) << fixesItsSize;
        EXPECT_EQ(child.Height(), 3000) << fixesItsSize;
        EXPECT_GT(child.Height() - child.ScaleHeight(), 150) << fixesItsSize << ": the title bar is back";
        pt::discardAllForms();
    }
}

}  // namespace
