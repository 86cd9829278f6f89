// The filter-circuit form driven as a user drives it: typing, Enter, clicks and picks, with the
// message boxes recorded.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/config/config_checks.h"
#include "app/shared/chart_window.h"
#include "app/shared/frmTransFigure.h"
#include "app/diffconfig/frmConfig2.h"
#include "config_fixture.h"
#include "platform/msgbox.h"

namespace {

using namespace configtest;
using namespace mdlPublic;

// A result window, known to the form by its kind only.
class FakeChart : public app::ChartWindow {
public:
    // Built as an MDI child under the given name, so the tests can look the window up by that name
    // after Close all Chart Windows and see whether it was unloaded.
    FakeChart(const std::string& name, const std::string& caption) : ChartWindow(name, platform::FormKind::MdiChild) {
        setCaption(caption);
    }
    // Empty: a change of part-number view leaves these windows as they are.
    void switchPartnumType(std::int32_t) override {}
};

// Adds nothing to ConfigTest; its helpers (open, box, label, messages and the rest) serve every
// test below under the suite name Config.
class Config : public ConfigTest {};

// Width in pixels that a line edit gives its text: the style's contents rectangle less the text
// margins and the edit's own 2-pixel margin on each side.
int textRoom(const QLineEdit& edit) {
    // Fills the option from the edit's own state, font, palette and direction, so the style
    // measures the box as it is shown.
    QStyleOptionFrame frame;
    frame.initFrom(&edit);
    frame.rect = edit.rect();
    // A frameless edit draws no frame, so its line width counts as zero; otherwise the style's
    // default frame width applies.
    frame.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit) : 0;
    frame.state |= QStyle::State_Sunken;
    // The contents rectangle the style gives for this option is the room for text before the
    // edit's text margins are taken off.
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit);
    // Example: a contents rectangle 100 pixels wide with zero text margins leaves 100 - 4 = 96
    // pixels for the text.
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * 2;
}

// The longest part text of the sample catalogue, in either view, as the part box shows it.
std::string longestCataloguePart() {
    // The catalogue is read from the build's output directory; without the variable the test stops
    // here with a reason instead of reading a wrong path.
    const char* out = std::getenv("QUENLIS_OUT_DIR");
    if (!out) throw std::runtime_error("QUENLIS_OUT_DIR unset");
    // The loop reads FilterIndex and FilterCount, so the index has to be loaded first.
    loadFilterIndex(std::string(out) + "/data/filtere.idx");
    std::string longest;
    for (int i = 0; i < FilterCount; ++i)
        for (int view = 0; view < 2; ++view) {
            const std::string text = partDisplayText(FilterIndex[static_cast<std::size_t>(i)], view);
            // Length is counted in bytes, not pixels, and only a strictly longer text replaces the
            // kept one, so among equal lengths the first one found wins.
            if (text.size() > longest.size()) longest = text;
        }
    return longest;
}

TEST_F(Config, NewSimulationDefaults) {
    // Type 0 opens a new simulation that holds nothing but the form's defaults.
    open(0);
    EXPECT_TRUE(messages().empty());  // the line's impedance is computed once its boxes are filled
    EXPECT_EQ(form_->Caption(), "Simulation No.01");
    EXPECT_EQ(box("txtClockFreq").Text(), "10");
    EXPECT_EQ(box("txtDuty").Text(), "50");
    EXPECT_EQ(box("txtUp").Text(), "2");
    EXPECT_EQ(box("txtDown").Text(), "2");
    EXPECT_EQ(box("txtVoltage").Text(), "5");
    EXPECT_TRUE(option("optConfigTrans", 0).Value());
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "0.1");
    EXPECT_EQ(box("txtConfigTrans", 1).Text(), "1.6");
    EXPECT_EQ(box("txtConfigTrans", 2).Text(), "100");
    EXPECT_EQ(combo("cboMaterial").Text(), "Epoxy-glass (K=4.6)");
    // The impedance the default line gives; later tests compare against this value to tell whether
    // it was recomputed.
    EXPECT_EQ(label("lblConfigTrans", 5).Caption(), "169.74");
    for (int i = 0; i < 2; ++i) {
        // No part has been confirmed yet, so both measuring points are unticked and cannot be
        // changed.
        EXPECT_EQ(check(i).Value(), 0);
        EXPECT_FALSE(check(i).Enabled());
        EXPECT_FALSE(option("optSelectIc", i).Value());
        EXPECT_FALSE(option("optSelectCircuit", i).Value());
    }
    EXPECT_EQ(picture(0), "inb");
    EXPECT_EQ(picture(3), "transb");
    EXPECT_EQ(picture(2), "ksvqtar");
    // The picture for a second part exists in type 0, but it stays hidden.
    EXPECT_FALSE(ctl<platform::Image>("imgCircuit", 5).Visible());
    // The part chooser is part of the program: its button and menu item are ready.
    EXPECT_TRUE(ctl<platform::CommandButton>("cmdSelect").Enabled());
    EXPECT_TRUE(menu("mnuSimFilconf").Enabled());
}

TEST_F(Config, CaptionsAndPicturesByCircuitType) {
    // One row per circuit type: the block captions, the part-box captions, the second part's
    // picture key and whether the second part box shows.
    struct Expect {
        const char *block2, *block5, *box0, *box1, *picture5;
        bool second;
    };
    const Expect expect[3] = {
        {"Filter", "", "Filter", "", "", false},
        {"EMI Filter", "Chip Capacitor", "EMI Filter", "Chip Capacitor", "jxr", true},
        {"EMI Filter(KSV+QTA)", "", "EMI Filter(KSV)", "EMI Filter(QTA)", "qtar", true},
    };
    for (int type = 0; type < 3; ++type) {
        // Tags each failure with the type number, since every row runs the same expectations.
        SCOPED_TRACE(type);
        open(type);
        EXPECT_EQ(label("lblCircuit", 2).Caption(), expect[type].block2);
        EXPECT_EQ(label("lblCircuit", 5).Caption(), expect[type].block5);
        EXPECT_EQ(label("lblFilter", 0).Caption(), expect[type].box0);
        EXPECT_EQ(label("lblFilter", 1).Caption(), expect[type].box1);
        // The second part box shows only in types 1 and 2.
        EXPECT_EQ(box("txtFilter", 1).Visible(), expect[type].second);
        if (expect[type].second) {
            // The second picture is checked only where its box is shown; in type 0 it is hidden.
            EXPECT_EQ(picture(5), expect[type].picture5);
        }
        // Type 0 has one part, so its wire ends at a different point than in the two-part types.
        EXPECT_EQ(ctl<platform::Line>("Line2").X2(), type == 0 ? frmConfig::kWireEndOnePart : frmConfig::kWireEndTwoParts);
        // The Window menu caption is the same in every type.
        EXPECT_EQ(apptest::menuByName(*form_, "mnuWindowClose")->Caption(), "&Close all Chart Windows");
        grab(*form_, "frmConfig_type" + std::to_string(type));
    }
}

// Every text shows whole and every control lies inside its holder, in each variant and entry mode.
TEST_F(Config, NothingIsCutOffOrOutside) {
    // Taken first, from the output directory's catalogue; the next line then loads the index from
    // dataPath for the form.
    const std::string longestPart = longestCataloguePart();
    loadFilterIndex(dataPath("filtere.idx"));
    // Runs every check on each visible control of the form as it stands; state names the case in
    // every failure message.
    const auto check = [this, &longestPart](const std::string& state) {
        for (platform::Control* c : form_->controls()) {
            QWidget* w = c->widget();
            // isVisibleTo the top window also skips controls whose holder is hidden, and it gives
            // the same answer whether or not the window is on screen yet.
            if (!w || !w->isVisibleTo(form_->window())) continue;
            SCOPED_TRACE(state + ": " + c->Name() + "(" + std::to_string(c->Index()) + ")");
            if (QWidget* holder = w->parentWidget()) {
                // A widget's geometry is in its holder's coordinates, so it has to lie inside the
                // holder's own rectangle, which starts at 0,0.
                EXPECT_TRUE(holder->rect().contains(w->geometry()))
                    << "outside its holder of width " << holder->width();
            }
            // Only buttons that carry text are checked; a button that shows only a picture has no
            // text to cut.
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
                // A push button's hint has a minimum width of its own; its text needs only a margin.
                const int needed = qobject_cast<QPushButton*>(w)
                                       ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                                       : button->sizeHint().width();
                EXPECT_LE(needed, button->width()) << button->text().toStdString();
            }
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                // What the box must show whole: the longest part text, or 15 characters of a number.
                const bool partBox = c->Name() == "txtFilter";
                for (const std::string& typed : partBox ? std::vector<std::string>{longestPart}
                                                        : std::vector<std::string>{"123456789012345", "1.2345678901234"})
                    EXPECT_LE(edit->fontMetrics().horizontalAdvance(QString::fromStdString(typed)), textRoom(*edit))
                        << typed << " scrolls in a box of width " << edit->width();
            }
            // Only labels with text; a label that shows a picture is skipped.
            if (auto* text = qobject_cast<QLabel*>(w); text && !text->text().isEmpty() && text->pixmap().isNull()) {
                // A wrapping label grows downwards, so it has to be tall enough for its text at
                // its present width; a single-line label has to be wide enough instead.
                if (text->wordWrap())
                    EXPECT_LE(text->heightForWidth(text->width()), text->height()) << text->text().toStdString();
                else
                    EXPECT_LE(text->sizeHint().width(), text->width()) << text->text().toStdString();
            }
        }
    };
    for (int type = 0; type < 3; ++type) {
        // Each type is checked first in its opening state, with ICs and with the line given by its
        // width.
        open(type);
        check("type " + std::to_string(type));
        // Switching the driver and the receiver to R, L and C, and the line to impedance, brings
        // up other boxes and labels, and these have to fit as well.
        for (int i = 0; i < 2; ++i) t::click(option("optSelectCircuit", i));
        t::click(option("optConfigTrans", 1));
        check("type " + std::to_string(type) + " by R, L, C and impedance");
        if (type == 2) grab(*form_, "frmConfig_lcr");
    }

    // The longest part of the sample catalogue, confirmed with Enter.
    longestCataloguePart();
    open(0);
    // Only the number up to the first space is typed, and Enter has to complete it to the full
    // text; for a text like "KSV1 (100MHz)" the typed part would be "KSV1".
    typeEnter(box("txtFilter", 0), longestPart.substr(0, longestPart.find(' ')));
    EXPECT_EQ(box("txtFilter", 0).Text(), longestPart);
    // The completed text is the widest one the part box ever has to show.
    check("after Enter on " + longestPart);
    grab(*form_, "frmConfig_longest_part");
}

TEST_F(Config, LineModesRememberWhatWasTyped) {
    open(0);
    // Typed in width mode; this value has to come back when that mode is chosen again.
    t::type(box("txtConfigTrans", 0), "0.2");
    // Option 1 enters the line by impedance and dielectric constant: the material list and its
    // label go away, and the first box starts out empty.
    t::click(option("optConfigTrans", 1));
    EXPECT_EQ(label("lblConfigTrans", 0).Caption(), "Characteristic Impedance[ohm]");
    EXPECT_EQ(label("lblConfigTrans", 1).Caption(), "Dielectric Constant(K)");
    EXPECT_FALSE(combo("cboMaterial").Visible());
    EXPECT_FALSE(label("lblConfigTrans", 3).Visible());
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "");
    EXPECT_EQ(picture(3), "transr");
    // This mode's own value, which must not overwrite the width typed earlier.
    t::type(box("txtConfigTrans", 0), "50");

    // Back in width mode the typed width and the default height return, and the impedance is
    // recomputed from them.
    t::click(option("optConfigTrans", 0));
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "0.2");
    EXPECT_EQ(box("txtConfigTrans", 1).Text(), "1.6");
    EXPECT_EQ(label("lblConfigTrans", 0).Caption(), "Width of Line (W)[mm]");
    EXPECT_NE(label("lblConfigTrans", 5).Caption(), "169.74");  // recomputed for W = 0.2
    t::click(option("optConfigTrans", 1));
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "50");

    // Option 2 hides every line box and label and leaves them empty; the picture returns to
    // transb, the key it had at opening.
    t::click(option("optConfigTrans", 2));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(box("txtConfigTrans", k).Text(), "");
        EXPECT_FALSE(box("txtConfigTrans", k).Visible());
    }
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(label("lblConfigTrans", k).Visible());
    EXPECT_EQ(picture(3), "transb");
    // Leaving option 2 brings back each mode's remembered first value, so emptying the boxes in
    // option 2 lost nothing.
    t::click(option("optConfigTrans", 0));
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "0.2");
    t::click(option("optConfigTrans", 1));
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "50");
    // None of the mode switches raised a message box.
    EXPECT_TRUE(messages().empty());
}

TEST_F(Config, LineImpedanceRefusals) {
    open(0);
    // A zero width is typed but not confirmed; picking another material then starts the impedance
    // computation, which refuses with message 5289.
    t::type(box("txtConfigTrans", 0), "0");
    pickText(combo("cboMaterial"), "BT Epoxy Blends (K=4.1)");
    EXPECT_EQ(messages(), std::vector<std::string>{text(5289)});
    EXPECT_EQ(label("lblConfigTrans", 5).Caption(), "169.74");  // unchanged

    t::clearMessageBoxes();
    // A typed non-number, confirmed with Enter, is refused with message 5280.
    t::type(box("txtConfigTrans", 0), "abc");
    EXPECT_TRUE(t::pressKey(box("txtConfigTrans", 0), 13));  // Enter is not consumed
    EXPECT_EQ(messages(), std::vector<std::string>{text(5280)});

    t::clearMessageBoxes();
    // A valid width confirmed with Enter is computed without a message, now with the material
    // picked above, so the impedance differs from the default one.
    t::type(box("txtConfigTrans", 0), "0.1");
    t::pressKey(box("txtConfigTrans", 0), 13);
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(label("lblConfigTrans", 5).Caption(), "169.74");  // the other material
}

TEST_F(Config, IcListsAndVoltage) {
    open(0);
    // The driver's family list has index 0; the receiver's has index 1.
    auto& driverFamilies = combo("cboSelectIcPrimary", 0);
    ASSERT_EQ(driverFamilies.ListCount(), 2);
    EXPECT_EQ(driverFamilies.List(0), "CMOS");
    EXPECT_EQ(driverFamilies.List(1), "TTL");

    // Option 1 switches the receiver to entry by IC; its picture keeps the key icr until an IC
    // name is chosen.
    t::click(option("optSelectIc", 1));
    EXPECT_EQ(picture(4), "icr");
    // Picking a family fills the name list with that family's ICs but chooses none of them.
    pickText(combo("cboSelectIcPrimary", 1), "TTL");
    auto& names = combo("cboSelectIc", 1);
    ASSERT_EQ(names.ListCount(), 2);
    EXPECT_EQ(names.List(0), "74LS04");
    EXPECT_EQ(names.List(1), "74S04");
    EXPECT_EQ(picture(4), "icr");
    // Choosing the name completes the receiver: its picture key becomes icb and the supply voltage
    // follows the IC, here 4.5.
    pickText(names, "74LS04");
    EXPECT_EQ(picture(4), "icb");
    EXPECT_EQ(box("txtVoltage").Text(), "4.5");

    // Driver by R, L, C: the receiver's IC still sets the voltage.
    t::click(option("optSelectCircuit", 0));
    EXPECT_TRUE(box("txtR", 0).Visible());
    EXPECT_FALSE(combo("cboSelectIc", 0).Visible());
    EXPECT_EQ(picture(1), "icr");
    EXPECT_EQ(box("txtVoltage").Text(), "4.5");
    t::type(box("txtR", 0), "10");
    t::type(box("txtL", 0), "1");
    EXPECT_EQ(picture(1), "icr");
    // Only the third of R, L and C completes the driver and turns its picture from icr to icb.
    t::type(box("txtC", 0), "2");
    EXPECT_EQ(picture(1), "icb");

    // The driver's IC wins over the receiver's.
    t::click(option("optSelectIc", 0));
    pickText(combo("cboSelectIcPrimary", 0), "CMOS");
    pickText(combo("cboSelectIc", 0), "74AC04");
    EXPECT_EQ(box("txtVoltage").Text(), "3.3");

    // Clicking the driver's R, L, C option and then the receiver's leaves no IC in use, so the
    // voltage returns to the default 5 and the receiver's R box, index 2, shows.
    t::click(option("optSelectCircuit", 0));
    t::click(option("optSelectCircuit", 1));
    EXPECT_EQ(box("txtVoltage").Text(), "5");
    EXPECT_TRUE(box("txtR", 2).Visible());
    EXPECT_EQ(box("txtR", 0).Text(), "10");  // hidden values stay
}

TEST_F(Config, PartNumbersConfirmedWithEnter) {
    open(0);
    // The picture key before any part is confirmed, kept to show that a refused number leaves it
    // unchanged.
    const std::string redPart = picture(2);
    // An unknown number is refused with 5282; the box keeps the typed text, the picture keeps its
    // key, and point A stays disabled.
    typeEnter(box("txtFilter", 0), "KSV99");
    EXPECT_EQ(messages(), std::vector<std::string>{text(5282)});
    EXPECT_EQ(box("txtFilter", 0).Text(), "KSV99");
    EXPECT_EQ(picture(2), redPart);
    EXPECT_FALSE(check(0).Enabled());

    // A capacitor allows point B only; no complaint about unticking A on the way.
    t::clearMessageBoxes();
    // Lower-case input is found and written back in upper case.
    typeEnter(box("txtFilter", 0), "jx3");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(box("txtFilter", 0).Text(), "JX3");
    EXPECT_EQ(picture(2), "jxb");
    EXPECT_EQ(check(0).Value(), 0);
    EXPECT_FALSE(check(0).Enabled());
    // The capacitor ticks point B by itself, and both points are locked.
    EXPECT_EQ(check(1).Value(), 1);
    EXPECT_FALSE(check(1).Enabled());

    // A bead then enables both and keeps B only, since one point is ticked.
    typeEnter(box("txtFilter", 0), "KSV1");
    // A bead's text carries its frequency in brackets after the number.
    EXPECT_EQ(box("txtFilter", 0).Text(), "KSV1 (100MHz)");
    EXPECT_EQ(picture(2), "ksvb");
    // Both points can now be changed; the tick on B carries over from the capacitor and A stays
    // unticked.
    EXPECT_TRUE(check(0).Enabled());
    EXPECT_TRUE(check(1).Enabled());
    EXPECT_EQ(check(0).Value(), 0);
    EXPECT_EQ(check(1).Value(), 1);

    typeEnter(box("txtFilter", 0), "QTA2");
    // A QTA filter is shown by its number only and has a picture key of its own.
    EXPECT_EQ(box("txtFilter", 0).Text(), "QTA2");
    EXPECT_EQ(picture(2), "qtab");

    // A choke coil is no part of a filter circuit.
    t::clearMessageBoxes();
    typeEnter(box("txtFilter", 0), "WQ4");
    EXPECT_EQ(messages(), std::vector<std::string>{text(5282)});
    // The refused choke leaves the QTA picture in place.
    EXPECT_EQ(picture(2), "qtab");

    // The previous numbering finds and shows previous numbers.
    setSetting("PartnumType", "1");
    t::clearMessageBoxes();
    typeEnter(box("txtFilter", 0), "oldksv6");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(box("txtFilter", 0).Text(), "OLDKSV6 (600MHz)");
}

TEST_F(Config, SecondPartShowsItsNumberOnly) {
    open(1);
    // In type 1 the second box takes a capacitor and shows the bare number.
    typeEnter(box("txtFilter", 1), "JX3");
    EXPECT_EQ(box("txtFilter", 1).Text(), "JX3");
    EXPECT_EQ(picture(5), "jxb");
    // With the second part confirmed, both measuring points are ticked.
    EXPECT_EQ(check(0).Value(), 1);
    EXPECT_EQ(check(1).Value(), 1);
    typeEnter(box("txtFilter", 1), "QTA2");  // not a capacitor
    EXPECT_EQ(messages(), std::vector<std::string>{text(5282)});

    // In type 2 the second box takes only filters of the capacitor type.
    open(2);
    t::clearMessageBoxes();
    typeEnter(box("txtFilter", 1), "QTB5");  // a filter, but not of the capacitor type
    EXPECT_EQ(messages(), std::vector<std::string>{text(5282)});
    typeEnter(box("txtFilter", 1), "QTA2");
    EXPECT_EQ(picture(5), "qtab");
    // The first box of type 2 shows a bead with its frequency, as in type 0.
    typeEnter(box("txtFilter", 0), "KSV1");
    EXPECT_EQ(box("txtFilter", 0).Text(), "KSV1 (100MHz)");
}

TEST_F(Config, AtLeastOneMeasuringPointStaysTicked) {
    open(0);
    // A bead confirmed on a fresh form ticks both points; the assert pins that starting state
    // before any clicks.
    typeEnter(box("txtFilter", 0), "KSV1");
    ASSERT_EQ(check(0).Value(), 1);
    t::click(check(1));
    EXPECT_TRUE(messages().empty());
    // Unticking the last ticked point is refused with 5297, and the tick stays.
    t::click(check(0));
    EXPECT_EQ(messages(), std::vector<std::string>{text(5297)});
    EXPECT_EQ(check(0).Value(), 1);
    EXPECT_EQ(check(1).Value(), 0);
}

TEST_F(Config, ResetClearsThePartsOnly) {
    open(1);
    // completeForm fills the whole type-1 form, parts included.
    completeForm(1);
    // The user unticks point B, so the reset has a mixed state to clear.
    t::click(check(1));
    // Reset empties both part boxes, unticks and locks both points and returns the part pictures
    // to their opening keys; ICs and signal values stay.
    t::click(ctl<platform::CommandButton>("cmdReset"));
    EXPECT_TRUE(messages().empty());  // unticking from code never complains
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(box("txtFilter", i).Text(), "");
        EXPECT_EQ(check(i).Value(), 0);
        EXPECT_FALSE(check(i).Enabled());
    }
    EXPECT_EQ(picture(2), "ksvqtar");
    EXPECT_EQ(picture(5), "jxr");
    EXPECT_EQ(combo("cboSelectIc", 0).Text(), "74HC04");
    EXPECT_EQ(box("txtClockFreq").Text(), "10");
}

TEST_F(Config, LogoDoubleClickFillsTheDefaults) {
    open(0);
    // Values changed before the double click have to be replaced by the defaults.
    t::type(box("txtClockFreq"), "33");
    t::type(box("txtConfigTrans", 0), "0.3");
    ctl<platform::PictureBox>("picLogo").userDblClick();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(box("txtClockFreq").Text(), "10");
    for (int i = 0; i < 2; ++i) {
        // The defaults choose IC entry on both sides with CMOS 74HC04, which also completes both
        // IC pictures.
        EXPECT_TRUE(option("optSelectIc", i).Value());
        EXPECT_EQ(combo("cboSelectIcPrimary", i).Text(), "CMOS");
        EXPECT_EQ(combo("cboSelectIc", i).Text(), "74HC04");
    }
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "0.1");
    // The default width gives the same impedance as at opening.
    EXPECT_EQ(label("lblConfigTrans", 5).Caption(), "169.74");
    EXPECT_EQ(picture(1), "icb");
    EXPECT_EQ(picture(4), "icb");

    // From another line mode: the switch back shows the remembered width's impedance first, and the
    // defaults' own must replace it.
    t::type(box("txtConfigTrans", 0), "0.3");
    t::click(option("optConfigTrans", 1));
    ctl<platform::PictureBox>("picLogo").userDblClick();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(box("txtConfigTrans", 0).Text(), "0.1");
    EXPECT_EQ(label("lblConfigTrans", 5).Caption(), "169.74");
}

TEST_F(Config, CloseAllChartWindowsClosesResultWindowsOnly) {
    // ChartCount is set to the number of result windows loaded below.
    ChartCount = 2;
    SimCount = 99;  // the form's caption "Simulation No.100" is longer than 16 characters
    open(0);
    // The caption number is SimCount + 1: 0 gives "No.01", as in NewSimulationDefaults, and 99
    // gives "No.100".
    EXPECT_EQ(form_->Caption(), "Simulation No.100");
    // Loaded under their names, so byName below can tell whether each one was unloaded.
    platform::Load<FakeChart>("frmChart", "Simulation No.01-KSV1-Input Signal Frequency=10[MHz]");
    platform::Load<FakeChart>("frmChart2", "Simulation No.02-WQ4-Input Signal Frequency=10[MHz]");
    t::click(menu("mnuWindowClose"));
    // Processes the unloads the menu requested before the forms are looked up.
    t::flushUnloaded();
    EXPECT_EQ(platform::Forms().byName("frmChart"), nullptr);
    EXPECT_EQ(platform::Forms().byName("frmChart2"), nullptr);
    // The configuration form and the main window are not result windows, so they stay loaded.
    EXPECT_NE(platform::loadedForm<frmConfig>(), nullptr);
    EXPECT_NE(platform::loadedForm<frmMain>(), nullptr);
    // With the result windows gone, the item is disabled.
    EXPECT_FALSE(menu("mnuWindowClose").Enabled());
}

TEST_F(Config, StartingASimulation) {
    open(0);
    // completeForm fills every input, so only the missing runner keeps a simulation from starting.
    completeForm(0);
    // Without a simulation run only the checks run.
    t::click(ctl<platform::CommandButton>("cmdSimulation"));
    EXPECT_TRUE(messages().empty());
    // With no run, no simulation number is used.
    EXPECT_EQ(SimCount, 0);

    std::vector<int> runs;
    // The runner records the number it is given and saves the form's configuration under that
    // number, which fills SimConfigs for the check below.
    frmConfig::setSimulationRunner([&runs](frmConfig& f, std::int16_t s) {
        runs.push_back(s);
        f.SaveConfig(s);
    });
    ASSERT_FALSE(menu("mnuWindowClose").Enabled());
    // Start from the menu runs simulation 0 and counts it; the Close all item is still off after
    // this first run.
    t::click(menu("mnuSimStart"));
    EXPECT_EQ(runs, std::vector<int>{0});
    EXPECT_EQ(SimCount, 1);
    EXPECT_FALSE(menu("mnuWindowClose").Enabled());
    // Start from the button gets the next number, 1; after this run the Close all item is on.
    t::click(ctl<platform::CommandButton>("cmdSimulation"));
    EXPECT_EQ(runs, (std::vector<int>{0, 1}));
    EXPECT_TRUE(menu("mnuWindowClose").Enabled());
    // The second run's saved configuration holds KSV1, the part in the form's first box.
    EXPECT_EQ(SimConfigs[1].PartNum[0], "KSV1");

    // A refused start runs nothing and uses no number.
    t::type(box("txtDuty"), "");
    t::click(ctl<platform::CommandButton>("cmdSimulation"));
    EXPECT_EQ(messages(), std::vector<std::string>{text(5281)});
    EXPECT_EQ(SimCount, 2);
}

TEST_F(Config, WindowStateIsRemembered) {
    // The stored window state is applied when the form opens.
    ConfigWindowState = 2;
    frmConfig& f = open(0);
    EXPECT_EQ(f.WindowState(), 2);
    // A state set on the form is written back to ConfigWindowState.
    f.setWindowState(0);
    EXPECT_EQ(ConfigWindowState, 0);
    f.setWindowState(1);  // as a started simulation does
    // State 1 is not stored, so the next opening uses 0 again.
    EXPECT_EQ(ConfigWindowState, 0);
    open(0);
    EXPECT_EQ(form_->WindowState(), 0);
}

TEST_F(Config, OpensWithTheFocusInTheFirstPartBox) {
    // Both stored states are tried, so the focus is checked with and without state 2.
    for (const std::int16_t state : {2, 0}) {
        ConfigWindowState = state;
        open(0);
        // Lets the pending show and focus events run before the focus is read.
        QApplication::processEvents();
        QWidget* box = ctl<platform::TextBox>("txtFilter", 0).widget();
        EXPECT_EQ(box->window()->focusWidget(), box) << state;
    }
}

TEST_F(Config, ViewMenusFollowThePartNumberSetting) {
    open(0);
    typeEnter(box("txtFilter", 0), "KSV1");
    // Switching to previous numbers rewrites the confirmed part in that numbering and moves the
    // check mark to this item.
    t::click(menu("mnuViewOld"));
    EXPECT_EQ(box("txtFilter", 0).Text(), "OLDKSV1 (100MHz)");
    EXPECT_TRUE(menu("mnuViewOld").Checked());
    EXPECT_FALSE(menu("mnuViewCurrent").Checked());
    t::click(menu("mnuViewCurrent"));
    EXPECT_EQ(box("txtFilter", 0).Text(), "KSV1 (100MHz)");
    EXPECT_TRUE(menu("mnuViewCurrent").Checked());
    // The second box, hidden in type 0, is not the form's part: it is left as it is.
    box("txtFilter", 1).setText("KSV1");
    t::click(menu("mnuViewOld"));
    EXPECT_EQ(box("txtFilter", 1).Text(), "KSV1");
}

TEST_F(Config, LineFigureIsOneTopMostWindow) {
    open(0);
    auto& figureButton = ctl<platform::CommandButton>("cmdFigure");
    // A second click brings back the figure that is already open instead of loading another one,
    // so only one form of that name exists.
    t::click(figureButton);
    t::click(figureButton);
    int figures = 0;
    // Counts the loaded forms by name, since loadedForm would find only one of them.
    for (int i = 0; i < platform::Forms().Count(); ++i) figures += platform::Forms()(i).Name() == "frmTransFigure";
    EXPECT_EQ(figures, 1);
    frmTransFigure* figure = platform::loadedForm<frmTransFigure>();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->Caption(), "View Transmission Line Figure");
    EXPECT_EQ(figure->figureKey(), "trans");
    EXPECT_TRUE(figure->Visible());
    // The figure window stays above other windows.
    EXPECT_TRUE(figure->window()->windowFlags() & Qt::WindowStaysOnTopHint);
    grab(*figure, "frmTransFigure");

    // The configuration form goes on taking input meanwhile.
    t::type(box("txtDuty"), "40");
    EXPECT_EQ(box("txtDuty").Text(), "40");

    // OK on the figure unloads it once the pending unloads have been processed.
    t::click(*dynamic_cast<platform::CommandButton*>(t::controlByName(*figure, "cmdOk")));
    t::flushUnloaded();
    EXPECT_EQ(platform::loadedForm<frmTransFigure>(), nullptr);
}

// Where a widget is on the desktop.
QRect onDesk(const QWidget& w) { return w.isWindow() ? w.frameGeometry() : QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// On a desktop of 1600 x 1000 pixels, small beside the form's 1044 pixels in its own size, the line
// figure opens wholly on it and over none of the form's inputs, maximized or not.
TEST_F(Config, LineFigureOpensBesideTheFormOnTheDesktop) {
    const QRect desktop(0, 0, 1600, 1000);
    // The work area and window positions are given in units of 15 per pixel, so 1600 x 1000 pixels
    // become 24000 x 15000.
    t::setWorkArea(0, 0, desktop.width() * 15, desktop.height() * 15);
    frmMain& desk = frmMain::instance();
    // The main window covers the whole work area, so the form opens inside a frame of known size.
    desk.Move(0, 0, desktop.width() * 15, desktop.height() * 15);
    desk.Show();
    // Both stored window states; in each one the figure has to fit on the desktop.
    for (const std::int16_t state : {2, 0}) {
        ConfigWindowState = state;
        open(0);
        t::click(ctl<platform::CommandButton>("cmdFigure"));
        frmTransFigure* figure = platform::loadedForm<frmTransFigure>();
        ASSERT_NE(figure, nullptr);
        // The figure's frame rectangle, title bar included, in desktop coordinates.
        const QRect place = onDesk(*figure->window());
        EXPECT_TRUE(desktop.contains(place)) << "state " << state << ": " << place.x() << "," << place.y();
        // In state 0 the figure also has to keep clear of the frame that holds the form.
        if (state == 0) {
            EXPECT_FALSE(place.intersects(onDesk(*form_->window()->parentWidget())));  // its MDI frame
        }
        for (platform::Control* c : form_->controls()) {
            // Every shown control of the form has to stay uncovered, so the user can go on typing
            // beside the figure.
            if (c->widget()->isVisible()) {
                EXPECT_FALSE(place.intersects(onDesk(*c->widget()))) << "state " << state << " covers " << c->Name();
            }
        }

        // A picture of the desktop: a plain background with the main window and the figure at
        // their desktop places, saved only when the output variable is set.
        QImage picture(desktop.size(), QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QPainter painter(&picture);
        painter.drawImage(onDesk(*desk.window()).topLeft(), desk.window()->grab().toImage());
        painter.drawImage(place.topLeft(), figure->window()->grab().toImage());
        painter.end();
        if (const char* out = std::getenv("QUENLIS_TEST_OUT"))
            picture.save(QString("%1/frmConfig_line_figure_state%2.png").arg(out).arg(state));
        // Closes the figure, so the next state opens it afresh.
        t::click(*dynamic_cast<platform::CommandButton*>(t::controlByName(*figure, "cmdOk")));
    }
    // Sets the work area back to zero, so later tests get no fixed size.
    t::setWorkArea(0, 0, 0, 0);
}

// Tab walks the form as it reads, group after group, in every circuit type (the form still opens
// with the focus in the first part box: OpensWithTheFocusInTheFirstPartBox).
TEST_F(Config, TabFollowsTheReadingOrder) {
    // A group names its controls and, where control names are shared, the indexes that belong to
    // it.
    struct Group {
        const char* name;
        std::vector<std::string> controls;
        std::vector<int> indexes;  // empty: any
    };
    // The driver and the receiver share these control names and differ by index; the receiver's R,
    // L and C boxes go up to index 2.
    const std::vector<std::string> ic = {"optSelectIc", "optSelectCircuit", "cboSelectIcPrimary", "cboSelectIc",
                                         "txtR", "txtL", "txtC"};
    const std::vector<Group> groups = {
        {"signal", {"txtClockFreq", "txtDuty", "txtUp", "txtDown", "txtVoltage"}, {}},
        {"driver", ic, {0}},
        {"receiver", ic, {1, 2}},
        {"line", {"optConfigTrans", "cmdFigure", "txtConfigTrans", "cboMaterial"}, {}},
        {"part", {"txtFilter", "cmdSelect", "cmdReset", "chkMeasure"}, {}},
        {"buttons", {"cmdSimulation"}, {}},
    };
    // Maps a control to its group's name; a control in no group comes back as "other" plus its
    // name, so an unexpected stop shows up in the failure.
    const auto groupOf = [&](const platform::Control& c) -> std::string {
        for (const Group& g : groups)
            if (std::find(g.controls.begin(), g.controls.end(), c.Name()) != g.controls.end() &&
                (g.indexes.empty() || std::find(g.indexes.begin(), g.indexes.end(), c.Index()) != g.indexes.end()))
                return g.name;
        return "other " + c.Name();
    };
    // Types 0 and 2; the R, L and C entry of type 1 is walked in the next test.
    for (const int type : {0, 2}) {
        open(type);
        std::vector<std::string> order;
        QWidget* start = form_->window();
        // Walks Qt's focus chain from the window round to itself again; only widgets that are form
        // controls and take Tab focus are counted.
        for (QWidget* w = start->nextInFocusChain(); w != start; w = w->nextInFocusChain())
            for (platform::Control* c : form_->controls())
                if (c->widget() == w && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                    if (order.empty() || order.back() != groupOf(*c)) order.push_back(groupOf(*c));
        EXPECT_EQ(order, (std::vector<std::string>{"signal", "driver", "receiver", "line", "part", "buttons"}))
            << "type " << type;
    }
}

// At the keyboard alone: Down and Enter in File > New's start dialog open the next circuit type; from the
// part box, Tab reaches every control a user can change once, in reading order, and comes back.
TEST_F(Config, ArrowsChooseTheCircuitTypeAndTabReadsItsForm) {
    // Registers how frmConfig2 is loaded, so File > New can open it for type 3.
    app::registerFormLoader("frmConfig2", []() -> platform::Form& { return platform::defaultForm<frmConfig2>(); });
    // tail starts and ends with a space, and line starts with one, so the strings join into one
    // walk separated by single spaces.
    const std::string tail = " cmdSelect cmdReset chkMeasure(0) chkMeasure(1) cmdSimulation txtClockFreq txtDuty txtUp txtDown txtVoltage ",
                      line = " optConfigTrans(0) cmdFigure txtConfigTrans(0) txtConfigTrans(1) txtConfigTrans(2) cboMaterial",
                      ics = "optSelectIc(0) cboSelectIcPrimary(0) cboSelectIc(0) optSelectIc(1) cboSelectIcPrimary(1) cboSelectIc(1)";
    // std::map runs the types in ascending order, which the dialog step depends on: the type
    // chosen last is always the previous key.
    for (const auto& [type, walk] : std::map<int, std::string>{{0, "txtFilter(0)" + tail + ics + line},
             {1, "txtFilter(0) txtFilter(1)" + tail + "optSelectCircuit(0) txtR(0) txtL(0) txtC(0) optSelectCircuit(1) txtL(1) "
                 "txtR(1) txtC(1) txtR(2)" + line}, {2, "txtFilter(0) txtFilter(1)" + tail + ics + line},
             {3, "txtFilter(0) cmdSelect cmdReset optConfigTrans(0) txtConfigTrans(0) cmdFigure txtConfigTrans(1) txtConfigTrans(2) "
                 "txtConfigTrans(3) cboMaterial cmdSimulation cboDcc cboDccClock txtRiseTime(0) txtRiseTime(1) "
                 "txtFallTime(0) txtFallTime(1) txtScue cmdWave"}}) {
        t::setModalDriver([&](platform::Form& start) {  // the type chosen last is ticked
            // The start dialog ticks the type chosen last, which before type t is t - 1, so one
            // Down moves to t; type 0 starts on option 0 and needs no Down.
            auto& ticked = apptest::control<platform::OptionButton>(start, "optSimType", std::max(type - 1, 0));
            if (type > 0) t::sendKey(ticked, t::Key::Down);
            if (type == 1) grab(start, "start_dialog_after_down");
            t::sendKey(ticked, t::Key::Enter);
        });
        frmMain::instance().mnuFileNew_Click();
        // Type 3 opens the differential form; the other types open the filter form.
        platform::Form* const opened = platform::Forms().byName(type == 3 ? "frmConfig2" : "frmConfig");
        ASSERT_NE(opened, nullptr) << "type " << type;
        platform::Form& form = *opened;
        // A part is confirmed first: WQ4 in the differential form, KSV1 in the others.
        typeEnter(apptest::control<platform::TextBox>(form, "txtFilter", 0), type == 3 ? "WQ4" : "KSV1");
        // Type 1 switches the driver and the receiver to R, L and C, so its walk lists those boxes
        // instead of the IC lists.
        for (int i = 0; i < 2 && type == 1; ++i) t::click(apptest::control<platform::OptionButton>(form, "optSelectCircuit", i));
        std::string seen;
        // Joins the tab stops' names with single spaces; for type 0 the callback also grabs the
        // form at stops numbered below 5.
        for (const std::string& stop : t::tabStops(form, [&](int n) { if (type == 0 && n < 5) grab(form, "tab_walk_" + std::to_string(n)); }))
            seen += (seen.empty() ? "" : " ") + stop;
        EXPECT_EQ(seen, walk) << "type " << type;
    }
}

}  // namespace
