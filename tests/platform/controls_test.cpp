/*
 * Exercises the platform control layer through a probe form whose event handlers append their
 * names to a shared log, so each test checks which events fired and in what order. The Controls
 * fixture loads one frmProbe per test, clears recorded message boxes in SetUp and discards all
 * forms in TearDown. The pt helpers simulate typing, picks, clicks, tabs and keys. The constructor
 * sets its designer values before attaching any handler, which is why the log starts empty. The
 * tests cover Change and Click timing, option groups and frames, default and cancel buttons,
 * focus, twip geometry, control arrays, images, label captions and lines.
 */
#include <string>
#include <tuple>
#include <vector>

#include "platform/controls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "platform/form.h"
#include "platform/msgbox.h"
#include "support/testing.h"

namespace pt = platform::testing;
using platform::ComboBox;
using platform::Form;

namespace {

// A small dialog with one control of each kind; every event appends to a log.
class frmProbe : public Form {
public:
    frmProbe() : Form("frmProbe") {
        // Properties are set before the handlers below are assigned, so these designer defaults
        // raise no events; DesignerDefaultsRaiseNothing depends on this order.
        txtName.setText("designer text");
        // optMode(1) starts selected, and the option and arrow-key tests take it as the group's
        // starting tick.
        optMode(1).setValue(true);
        chkFlag.setValue(1);
        cboList.AddItem("a");
        cboList.AddItem("b");
        // Index 0 makes the combo's Text "a", which must survive the rejected setText in
        // ComboTextOutsideTheListIsError383.
        cboList.setListIndex(0);

        txtName.Change = [this] { log.push_back("txtName_Change"); };
        // The key is passed by reference, so the handler may rewrite it. Setting it to 0 swallows
        // it, which pressKey reports as false.
        txtName.KeyPress = [this](int& key) {
            log.push_back("txtName_KeyPress " + std::to_string(key));
            // Enter (13) is swallowed while swallowEnter is true, so it never reaches the default
            // button; tests flip the flag to let it through.
            if (key == 13) key = swallowEnter ? 0 : 13;
            // Rewriting 'a' to 'A' shows that the rewritten key is the one typed: the box ends
            // with "A", and Change is logged after the KeyPress.
            if (key == 'a') key = 'A';
        };
        // One handler serves the whole array and receives the index of the clicked element.
        optMode.Click = [this](int i) { log.push_back("optMode_Click " + std::to_string(i)); };
        optOther.Click = [this] { log.push_back("optOther_Click"); };
        // The value is read inside the handler, so the log shows that Click runs after the new
        // value is stored.
        chkFlag.Click = [this] { log.push_back("chkFlag_Click " + std::to_string(chkFlag.Value())); };
        cboList.Click = [this] { log.push_back("cboList_Click " + cboList.Text()); };
        // OK is the default button pressed by Enter. Cancel is the cancel button, which key 27
        // presses in KeyPressCanSwallowOrReplaceTheKey.
        cmdOk.setDefault(true);
        cmdOk.Click = [this] { log.push_back("cmdOk_Click"); };
        cmdCancel.setCancel(true);
        cmdCancel.Click = [this] { log.push_back("cmdCancel_Click"); };
    }

    // Each control takes its parent in its constructor. Members are built in declaration order, so
    // fraOther exists before optOther is placed in it.
    platform::TextBox txtName{*this};
    platform::ControlArray<platform::OptionButton> optMode{*this, 3};
    platform::Frame fraOther{*this, "Other"};
    // Inside the frame, optOther forms an option group of its own, apart from optMode.
    platform::OptionButton optOther{fraOther, "other"};
    platform::CheckBox chkFlag{*this, "flag"};
    ComboBox cboList{*this};
    platform::CommandButton cmdOk{*this, "OK"};
    platform::CommandButton cmdCancel{*this, "Cancel"};
    std::vector<std::string> log;
    // The KeyPress handler reads this on every key, so tests can change it between presses.
    bool swallowEnter = true;
};

class Controls : public ::testing::Test {
protected:
    // Message boxes are recorded globally, so each test starts with none.
    void SetUp() override { pt::clearMessageBoxes(); }
    void TearDown() override { pt::discardAllForms(); }
    // This default member initializer runs when the fixture is constructed, before SetUp, so each
    // test gets a freshly loaded form that TearDown discards.
    frmProbe& f = platform::Load<frmProbe>();
};

using Log = std::vector<std::string>;

TEST_F(Controls, DesignerDefaultsRaiseNothing) {
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.txtName.Text(), "designer text");
    EXPECT_TRUE(f.optMode(1).Value());
    EXPECT_EQ(f.chkFlag.Value(), 1);
    EXPECT_EQ(f.cboList.Text(), "a");
}

TEST_F(Controls, TextChangeRunsInsideTheSetterOnlyOnAChange) {
    f.txtName.setText("x");
    // Setting the same text again raises no second Change.
    f.txtName.setText("x");
    EXPECT_EQ(f.log, Log({"txtName_Change"}));
    pt::type(f.txtName, "x");  // the same text typed: nothing changes
    pt::type(f.txtName, "xy");
    EXPECT_EQ(f.log, Log({"txtName_Change", "txtName_Change"}));
    EXPECT_EQ(f.txtName.Text(), "xy");
}

// Because the Change handler sets the text from inside itself, the nested Change runs at once and
// "inner" is logged right after "outer". It stops there because "inner" triggers no further set.
TEST_F(Controls, HandlersNestAndTheirErrorsReachTheCodeThatSetTheValue) {
    f.txtName.Change = [this] {
        f.log.push_back(f.txtName.Text());
        if (f.txtName.Text() == "outer") f.txtName.setText("inner");
    };
    f.txtName.setText("outer");
    EXPECT_EQ(f.log, Log({"outer", "inner"}));

    // An error raised in a Click handler leaves setValue as a RuntimeError; 13 is the number of
    // errTypeMismatch.
    f.chkFlag.Click = [] { platform::raiseError(platform::errTypeMismatch); };
    try {
        f.chkFlag.setValue(0);
        FAIL() << "the handler's error did not reach the setter's caller";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // Nothing was shown: the error went to the caller, not to an error box.
    EXPECT_TRUE(pt::messageBoxes().empty());
}

TEST_F(Controls, ComboStartsEmptyAndRaisesNothingOnAddOrClear) {
    ComboBox& c = f.cboList;
    // After Clear there is no selection: ListIndex is -1 and Text is empty.
    c.Clear();
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    c.AddItem("USB2.0");
    c.AddItem("LVDS");
    EXPECT_EQ(c.ListIndex(), -1) << "adding must not select an item";
    EXPECT_EQ(c.ListCount(), 2);
    EXPECT_EQ(c.List(1), "LVDS");
    EXPECT_TRUE(f.log.empty());

    // Selecting LVDS by text and then by the same index yields a single Click, so reselecting the
    // current item raises nothing more.
    c.setText("LVDS");
    c.setListIndex(1);
    EXPECT_EQ(f.log, Log({"cboList_Click LVDS"}));
    // Inserting at 0 shifts LVDS from index 1 to 2. ListIndex moves with it, and no Click is
    // raised.
    c.AddItem("first", 0);
    EXPECT_EQ(c.ListIndex(), 2) << "the selection follows its item";
    EXPECT_EQ(c.Text(), "LVDS");
    // Clearing the selection empties Text and raises no Click, so the log still holds one entry.
    c.setListIndex(-1);
    EXPECT_EQ(c.Text(), "");
    EXPECT_EQ(f.log.size(), 1u);
}

// Text must match an item exactly. Otherwise error 383 is raised, and the old Text "a" stays.
TEST_F(Controls, ComboTextOutsideTheListIsError383) {
    try {
        f.cboList.setText("A");  // case matters
        FAIL();
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), 383);
    }
    EXPECT_EQ(f.cboList.Text(), "a");
    // The list holds only a and b, so index 2 and index 5 both raise.
    EXPECT_THROW(f.cboList.List(2), platform::RuntimeError);
    EXPECT_THROW(f.cboList.setListIndex(5), platform::RuntimeError);
}

TEST_F(Controls, UserPickRunsClickOnlyForANewItem) {
    // Picking index 0, already selected by the constructor, raises nothing. Picking 1 raises one
    // Click, which logs the new Text.
    pt::pick(f.cboList, 0);
    pt::pick(f.cboList, 1);
    EXPECT_EQ(f.log, Log({"cboList_Click b"}));
}

TEST_F(Controls, OptionGroupClicksOnlyTheNewlySelectedButton) {
    // Selecting optMode(2) in code clicks only that button and clears optMode(1). Setting it
    // again, or clicking it while selected, adds no Click.
    f.optMode(2).setValue(true);
    EXPECT_EQ(f.log, Log({"optMode_Click 2"}));
    EXPECT_FALSE(f.optMode(1).Value());
    f.optMode(2).setValue(true);
    pt::click(f.optMode(2));  // already selected
    EXPECT_EQ(f.log.size(), 1u);

    // A frame is a group of its own.
    pt::click(f.optOther);
    // Clicking optOther leaves optMode(2) set because the frame is a separate group, and clicking
    // optMode(0) leaves optOther set.
    EXPECT_TRUE(f.optMode(2).Value());
    pt::click(f.optMode(0));
    EXPECT_TRUE(f.optOther.Value());
    EXPECT_EQ(f.log, Log({"optMode_Click 2", "optOther_Click", "optMode_Click 0"}));

    f.optMode(0).setValue(false);  // clearing raises nothing
    EXPECT_EQ(f.log.size(), 3u);
}

// Arrow keys tick the previous (Up, Left) or next (Down, Right) button of a group in reading order, focused
// and with one Click; they stop at the ends (a frame's lone button stays) and skip disabled and hidden ones.
TEST_F(Controls, ArrowKeysTickTheNeighbourInTheGroup) {
    // Tops are 600 for element 0, 300 for element 1 and 0 for element 2, so Down from 1 reaches 0
    // and Up from 1 reaches 2.
    for (int i = 0; i < 3; ++i) f.optMode(i).Move(0, 300 * (2 - i));  // reading order 2, 1, 0
    f.Show();
    platform::OptionButton *m0 = &f.optMode(0), *m1 = &f.optMode(1), *m2 = &f.optMode(2), *o = &f.optOther;
    using K = pt::Key;
    // Each row gives the start button, the button expected to be ticked, the key, and whether
    // optMode(1) (the middle one in reading order) is disabled or hidden.
    struct Row { platform::OptionButton *from, *to; K key; bool middleDisabled = false, middleHidden = false; };
    for (const Row& r : {Row{m1, m0, K::Down}, Row{m1, m0, K::Right}, Row{m1, m2, K::Up}, Row{m1, m2, K::Left}, Row{m0, m0, K::Down},
                         Row{m2, m2, K::Left}, Row{m2, m0, K::Down, true}, Row{m0, m2, K::Up, false, true}, Row{o, o, K::Down}}) {
        // Each row reselects its start button, resets the middle button's state and clears the
        // log, so no row depends on the one before it.
        r.from->setValue(true);
        m1->setEnabled(!r.middleDisabled);
        m1->setVisible(!r.middleHidden);
        f.log.clear();
        pt::sendKey(*r.from, r.key);
        // A move must tick the target and give it focus. A stop at an end (to == from) only needs
        // the start button to stay ticked. The key number is printed on failure.
        EXPECT_TRUE(r.to->Value() && (r.to == r.from || f.window()->focusWidget() == r.to->widget())) << int(r.key);
        // A move logs exactly one Click, and a stop logs none.
        EXPECT_EQ(f.log.size(), r.to == r.from ? 0u : 1u) << int(r.key);
    }
}

TEST_F(Controls, CheckBoxClicksOnEveryChangeAlsoWhenDisabled) {
    // Disabling only blocks the user. Code changes still raise Click once per actual change (0,
    // then 1), never on a repeat.
    f.chkFlag.setEnabled(false);
    f.chkFlag.setValue(0);
    f.chkFlag.setValue(0);
    f.chkFlag.setValue(1);
    EXPECT_EQ(f.log, Log({"chkFlag_Click 0", "chkFlag_Click 1"}));
    // 3 is outside the values a check box accepts, so it raises.
    EXPECT_THROW(f.chkFlag.setValue(3), platform::RuntimeError);
    f.chkFlag.setEnabled(true);
    // A user click on the re-enabled box toggles it from 1 to 0.
    pt::click(f.chkFlag);
    EXPECT_EQ(f.chkFlag.Value(), 0);
}

TEST_F(Controls, KeyPressCanSwallowOrReplaceTheKey) {
    // pressKey returns false when the KeyPress handler swallowed the key by setting it to 0.
    EXPECT_FALSE(pt::pressKey(f.txtName, 13));
    EXPECT_EQ(f.log, Log({"txtName_KeyPress 13"})) << "a swallowed Enter must not reach the default button";

    f.swallowEnter = false;
    // With swallowEnter off, Enter goes on to the default button, whose Click is the last log
    // entry.
    EXPECT_TRUE(pt::pressKey(f.txtName, 13));
    EXPECT_EQ(f.log.back(), "cmdOk_Click");

    f.log.clear();
    // The box is emptied so that typing gives exactly "A". The Change from emptying is cleared
    // from the log before the key is pressed.
    f.txtName.setText("");
    f.log.clear();
    pt::pressKey(f.txtName, 'a');
    EXPECT_EQ(f.txtName.Text(), "A");
    // Key 27 passes KeyPress and presses the cancel button. The log shows 97 because the key is
    // logged before the handler rewrites it.
    pt::pressKey(f.txtName, 27);
    EXPECT_EQ(f.log, Log({"txtName_KeyPress 97", "txtName_Change", "txtName_KeyPress 27", "cmdCancel_Click"}));
}

TEST_F(Controls, RealEnterKeyGoesThroughKeyPressToTheDefaultButton) {
    f.Show();
    f.swallowEnter = false;
    // A real Return key event is reported to KeyPress as 13 before it reaches the default button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(f.txtName.widget(), &enter);
    EXPECT_EQ(f.log, Log({"txtName_KeyPress 13", "cmdOk_Click"}));

    f.log.clear();
    f.swallowEnter = true;
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(f.txtName.widget(), &again);
    // This time the key is swallowed, so the default button does not click.
    EXPECT_EQ(f.log, Log({"txtName_KeyPress 13"}));

    // Wherever the user has the focus, Enter (pressEnter) and the keypad's Enter press one button:
    // the focused one, else the default one; that button alone shows the default marking.
    f.swallowEnter = false;
    // Collects the captions of buttons whose QPushButton shows the default marking; each row
    // expects exactly one.
    const auto marked = [&] {
        std::string captions;
        for (platform::CommandButton* b : {&f.cmdOk, &f.cmdCancel})
            if (static_cast<QPushButton*>(b->widget())->isDefault()) captions += b->Caption();
        return captions;
    };
    // Each row tabs through its controls, optionally makes OK the default afterwards, checks the
    // marking, then sends either pressEnter or the keypad Enter to the last control tabbed to.
    struct Row {
        const char* how;
        std::vector<platform::Control*> tabs;  // tabbed to in turn; the key goes to the last
        bool setDefaultThen, keypad;           // the code sets OK as default after; the keypad's Enter
        const char* marked;
        Log log;
    };
    // Enter in the text box passes KeyPress first. Any other focused control logs only the pressed
    // button's Click.
    const Log viaBox = {"txtName_KeyPress 13", "cmdOk_Click"}, ok = {"cmdOk_Click"}, cancel = {"cmdCancel_Click"};
    // With focus on Cancel, Cancel is marked and pressed, even after setDefault on OK. Tabbing
    // back into the text box returns the marking to OK.
    for (const Row& row : {Row{"text box", {&f.txtName}, false, true, "OK", viaBox},
                           Row{"option", {&f.optMode(1)}, false, true, "OK", ok},
                           Row{"Cancel", {&f.cmdCancel}, false, false, "Cancel", cancel},
                           Row{"Cancel", {&f.cmdCancel}, false, true, "Cancel", cancel},
                           Row{"Tab to Cancel and back into the text box", {&f.cmdCancel, &f.txtName}, false, false, "OK", viaBox},
                           Row{"default set while Cancel has the focus", {&f.cmdCancel}, true, false, "Cancel", cancel}}) {
        f.log.clear();
        // tabTo must succeed for every control; the form was shown at the start of the test.
        for (platform::Control* c : row.tabs) EXPECT_TRUE(pt::tabTo(*c)) << row.how;
        if (row.setDefaultThen) f.cmdOk.setDefault(true);
        EXPECT_EQ(marked(), row.marked) << row.how;
        row.keypad ? pt::sendKey(*row.tabs.back(), pt::Key::KeypadEnter) : pt::pressEnter(f);
        EXPECT_EQ(f.log, row.log) << row.how << (row.keypad ? ", keypad" : "");
    }
}

// A disabled default button ignores both Enter and a user click, so nothing is logged.
TEST_F(Controls, DisabledButtonIgnoresTheUser) {
    f.cmdOk.setEnabled(false);
    pt::pressEnter(f);
    pt::click(f.cmdOk);
    EXPECT_TRUE(f.log.empty());
}

TEST_F(Controls, FrameCascadesEnabledAndVisibleButKeepsTheChildsOwnValues) {
    f.Show();
    // Disabling or hiding the frame changes the child's widget state but not the child's own
    // Enabled and Visible values, so restoring the frame restores the child.
    f.fraOther.setEnabled(false);
    EXPECT_TRUE(f.optOther.Enabled());
    EXPECT_FALSE(f.optOther.widget()->isEnabled());
    f.fraOther.setEnabled(true);
    EXPECT_TRUE(f.optOther.widget()->isEnabled());
    f.fraOther.setVisible(false);
    EXPECT_TRUE(f.optOther.Visible());
    EXPECT_FALSE(f.optOther.widget()->isVisible());
    f.fraOther.setVisible(true);
    EXPECT_TRUE(f.optOther.widget()->isVisible());
    // Toggling the frame raises no events.
    EXPECT_TRUE(f.log.empty());
}

TEST_F(Controls, SetFocusMovesFocusWithEventsAndNeverFails) {
    f.txtName.GotFocus = [this] { f.log.push_back("txtName_GotFocus"); };
    f.txtName.LostFocus = [this] { f.log.push_back("txtName_LostFocus"); };
    f.cboList.GotFocus = [this] { f.log.push_back("cboList_GotFocus"); };
    f.txtName.SetFocus();  // the form is not shown yet: nothing happens, no error
    EXPECT_TRUE(f.log.empty());

    f.Show();
    f.txtName.SetFocus();
    f.txtName.SetFocus();  // already there
    f.cboList.SetFocus();
    // Moving focus logs LostFocus on the old control before GotFocus on the new one; the repeated
    // SetFocus added nothing.
    EXPECT_EQ(f.log, Log({"txtName_GotFocus", "txtName_LostFocus", "cboList_GotFocus"}));

    f.log.clear();
    // SetFocus on a disabled or hidden control is quietly ignored: no error and no focus events.
    f.txtName.setEnabled(false);
    f.txtName.SetFocus();
    f.txtName.setEnabled(true);
    f.txtName.setVisible(false);
    f.txtName.SetFocus();
    EXPECT_TRUE(f.log.empty());
}

TEST_F(Controls, GeometryIsInTwipsAndReadsBackAsSet) {
    // Values are in twips, at 15 twips per pixel, so a width of 3855 becomes 257 pixels.
    f.txtName.Move(120, 240, 3855, 315);
    EXPECT_EQ(f.txtName.Left(), 120);
    EXPECT_EQ(f.txtName.Width(), 3855);
    EXPECT_EQ(f.txtName.widget()->width(), 257);  // 3855 / 15
    EXPECT_EQ(f.txtName.Height(), 315);
    f.txtName.setWidth(3850);  // 256.67 pixels: rounded, but read back as set
    EXPECT_EQ(f.txtName.widget()->width(), 257);
    // The property keeps the twips it was given rather than converting back from 257 pixels, which
    // would read 3855.
    EXPECT_EQ(f.txtName.Width(), 3850);
}

TEST_F(Controls, ArraysShareOneHandlerAndReachElementsByName) {
    EXPECT_EQ(f.optMode.count(), 3);
    // The array has three elements, so index 3 raises.
    EXPECT_THROW(f.optMode(3), platform::RuntimeError);
    // Once the array is named, controlByName finds an element by name and index, and returns null
    // for an index the array lacks.
    f.optMode.setName("optMode");
    EXPECT_EQ(pt::controlByName(f, "optMode", 2), &f.optMode(2));
    EXPECT_EQ(pt::controlByName(f, "optMode", 7), nullptr);
}

TEST_F(Controls, ImageRemembersItsKeyAndNaturalSize) {
    platform::Image img{f};
    // The image is 40 by 20 pixels, so at 15 twips per pixel Width and Height read 600 and 300.
    QImage pixels(40, 20, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    img.setPicture("icr", platform::Picture(pixels));
    EXPECT_EQ(img.PictureKey(), "icr");
    EXPECT_EQ(img.Width(), 600);
    EXPECT_EQ(img.Height(), 300);
}

// A box's caption is the label nearest to its left on its row: not a heading further left, nor a
// label on another row, nor one that is empty or hidden. A check box with text of its own has none.
TEST_F(Controls, ABoxIsNamedByTheNearestLabelLeftOfIt) {
    // Labels: heading at far left (0), caption at 900, below on the next row at 2200, and the
    // empty and hidden ones at 2150, nearer to the boxes than caption.
    platform::Label heading{f, "Input"}, caption{f, "Width[mm]"}, below{f, "Length[mm]"}, empty{f}, hidden{f, "x"};
    // Each label is 90 twips wide, so caption ends at 990, left of the boxes at 2300.
    for (auto [label, left, top] : {std::tuple{&heading, 0, 0}, {&caption, 900, 0}, {&below, 2200, 300}, {&empty, 2150, 0}, {&hidden, 2150, 0}})
        label->Move(left, top, 90, 300);
    hidden.setVisible(false);
    platform::CheckBox tick{f}, named{f, "Measure"};
    // All three boxes sit in the same place on row 0, so they compete for the same labels.
    for (platform::Control* box : std::initializer_list<platform::Control*>{&f.txtName, &tick, &named}) box->Move(2300, 0, 900, 300);
    EXPECT_EQ(pt::captionOf(*f.txtName.widget()), caption.widget());
    EXPECT_EQ(pt::captionOf(*tick.widget()), caption.widget());
    // named has its own text, so no label becomes its caption.
    EXPECT_EQ(pt::captionOf(*named.widget()), nullptr);
}

TEST_F(Controls, LineEndsAreSettable) {
    platform::Line line{f, 100, 1500, 4000, 1500};
    line.setX2(5000);
    EXPECT_EQ(line.X2(), 5000);
    // 5000 twips is pixel 333 and 1500 twips is pixel 100, so the widget must grow to cover the
    // moved end.
    EXPECT_TRUE(line.widget()->geometry().contains(QPoint(5000 / 15, 100)));
}

}  // namespace
