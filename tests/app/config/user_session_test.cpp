// A careless user at the keyboard: a fixed-seed sequence of random actions on the configuration
// form and the result windows, with the real engine library and sample catalogue. Whatever is
// typed or clicked, the program must keep running, report bad input with a message and never let
// a run-time error escape its procedures. Beside it, the keyboard alone in the dialogs: Enter and
// Space press the focused button.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/app_test_support.h"
#include "app/charts/frmChart.h"
#include "app/charts/frmChart2.h"
#include "app/charts/result_window.h"
#include "app/config/frmConfig.h"
#include "app/diffconfig/frmConfig2.h"
#include "app/shared/form_registry.h"
#include "app/shell/frmMain.h"
#include "app/shared/mdlPublic.h"
#include "platform/binding.h"
#include "platform/controls.h"
#include "platform/errors.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/strings.h"
#include "support/testing.h"

namespace {

namespace t = platform::testing;
namespace fs = std::filesystem;

constexpr int kActions = 300;

// Looks a control up by name and, for a control array, by index, then casts it to the expected
// class; the default index of -1 is passed through unchanged. A control of another class yields
// nullptr from the dynamic_cast, so callers either test the result or dereference it only where
// the control must exist.
template <class C>
C* find(platform::Form& form, const std::string& name, int index = -1) {
    return dynamic_cast<C*>(t::controlByName(form, name, index));
}

// A control a user can reach: shown and enabled.
bool usable(const platform::Control* c) { return c && c->Visible() && c->Enabled(); }

using apptest::findMenuItem;

// The buttons of `form` showing the default marking, by name.
std::string markedButtons(platform::Form& form) {
    // Collects the names in the form's control order, separated by single spaces. With one marked
    // button this gives "cmdOk"; with two it gives "cmdOk cmdCancel"; with none it gives the empty
    // string, which a row's expected marking can then be compared against.
    std::string names;
    for (platform::Control* c : form.controls())
        if (auto* b = dynamic_cast<platform::CommandButton*>(c); b && static_cast<QPushButton*>(b->widget())->isDefault())
            names += (names.empty() ? "" : " ") + b->Name();
    return names;
}

// Result windows are found by form name, so the same helper counts the single-ended charts by
// default and the differential ones when passed "frmChart2".
std::vector<platform::Form*> charts(const char* name = "frmChart") { return apptest::formsNamed(name); }

// Drives one long random session per test. The fixed-seed generator, the current action number
// used in failure messages and the counts of starts and opened windows are shared by all the
// helpers below.
class UserSession : public apptest::SampleProgramTest {
protected:
    // kActions of `step` with the checks after each: the program never ends, the one error the
    // forms show on purpose (a circuit the engine cannot solve: a line of absurd geometry, say)
    // comes with its own procedure's title, and the windows and numbers stay within their bounds.
    void session(const std::function<void()>& step, const char* chartName) {
        // The error numbers a form may show on purpose; any other "Unexpected Error" number fails
        // the check below.
        const std::set<int> meant = {1001};
        // Index of the first message box not yet checked; it persists across actions, so each box
        // is inspected exactly once however many appear in one step.
        std::size_t seen = 0;
        // action_ is a member rather than a local so the helpers can name the current action in
        // their own failure messages.
        for (action_ = 0; action_ < kActions; ++action_) {
            // Half-way the user has been at it all day: the last simulation numbers are near.
            if (action_ == kActions / 2) mdlPublic::SimCount = std::max<int>(mdlPublic::SimCount, 97);
            // The testing layer throws ProgramEnded when the program executes End or Stop; FAIL()
            // records the failure and returns from session, ending the run.
            try {
                step();
            } catch (const t::ProgramEnded& e) {
                FAIL() << "the program ended at action " << action_ << (e.stopped ? ": stop in " + e.where : ": End");
            }
            const auto& boxes = t::messageBoxes();
            for (; seen < boxes.size(); ++seen) {
                const auto& m = boxes[seen];
                // Only boxes whose text starts with "Unexpected Error " are checked; rfind at
                // position 0 tests the prefix without scanning the rest of the text.
                if (m.text.rfind("Unexpected Error ", 0) != 0) continue;
                // 17 is the length of "Unexpected Error ", so atoi reads the number right after
                // the prefix: "Unexpected Error 1001 in ..." gives 1001. Text with no digits there
                // gives 0, which is not in the allowed set.
                const int number = std::atoi(m.text.c_str() + 17);
                // The box must carry a title other than the application's own, and its number must
                // be one of the allowed ones; both conditions must hold.
                EXPECT_TRUE(m.title != platform::AppTitle() && meant.count(number))
                    << "action " << action_ << ": " << m.title << ": " << m.text;
            }
            // Checked after every action, so the step that first pushes the window count past
            // MaxCharts is the one reported. ASSERT ends the session at that point.
            ASSERT_LE(charts(chartName).size(), static_cast<std::size_t>(mdlPublic::MaxCharts)) << "action " << action_;
            ASSERT_LE(mdlPublic::SimCount, mdlPublic::MaxSims) << "action " << action_;
            // Forms that were unloaded during the action are flushed only after the checks, so the
            // next action starts from the program's settled state.
            t::flushUnloaded();
        }
        // The session did reach the engine and the result windows.
        EXPECT_GT(started_, 10);
        // At least one start must have produced a result window; otherwise the session never
        // exercised the chart code.
        EXPECT_GT(opened_, 0);
        // The summary is printed even when the test passes, which makes a change in coverage
        // visible between runs.
        std::printf("%d actions, %d simulation starts, %d result windows, last number %d, %zu messages\n",
                    kActions, started_, opened_, mdlPublic::SimCount, t::messageBoxes().size());
    }

    // Returns a value from 0 to n - 1 inclusive, so n must be at least 1. pickOf likewise needs a
    // non-empty vector, and every caller guards against an empty list.
    int pickInt(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T>
    const T& pickOf(const std::vector<T>& v) { return v[pickInt(static_cast<int>(v.size()))]; }

    // The user in every modal dialog: picks a circuit type and confirms in the start dialog, looks
    // around in the others and closes them.
    void driveDialog(platform::Form& f) {
        // The start dialog picks circuit type 0, 1 or 2 and confirms with OK 85% of the time;
        // returning after the click skips the fallback close at the end.
        if (f.Name() == "frmStart") {
            if (auto* opt = find<platform::OptionButton>(f, "optSimType", pickInt(3))) t::click(*opt);
            if (auto* ok = find<platform::CommandButton>(f, chance(0.85) ? "cmdOk" : "cmdCancel")) return t::click(*ok);
        } else if (f.Name() == "frmWideChart") {
            // The clipboard copy is clicked only half the time. OK is pressed only while the
            // dialog is still loaded, because the copy click runs the dialog's own code first.
            if (auto* copy = find<platform::CommandButton>(f, "cmdClipboard"); copy && chance(0.5)) t::click(*copy);
            if (auto* ok = find<platform::CommandButton>(f, "cmdOk"); ok && f.isLoaded()) return t::click(*ok);
        } else if (f.Name() == "frmConfigApp") {
            // The start-up check box is toggled only half the time, and the dialog is then
            // confirmed or cancelled with equal chance.
            if (auto* box = find<platform::CheckBox>(f, "chkStart"); box && chance(0.5)) t::click(*box);
            if (auto* b = find<platform::CommandButton>(f, chance(0.5) ? "cmdOk" : "cmdCancel")) return t::click(*b);
        }
        // Closes any other dialog, or one whose buttons were not found, through its close box; the
        // isLoaded check avoids closing a dialog that has already gone away.
        if (f.isLoaded()) t::close(f);
    }

    std::string numericText() {
        // Each entry is equally likely. The list mixes empty and blank input, overflow, exponent
        // forms, a comma decimal, two dots, non-ASCII digits and letters, an embedded tab and a
        // trailing space with ordinary values.
        static const std::vector<std::string> texts = {
            "", "abc", "-1", "0", "1e40", "1,5", "99999999999999999999", "123456789012345678", "1.5.5", " ",
            "10", "50", "2", "5", "3.3", "0.5", "100", "1e-3", "25", "1E3", "+7", ".5", "1e", "-0", "0.0", "00",
            "nan", "inf", "1e-9", "1e-30", "1000", "1e30", "3000000", "0.0001", "7", "99.9", "1",
            "5\u00b5", "\uff11\uff10", "\u00c4\u00d6", "1\t0", "10 "};
        return pickOf(texts);
    }

    // As the user types: key by key, the form may swallow some keys; now and then pasted whole.
    void enter(platform::TextBox& box, const std::string& text) {
        // pressKey sends one byte per key, so non-ASCII text is always typed whole. ASCII text is
        // also pasted whole 30% of the time.
        const bool ascii = std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 128; });
        if (!ascii || chance(0.3)) return t::type(box, text);
        // The box is cleared first, so the keys build the new text from empty rather than
        // appending to the old value.
        t::type(box, "");
        for (char c : text)
            if (box.Visible()) t::pressKey(box, static_cast<unsigned char>(c));
    }

    // Name and index pairs of the numeric boxes; -1 marks a single control, and 0 to 2 are indices
    // within a control array. The stray-key case uses the same list.
    static const std::vector<std::pair<std::string, int>>& numericBoxes() {
        static const std::vector<std::pair<std::string, int>> boxes = {
            {"txtClockFreq", -1}, {"txtDuty", -1}, {"txtUp", -1}, {"txtDown", -1}, {"txtVoltage", -1},
            {"txtR", 0}, {"txtR", 1}, {"txtR", 2}, {"txtL", 0}, {"txtL", 1}, {"txtC", 0}, {"txtC", 1},
            {"txtConfigTrans", 0}, {"txtConfigTrans", 1}, {"txtConfigTrans", 2}};
        return boxes;
    }

    void typeSomewhere(frmConfig& form) {
        const auto& [name, index] = pickOf(numericBoxes());
        // Boxes that the current circuit hides or disables are skipped, so this action can do
        // nothing at all.
        if (auto* box = find<platform::TextBox>(form, name, index); usable(box)) enter(*box, numericText());
    }

    void actOnForm(frmConfig& form) {
        // Sixteen equally likely cases. Typing into a box takes 3 of them; the lists, the part
        // filter, simulation starts and fillIn each take 2; every other case takes 1.
        switch (pickInt(16)) {
            case 0: case 1: case 2: typeSomewhere(form); break;
            case 3: {
                static const std::vector<std::pair<std::string, int>> options = {
                    {"optSelectIc", 0}, {"optSelectIc", 1}, {"optSelectCircuit", 0}, {"optSelectCircuit", 1},
                    {"optConfigTrans", 0}, {"optConfigTrans", 1}, {"optConfigTrans", 2}};
                const auto& [name, index] = pickOf(options);
                // An option button is clicked only when it is visible and enabled, which is the
                // only way a user could reach it.
                if (auto* opt = find<platform::OptionButton>(form, name, index); usable(opt)) t::click(*opt);
                break;
            }
            case 4: case 5: {
                static const std::vector<std::pair<std::string, int>> lists = {
                    {"cboSelectIcPrimary", 0}, {"cboSelectIcPrimary", 1}, {"cboSelectIc", 0},
                    {"cboSelectIc", 1}, {"cboMaterial", -1}};
                const auto& [name, index] = pickOf(lists);
                auto* list = find<platform::ComboBox>(form, name, index);
                // A list is picked from only when it has entries, because pickInt(0) would be
                // outside its precondition.
                if (usable(list) && list->ListCount() > 0) t::pick(*list, pickInt(list->ListCount()));
                break;
            }
            case 6: case 7: {
                // Chooses the first or the second part box at random.
                auto* box = find<platform::TextBox>(form, "txtFilter", pickInt(2));
                if (!usable(box)) break;
                enter(*box, partNumber());
                // Enter (ASCII 13) submits the part number. The visibility check covers keys typed
                // before it that may have hidden the box.
                if (box->Visible()) t::pressKey(*box, 13);
                break;
            }
            case 8:
                if (auto* point = find<platform::CheckBox>(form, "chkMeasure", pickInt(2)); usable(point))
                    t::click(*point);
                break;
            case 9:
                // Half the time the Reset button is pressed; otherwise the logo is double-clicked,
                // each only if the user could reach it.
                if (chance(0.5)) {
                    if (auto* reset = find<platform::CommandButton>(form, "cmdReset"); usable(reset)) t::click(*reset);
                } else if (auto* logo = find<platform::PictureBox>(form, "picLogo"); usable(logo)) {
                    t::dblClick(*logo);
                }
                break;
            case 10: case 11: startSimulation(form); break;
            case 12: case 13: fillIn(form); break;
            case 14: {
                static const std::vector<std::string> items = {"mnuViewCurrent", "mnuViewOld", "mnuSimFilconf",
                                                               "mnuWindowClose", "mnuOptConf", "mnuHelpAbout"};
                platform::MenuItem* item = apptest::menuByName(form, pickOf(items));
                // Menu entries are clicked only when enabled and visible, the same rule a user's
                // mouse obeys.
                if (item && item->Enabled() && item->Visible()) t::click(*item);
                break;
            }
            case 15:
                // A stray key in a box (Escape, Backspace, Enter), or the form closed by its close box.
                if (chance(0.8)) {
                    const auto& [name, index] = pickOf(numericBoxes());
                    if (auto* box = find<platform::TextBox>(form, name, index); usable(box))
                        t::pressKey(*box, pickOf(std::vector<int>{27, 8, 13}));
                } else {
                    t::close(form);
                }
                break;
        }
    }

    // Now and then the user does it right: the logo's sample settings and catalogue parts that the
    // boxes accept, tried until one is taken.
    void fillIn(frmConfig& form) {
        // The logo's double-click is skipped when the logo is hidden or disabled, in which case
        // the part boxes keep whatever they held.
        if (auto* logo = find<platform::PictureBox>(form, "picLogo"); usable(logo)) t::dblClick(*logo);
        for (int i = 0; i < 2; ++i) {
            auto* box = find<platform::TextBox>(form, "txtFilter", i);
            // Each box gets up to 12 tries and stops at the first part that produces no new
            // message box, which is taken as the box accepting it. A hidden box gets no tries at
            // all.
            for (int tries = 0; tries < 12 && usable(box); ++tries) {
                const std::size_t boxes = t::messageBoxes().size();
                // Indexes the catalogue from 0 to FilterCount - 1, so the catalogue must hold at
                // least one record.
                const auto& record = mdlPublic::FilterIndex[pickInt(mdlPublic::FilterCount)];
                t::type(*box, record.GlobalPartNum);
                t::pressKey(*box, 13);
                if (t::messageBoxes().size() == boxes) break;
            }
        }
        // ... and then changes one more value.
        if (chance(0.6)) typeSomewhere(form);
    }

    std::string partNumber() {
        std::string number;
        // One in six returns empty and one in six returns a malformed or padded number; both
        // return straight away. The other four in six take a catalogue record.
        switch (pickInt(6)) {
            case 0: return "";
            case 1:
                return pickOf(std::vector<std::string>{"XYZ123", "KSV", "ksv9999z999", "12345", "QTA18C10", "R(", "JX",
                                                       " KSV1005A101", "KSV1005A101 ", "\uff2b\uff33\uff36",
                                                       "KSV1005A101 (100 ohm, 300 mA)"});
            default: {
                const auto& record = mdlPublic::FilterIndex[pickInt(mdlPublic::FilterCount)];
                // The previous part number is used 30% of the time, but only when the record has
                // one; otherwise the global number is used.
                number = chance(0.7) || record.PrevPartNum.empty() ? record.GlobalPartNum : record.PrevPartNum;
            }
        }
        const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
        // Only catalogue numbers reach this point, and 20% of them are lowercased to test that
        // matching ignores case.
        if (chance(0.2)) std::transform(number.begin(), number.end(), number.begin(), lower);
        return number;
    }

    void startSimulation(frmConfig& form) {
        // Program state is snapshotted before the press so the checks below can compare message,
        // window and run counts against it.
        const int sims = mdlPublic::SimCount;
        const std::size_t boxes = t::messageBoxes().size();
        const std::size_t windows = charts().size();
        platform::MenuItem* start = apptest::menuByName(form, "mnuSimStart");
        // The button is used 70% of the time, and always when the form has no menu entry for
        // starting a run.
        if (chance(0.7) || !start) t::click(*find<platform::CommandButton>(form, "cmdSimulation"));
        else t::click(*start);
        ++started_;
        // Every press either opened a result window or said why not.
        EXPECT_TRUE(t::messageBoxes().size() > boxes || charts().size() > windows)
            << "a simulation start did nothing, action " << action_;
        // One number per start, and a result window only for a numbered run.
        EXPECT_LE(mdlPublic::SimCount, sims + 1) << "action " << action_;
        // A new window means a numbered run took place, so SimCount must have risen by exactly
        // one; a start that failed may leave it unchanged.
        if (charts().size() > windows) {
            EXPECT_EQ(mdlPublic::SimCount, sims + 1) << "action " << action_;
            ++opened_;
        }
    }

    void actOnChart(platform::Form& chart) {
        // Menu paths given as captions with access-key ampersands, each two or three levels deep,
        // so a renamed caption fails the test below.
        static const std::vector<std::vector<std::string>> items = {
            {"&Chart", "Change the &Voltage-Waveform Cycle time"},
            {"&Chart", "&Zoom in", "&Impedance/IL-Frequency..."},
            {"&Chart", "&Zoom in", "&Voltage-Waveform..."},
            {"&Chart", "&Zoom in", "&Spectrum-Frequency..."},
            {"&Chart", "&Copy to Clipboard", "&Impedance/IL-Frequency"},
            {"&Chart", "&Copy to Clipboard", "&Voltage-Waveform"},
            {"&Chart", "&Copy to Clipboard", "&Spectrum-Frequency"},
            {"&Chart", "&Expand/Contract"},
            {"&Simulation", "&See Configuration"},
            {"&View", "&Global Part Number"},
            {"&View", "&Previous Part Number"},
            {"&Window", "&Close all Chart Windows"}};
        // A quarter of the chart actions close the window instead of using it.
        if (chance(0.25)) return t::close(chart);
        // The chart is activated first so that its menus and pop-ups act on this window rather
        // than on the last active one.
        t::activate(chart);
        if (chance(0.2)) {
            // A right click on one of the charts, and a pick from its pop-up menu.
            auto* picture = find<platform::PictureBox>(chart, "picChart", pickInt(3));
            if (!picture) return;
            // A right mouse-up at (20, 20) is what opens the pop-up. The chart's handler may also
            // unload the chart, which the check below catches.
            picture->userMouseUp(platform::PictureBox::RightButton, 0, 20, 20);
            platform::MenuItem* popup = t::lastPopupMenu();
            if (!popup || !chart.isLoaded()) return;
            std::vector<platform::MenuItem*> items;
            for (platform::MenuItem* item : popup->items())
                if (item->Caption() != "-" && item->Enabled() && item->Visible()) items.push_back(item);
            if (!items.empty()) t::click(*pickOf(items));
            return;
        }
        const auto& path = pickOf(items);
        platform::MenuItem* item = nullptr;
        // findMenuItem takes a fixed list of captions, so the two-level and three-level paths are
        // passed separately.
        if (path.size() == 2) item = findMenuItem(chart, {path[0], path[1]});
        else item = findMenuItem(chart, {path[0], path[1], path[2]});
        if (!item) {
            // A menu path that cannot be found is counted as a failure, but the session goes on
            // with the next action.
            ADD_FAILURE() << "no menu item " << path.back();
            return;
        }
        if (item->Enabled() && item->Visible()) t::click(*item);
    }

    void act() {
        std::vector<platform::Form*> open = charts();
        frmConfig* form = platform::loadedForm<frmConfig>();
        // One roll decides the action. Roll 0, or having no configuration form, opens File > New
        // Simulation; rolls 1 to 5 act on a chart when one is open; every other roll acts on the
        // form.
        const int roll = pickInt(20);
        if (!form || roll == 0) {
            // File > New Simulation from the main window: the start dialog picks the circuit type.
            platform::MenuItem* item = findMenuItem(form ? static_cast<platform::Form&>(*form) : frmMain::instance(),
                                                {"&File", "&New Simulation"});
            // Without the menu entry the session could never restart, so ASSERT stops this helper
            // here.
            ASSERT_NE(item, nullptr);
            t::click(*item);
            return;
        }
        if (!open.empty() && roll < 6) return actOnChart(*open[pickInt(static_cast<int>(open.size()))]);
        actOnForm(*form);
    }

    // ---- The differential pair ---------------------------------------------------------------

    void actOnDiffForm(frmConfig2& form) {
        // Fourteen cases. Typing takes 3 of them; the lists, the part box and simulation starts
        // take 2 each; every other case takes 1.
        switch (pickInt(14)) {
            case 0: case 1: case 2: {
                // Builds the 15 candidate boxes each time: clock and skew, four level and edge
                // boxes for each of the two lines, and five transmission boxes.
                std::vector<platform::TextBox*> boxes = {&apptest::control<platform::TextBox>(form, "txtClockFreq"), &apptest::control<platform::TextBox>(form, "txtScue")};
                for (int i = 0; i < 2; ++i)
                    for (const char* name : {"txtVolHigh", "txtVolLow", "txtRiseTime", "txtFallTime"})
                        boxes.push_back(&apptest::control<platform::TextBox>(form, name, i));
                for (int i = 0; i < 5; ++i) boxes.push_back(&apptest::control<platform::TextBox>(form, "txtConfigTrans", i));
                platform::TextBox* box = pickOf(boxes);
                if (!usable(box)) break;
                enter(*box, numericText());
                // After typing, Enter is pressed 40% of the time, and only while the box is still
                // visible.
                if (chance(0.4) && box->Visible()) t::pressKey(*box, 13);
                break;
            }
            case 3:
                // Chooses one of four transmission options, clicked only when the user could reach
                // it.
                if (auto& opt = apptest::control<platform::OptionButton>(form, "optConfigTrans", pickInt(4)); usable(&opt)) t::click(opt);
                break;
            case 4: case 5: {
                platform::ComboBox* list = pickOf(std::vector<platform::ComboBox*>{&apptest::control<platform::ComboBox>(form, "cboDcc"), &apptest::control<platform::ComboBox>(form, "cboDccClock"), &apptest::control<platform::ComboBox>(form, "cboMaterial")});
                if (usable(list) && list->ListCount() > 0) t::pick(*list, pickInt(list->ListCount()));
                break;
            }
            case 6: case 7: {
                auto& box = apptest::control<platform::TextBox>(form, "txtFilter", 0);
                if (!usable(&box)) break;
                // Half of the entries are choke numbers taken from the catalogue; the rest come
                // from the general part-number mix.
                enter(box, chance(0.5) ? chokeNumber() : partNumber());
                if (box.Visible()) t::pressKey(box, 13);
                break;
            }
            case 8:
                if (auto* b = pickOf(std::vector<platform::CommandButton*>{&apptest::control<platform::CommandButton>(form, "cmdReset"), &apptest::control<platform::CommandButton>(form, "cmdWave"), &apptest::control<platform::CommandButton>(form, "cmdFigure")}); usable(b))
                    t::click(*b);
                break;
            case 9: case 10: startDiffSimulation(form); break;
            case 11: {
                static const std::vector<std::string> items = {"mnuViewCurrent", "mnuViewOld", "mnuSimFilconf",
                                                               "mnuWindowClose", "mnuOptConf", "mnuHelpAbout"};
                platform::MenuItem* item = apptest::menuByName(form, pickOf(items));
                if (item && item->Enabled() && item->Visible()) t::click(*item);
                break;
            }
            case 12: {
                // Now and then a choke the box takes, after a reset to the interface's values.
                if (usable(&apptest::control<platform::CommandButton>(form, "cmdReset")) && chance(0.5)) t::click(apptest::control<platform::CommandButton>(form, "cmdReset"));
                // The part box is checked after the reset, because the reset may change whether
                // the box is shown.
                if (!usable(&apptest::control<platform::TextBox>(form, "txtFilter", 0))) break;
                t::type(apptest::control<platform::TextBox>(form, "txtFilter", 0), chokeNumber());
                t::pressKey(apptest::control<platform::TextBox>(form, "txtFilter", 0), 13);
                break;
            }
            case 13:
                // 90% of the time a stray Escape, Backspace or Enter goes to the clock box;
                // otherwise the form is closed.
                if (chance(0.9)) {
                    if (usable(&apptest::control<platform::TextBox>(form, "txtClockFreq"))) t::pressKey(apptest::control<platform::TextBox>(form, "txtClockFreq"), pickOf(std::vector<int>{27, 8, 13}));
                } else {
                    t::close(form);
                }
                break;
        }
    }

    std::string chokeNumber() {
        // Collects the catalogue records whose PartType is 3 by scanning all FilterCount entries
        // on every call.
        std::vector<const mdlPublic::FilterIndexRecord*> chokes;
        for (int i = 0; i < mdlPublic::FilterCount; ++i)
            if (mdlPublic::FilterIndex[i].PartType == 3) chokes.push_back(&mdlPublic::FilterIndex[i]);
        // With no such record a fixed string is returned, so the caller still types something.
        if (chokes.empty()) return "WQ";
        return pickOf(chokes)->GlobalPartNum;
    }

    void startDiffSimulation(frmConfig2& form) {
        const int sims = mdlPublic::SimCount;
        const std::size_t boxes = t::messageBoxes().size();
        const std::size_t windows = charts("frmChart2").size();
        // The button is used 70% of the time; otherwise the start menu item is clicked through the
        // form's own member pointer.
        if (chance(0.7)) t::click(apptest::control<platform::CommandButton>(form, "cmdSimulation"));
        else t::click(*form.simulation.mnuSimStart);
        ++started_;
        EXPECT_TRUE(t::messageBoxes().size() > boxes || charts("frmChart2").size() > windows)
            << "a simulation start did nothing, action " << action_;
        EXPECT_LE(mdlPublic::SimCount, sims + 1) << "action " << action_;
        // Unlike the single-ended start, a new window here counts as opened without requiring
        // SimCount to have risen by exactly one.
        if (charts("frmChart2").size() > windows) ++opened_;
    }

    void actOnDiffChart(frmChart2& chart) {
        // These menu entries are looked up by control name, including control-array elements
        // written with their index, not by caption.
        static const std::vector<std::string> items = {
            "mnuChartScaleupIndex(0)", "mnuChartScaleupIndex(1)", "mnuChartScaleupIndex(2)", "mnuChartScaleupIndex(3)",
            "mnuChartScaleupIndex(4)", "mnuChartClipboardIndex(0)", "mnuChartClipboardIndex(4)", "mnuChartRange",
            "mnuSimConfReview", "mnuViewCurrent", "mnuViewOld", "mnuWindowClose", "mnuSimFilconf"};
        if (chance(0.2)) return t::close(chart);
        t::activate(chart);
        // 15% of the remaining chart actions press the frequency-chart switch and nothing else.
        if (chance(0.15)) return t::click(chart.freqChartSwitch());
        if (chance(0.2)) {
            // Chooses one of five chart pictures; chartPicture returns a reference, so there is no
            // null check here.
            auto& picture = chart.chartPicture(pickInt(5));
            picture.userMouseUp(platform::PictureBox::RightButton, 0, 20, 20);
            platform::MenuItem* popup = t::lastPopupMenu();
            if (!popup || !chart.isLoaded()) return;
            std::vector<platform::MenuItem*> entries;
            for (platform::MenuItem* item : popup->items())
                if (item->Caption() != "-" && item->Enabled() && item->Visible()) entries.push_back(item);
            if (!entries.empty()) t::click(*pickOf(entries));
            return;
        }
        platform::MenuItem* item = apptest::menuByName(chart, pickOf(items));
        // ASSERT in a helper returns only from the helper; the failure is recorded and the session
        // loop goes on.
        ASSERT_NE(item, nullptr);
        if (item->Enabled() && item->Visible()) t::click(*item);
    }

    void actDiff() {
        std::vector<platform::Form*> open = charts("frmChart2");
        frmConfig2* form = platform::loadedForm<frmConfig2>();
        const int roll = pickInt(20);
        if (!form || roll == 0) {
            // The menu comes from the open form when there is one, and otherwise from the main
            // window.
            platform::Form& window = form ? static_cast<platform::Form&>(*form) : frmMain::instance();
            platform::MenuItem* item = findMenuItem(window, {"&File", "&New Simulation"});
            ASSERT_NE(item, nullptr);
            t::click(*item);
            return;
        }
        if (!open.empty() && roll < 6)
            return actOnDiffChart(*dynamic_cast<frmChart2*>(open[pickInt(static_cast<int>(open.size()))]));
        actOnDiffForm(*form);
    }

    // A fixed seed makes the action sequence repeat from run to run, as long as the program offers
    // the same controls at each step.
    std::mt19937 rng_{20261208};
    int action_ = 0;
    int started_ = 0;
    int opened_ = 0;
};

TEST_F(UserSession, RandomActionsKeepTheProgramRunningAndReportBadInput) {
    // While Main runs, the start dialog always chooses type 0 and OK, so the session begins on the
    // single-ended configuration form. Other dialogs get the random driver.
    t::setModalDriver([this](platform::Form& f) {
        if (f.Name() == "frmStart") {
            t::click(*find<platform::OptionButton>(f, "optSimType", 0));
            t::click(*find<platform::CommandButton>(f, "cmdOk"));
        } else {
            driveDialog(f);
        }
    });
    mdlPublic::Main();
    // After start-up the random driver takes over, so later start dialogs may choose another type
    // or cancel.
    t::setModalDriver([this](platform::Form& f) { driveDialog(f); });
    ASSERT_NE(platform::loadedForm<frmConfig>(), nullptr);

    session([this] { act(); }, "frmChart");
}

// The same careless user on the differential pair: its form, its runs and its result windows.
TEST_F(UserSession, RandomActionsOnTheDifferentialPairKeepTheProgramRunning) {
    // The start dialog chooses type 3 and confirms with OK 90% of the time. Filter selection,
    // range and print dialogs are closed unseen, and every other dialog goes to driveDialog.
    const auto dialogs = [this](platform::Form& f) {
        if (f.Name() == "frmStart") {
            t::click(*find<platform::OptionButton>(f, "optSimType", 3));
            t::click(*find<platform::CommandButton>(f, chance(0.9) ? "cmdOk" : "cmdCancel"));
        } else if (f.Name() == "frmSelectFil" || f.Name() == "frmConfigRange2" || f.Name() == "frmConfigPrint") {
            if (f.isLoaded()) t::close(f);
        } else {
            driveDialog(f);
        }
    };
    // During start-up the start dialog always confirms, so frmConfig2 is loaded before the session
    // begins. The driver captures dialogs by reference, and that local outlives Main.
    t::setModalDriver([&](platform::Form& f) {
        if (f.Name() != "frmStart") return dialogs(f);
        t::click(*find<platform::OptionButton>(f, "optSimType", 3));
        t::click(*find<platform::CommandButton>(f, "cmdOk"));
    });
    mdlPublic::Main();
    t::setModalDriver(dialogs);
    ASSERT_NE(platform::loadedForm<frmConfig2>(), nullptr);

    session([this] { actDiff(); }, "frmChart2");
}

// After the start dialog's OK, or File > New Simulation and OK, the program takes the user's actions
// as after a direct start, for every filter circuit: the logo's double-click fills the defaults, a
// right-click on each chart opens the pop-up, an arrow key moves within an option group, a window the
// user clicks into brings its menus, and Select Filter is greyed once the configuration form is closed.
TEST_F(UserSession, AfterTheStartDialogTheUsersActionsCount) {
    // The second part for each circuit type; the entry for type 0 is never used because only types
    // 1 and 2 fill the second box.
    const char* secondPart[] = {"", "JX15C101", "QTA18C220"};
    for (int type = 0; type < 3; ++type)
        for (const bool fileNew : {false, true}) {
            SCOPED_TRACE("circuit type " + std::to_string(type) + (fileNew ? " by File > New Simulation" : ""));
            // Forms, shared settings and recorded message boxes are cleared so that each of the
            // six combinations starts from a fresh program.
            t::discardAllForms();
            apptest::resetShared();
            t::clearMessageBoxes();
            // With fileNew the program starts on the next type and File > New must switch to the
            // wanted one; for type 2 it starts as 0 and then chooses 2.
            platform::Form* form = &startProgram(fileNew ? (type + 1) % 3 : type);
            if (fileNew) {
                t::setModalDriver([type](platform::Form& start) {
                    t::click(*find<platform::OptionButton>(start, "optSimType", type));
                    t::click(*find<platform::CommandButton>(start, "cmdOk"));
                });
                t::click(apptest::menuItem(*form, {"&File", "&New Simulation"}));
                // The driver is cleared after the menu click, so later modals in this iteration
                // get no scripted answer.
                t::setModalDriver({});
                form = platform::loadedForm<frmConfig>();
                ASSERT_NE(form, nullptr);
            }
            QCoreApplication::processEvents();  // the loop the user's next action comes from

            t::mouseDblClick(*find<platform::PictureBox>(*form, "picLogo"), 5, 5);
            // The logo's double-click must fill the second IC list with its default value.
            EXPECT_EQ(find<platform::ComboBox>(*form, "cboSelectIc", 1)->Text(), "74HC04");
            apptest::typeEnter(*find<platform::TextBox>(*form, "txtFilter", 0), "KSV1608S601");
            if (type > 0) apptest::typeEnter(*find<platform::TextBox>(*form, "txtFilter", 1), secondPart[type]);
            t::click(*find<platform::CommandButton>(*form, "cmdSimulation"));
            // Exactly one result window is expected; on failure the recorded messages are printed
            // to show why the run did not start.
            ASSERT_EQ(charts().size(), 1u) << ::testing::PrintToString(apptest::messages());
            auto& chart = dynamic_cast<ResultWindow&>(*charts()[0]);
            for (int i = 0; i < 3; ++i) {
                // ChartPicIndex is reset to -1 before each right click, so each chart must set its
                // own index for the check to pass.
                mdlPublic::ChartPicIndex = -1;
                t::mouseClick(chart.chartPicture(i), 10, 10, t::Button::Right);
                EXPECT_EQ(mdlPublic::ChartPicIndex, i) << "no pop-up on chart " << i;
            }

            auto& lineModes = *find<platform::OptionButton>(*form, "optConfigTrans", 0);
            t::click(lineModes);
            // The Down arrow from option 0 must select option 1 within the same group.
            t::sendKey(lineModes, t::Key::Down);
            EXPECT_TRUE(find<platform::OptionButton>(*form, "optConfigTrans", 1)->Value());
            t::activate(chart);
            // After the chart had focus, clicking the form's title bar must make the form active
            // and bring its menus onto the main window's bar.
            t::clickTitleBar(*form);
            EXPECT_EQ(platform::ActiveForm(), form);
            EXPECT_EQ(t::menuBarCaptions(frmMain::instance()).size(), form->menus().size());
            EXPECT_TRUE(apptest::menuByName(*form, "mnuWindowClose")->Enabled()) << "Close all, with a result open";

            // Closing the configuration form must leave the chart active and grey out Select
            // Filter on it.
            t::close(*form);
            EXPECT_EQ(platform::ActiveForm(), &chart);
            EXPECT_FALSE(apptest::menuByName(chart, "mnuSimFilconf")->Enabled());
            // The streamed text is evaluated only when the check fails, so front() is called only
            // when messages exist.
            EXPECT_TRUE(apptest::messages().empty()) << apptest::messages().front();
        }
}

// Tab to a button, then Enter (or Space) presses it once, as a click would, whatever the default
// button; from an option or a text box Enter is the dialog's OK, and the keypad's Enter is Enter. The
// default marking shows the button Enter presses, and no other. What the user sees after: the runs,
// a page printed or not, the form with its part, circuit type and end time kept, the windows left open.
TEST_F(UserSession, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    // Each menu opens by its access key and stays open, the bar's, through the activation its
    // opening may bring: right after the window opened and after a dialog closed.
    const auto menusStayOpen = [](platform::Form& window, const char* when) {
        // Each visible menu is opened by Alt and its access key, with the window activated before
        // and after, and must still be open afterwards.
        for (platform::MenuItem* menu : window.menus()) {
            const std::string caption = menu->Caption();
            if (!menu->Visible()) continue;
            t::activate(window);
            // The access key is the character after '&'; "&Chart" gives 'C'. A caption without '&'
            // makes find return npos, and npos + 1 wraps to 0, giving the first character.
            t::pressAltKey(window, caption[caption.find('&') + 1]);
            t::activate(window);
            EXPECT_EQ(t::openMenu(window), caption) << window.Name() << " " << when;
            t::closeMenus();
        }
    };
    auto& form = dynamic_cast<frmConfig&>(startProgram(0));
    menusStayOpen(form, "opened");
    auto& part = *find<platform::TextBox>(form, "txtFilter", 0);
    t::dblClick(*find<platform::PictureBox>(form, "picLogo"));
    apptest::typeEnter(part, "KSV1608S601");
    t::click(*find<platform::CommandButton>(form, "cmdSimulation"));
    // at(0) throws if the run opened no window, which fails the test instead of dereferencing a
    // null pointer.
    auto* chart = dynamic_cast<ResultWindow*>(charts().at(0));
    menusStayOpen(*chart, "opened");
    int printed = 0;
    // Printing goes to a PDF file, and each written file increments printed, so a row can tell
    // whether its key printed a page.
    platform::Printer.setPdfOutput(apptest::outputFile("keys_print.pdf"));
    platform::Printer.setPdfWrittenHandler([&](const std::string&) { ++printed; });
    // The dialogs whose visibility is recorded after each key and which are unloaded after every
    // row.
    const auto dialogs = {"frmStart", "frmConfigPrint", "frmConfigRange", "frmWideChart", "frmSelectFil",
                          "frmTransFigure"};
    // Snapshots the visible effects of a key: run count, pages printed, the concatenated names of
    // visible dialogs, and the part text joined with the stored circuit type and end time.
    const auto seen = [&] {
        std::string open;
        for (const char* name : dialogs)
            if (platform::Form* f = platform::Forms().byName(name); f && f->Visible()) open += name;
        // If the configuration form was replaced, the fixed text "another form" stands in for the
        // part, so the comparison fails.
        const std::string kept = platform::loadedForm<frmConfig>() == &form ? part.Text() : "another form";
        return std::tuple(mdlPublic::SimCount, printed, open, kept + mdlPublic::GetAppSetting("SimType") +
                                                                std::to_string(mdlPublic::SimConfigs[0].TimeMax));
    };
    // One key press to check: how the dialog is opened, the control focused by Tab, the key sent,
    // and the expected runs, pages and open window.
    struct Row {
        platform::MenuItem* open;  // none: the key goes to the form
        const char *window, *control;
        t::Key key;
        int runs, printed;
        std::string left;  // the window left open
        int index = -1;
        const char* back = nullptr;    // the text box Tab goes on to before the key
        const char* marked = nullptr;  // the buttons showing the default marking then
    };
    const t::Key enter = t::Key::Enter, space = t::Key::Space, keypad = t::Key::KeypadEnter;
    // For example, the print dialog with option 0 focused and Enter pressed prints one page,
    // because Enter from an option acts as OK. The last row tabs past Cancel on to the comment
    // box, and Enter there still prints as OK.
    const Row rows[] = {{apptest::menuByName(*chart, "mnuFilePrint"), "frmConfigPrint", "cmdCancel", enter, 0, 0, ""},
                        {apptest::menuByName(*chart, "mnuFilePrint"), "frmConfigPrint", "optConfigPrint", enter, 0, 1, "", 0},
                        {apptest::menuByName(*chart, "mnuChartRange"), "frmConfigRange", "cmdCancel", enter, 0, 0, ""},
                        {apptest::menuByName(*chart, "mnuChartScaleupIndex(1)"), "frmWideChart", "cmdOk", enter, 0, 0, ""},
                        {apptest::menuByName(*chart, "mnuChartScaleupIndex(1)"), "frmWideChart", "cmdOk", space, 0, 0, ""},
                        {nullptr, "frmConfig", "cmdFigure", enter, 0, 0, "frmTransFigure"},
                        {nullptr, "frmConfig", "cmdSelect", enter, 0, 0, "frmSelectFil"},
                        {apptest::menuByName(form, "mnuSimFilconf"), "frmSelectFil", "cmdSimulation", enter, 1, 0, ""},
                        {nullptr, "frmConfig", "cmdSimulation", enter, 1, 0, ""},
                        {apptest::menuByName(form, "mnuFileNew"), "frmStart", "cmdCancel", enter, 0, 0, ""},
                        {apptest::menuByName(*chart, "mnuFilePrint"), "frmConfigPrint", "optConfigPrint", keypad, 0, 1, "", 0},
                        {apptest::menuByName(*chart, "mnuChartRange"), "frmConfigRange", "cmdCancel", keypad, 0, 0, "", -1,
                         nullptr, "cmdCancel"},
                        {apptest::menuByName(*chart, "mnuFilePrint"), "frmConfigPrint", "cmdCancel", enter, 0, 1, "", -1,
                         "txtComment", "cmdOk"}};
    for (const Row& row : rows) {
        // printed is reset per row, so the expected page count refers to this row's key alone.
        printed = 0;
        const auto before = seen();
        const auto press = [&](platform::Form& f) {
            platform::Control& target = *t::controlByName(f, row.control, row.index);
            // A changed range shows if it is stored.
            if (auto* end = find<platform::TextBox>(f, "txtTo", 1)) t::type(*end, "50");
            EXPECT_TRUE(t::tabTo(target)) << row.control;
            // With a back control, the key goes to that box after Tab has passed through the
            // target button.
            platform::Control& at = row.back ? *t::controlByName(f, row.back) : target;
            EXPECT_TRUE(!row.back || t::tabTo(at)) << row.back;
            // The marking is checked only for rows that name the expected buttons.
            EXPECT_TRUE(!row.marked || markedButtons(f) == row.marked) << markedButtons(f) << " marked at " << row.control;
            std::string shot = std::string("keys_") + row.window + "_" + row.control;
            if (row.back) shot += std::string("_") + row.back;
            if (row.key == keypad) shot += "_keypad";
            // A screenshot is saved before the key, named after the window, the control, the back
            // box and the keypad flag.
            apptest::grab(f, shot);
            t::sendKey(at, row.key);
        };
        // Only the row's own dialog is driven; any other modal it brings up gets no scripted
        // answer.
        t::setModalDriver([&](platform::Form& f) { if (f.Name() == row.window) press(f); });
        // Rows with a menu item open the dialog through it. Rows without one send the key to the
        // configuration form directly.
        if (row.open) {
            t::click(*row.open);
        } else {
            form.setWindowState(platform::StateNormal);  // a run minimized it
            t::activate(form);
            press(form);
        }
        // After the key, the run count must have risen by the row's runs, the pages must match,
        // only the named window may remain and the form's values must be unchanged.
        EXPECT_EQ(seen(), std::tuple(std::get<0>(before) + row.runs, row.printed, row.left, std::get<3>(before)))
            << row.window << " " << row.control;
        // Dialogs left open are unloaded so that they do not appear in the next row's snapshot.
        for (const char* name : dialogs)
            if (platform::Form* f = platform::Forms().byName(name)) platform::Unload(*f);
        // The window whose menu opened the dialog must still open every menu by its access key
        // after the dialog has closed.
        if (row.open) menusStayOpen(row.open->form(), row.window);
    }
    // The printer is restored to normal output with no handler, so later tests do not write PDFs
    // or reference this test's counter.
    platform::Printer.setPdfOutput("");
    platform::Printer.setPdfWrittenHandler({});
}

}  // namespace
