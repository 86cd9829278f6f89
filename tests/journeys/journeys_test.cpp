// A user's first minutes, by real input under a window manager: what the headless tests cannot
// see (modal loops, window activation, menus the window manager hands the keyboard to). Every step
// waits for what the user would see, with a time limit, never for a fixed time; a step that does
// not see it fails the journey by the step's name and leaves a screenshot, the journal and the
// program's output under test-output/journeys/.
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "tools/journey/desktop.h"

namespace journey {
namespace {

namespace fs = std::filesystem;

// How long a step waits for what it expects: long enough for a loaded machine and a sanitizer build.
constexpr auto kPatience = std::chrono::seconds(30);

bool hasWindow(const Screen& s, const std::string& name) { return s.window(name) != nullptr; }

bool inState(const Screen& s, const std::string& name, int state) {
    const Window* window = s.window(name);
    return window && window->state == state;
}

bool has(const std::vector<std::string>& atoms, const std::string& name) {
    return std::find(atoms.begin(), atoms.end(), name) != atoms.end();
}

// The title of a message box from its journal line: "message", the title, the text.
std::string titleOf(const std::string& message) {
    const size_t from = message.find('\t') + 1;
    return message.substr(from, message.find('\t', from) - from);
}

// What is wrong with the hints of the dialog `what` titled `title` and of the main window, each fault
// by window and property; empty when nothing is.
std::string dialogHintsWrong(const std::vector<TopWindow>& windows, const std::string& what, const std::string& title) {
    const auto dialog = std::find_if(windows.rbegin(), windows.rend(), [&](const TopWindow& w) { return w.title == title; });
    if (windows.size() < 2 || dialog == windows.rend() || &*dialog == &windows.front())
        return what + " \"" + title + "\": no such window besides the main window";
    const TopWindow& main = windows.front();
    std::string wrong;
    if (has(main.states, "_NET_WM_STATE_SKIP_TASKBAR")) wrong += "\n  the main window: _NET_WM_STATE has _NET_WM_STATE_SKIP_TASKBAR";
    const std::string named = "\n  " + what + " \"" + title + "\": ";
    if (dialog->transientFor != main.id)
        wrong += named + "WM_TRANSIENT_FOR is " + std::to_string(dialog->transientFor) + ", not the main window " +
                 std::to_string(main.id);
    if (!has(dialog->types, "_NET_WM_WINDOW_TYPE_DIALOG")) wrong += named + "_NET_WM_WINDOW_TYPE lacks _NET_WM_WINDOW_TYPE_DIALOG";
    if (!has(dialog->states, "_NET_WM_STATE_SKIP_TASKBAR")) wrong += named + "_NET_WM_STATE lacks _NET_WM_STATE_SKIP_TASKBAR";
    return wrong;
}

// The menu before Chart in a result window's bar (Right would open Chart's first submenu).
constexpr const char* kBeforeChart = "Simulation";

class Journeys : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/journey-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        try {
            desktop_ = std::make_unique<Desktop>(std::string(getenv("QUENLIS_OUT_DIR")) + "/vandore", folder);
        } catch (const std::exception& e) {
            fs::remove_all(folder);
            FAIL() << e.what();
        }
    }

    void TearDown() override {
        if (desktop_ && HasFailure()) {
            std::error_code ignored;
            for (const auto& [from, ending] : {std::pair{desktop_->journal(), ".journal"}, {desktop_->log(), ".log"}})
                fs::copy_file(from, outFolder() / (testName() + ending), fs::copy_options::overwrite_existing, ignored);
        }
        desktop_.reset();
    }

    // Names what follows, for a failure's message and screenshot.
    void step(const std::string& name) { step_ = name; }

    // Waits until `seen` holds of the screen; on time-out says what was awaited and saves a picture.
    bool see(const std::string& what, const std::function<bool(const Screen&)>& seen) {
        const auto until = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            if (seen(desktop_->update())) return true;
            if (!desktop_->programRunning()) return failed(what + " (the program ended)");
            if (std::chrono::steady_clock::now() > until) return failed(what);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const Screen& screen() const { return desktop_->screen(); }
    size_t mark() const { return screen().events.size(); }
    void key(const std::string& keys) { desktop_->key(keys); }
    void type(const std::string& text) { desktop_->type(text); }
    void click(const Rect& r, int button = 1) { desktop_->click(r, button); }
    void doubleClick(const Rect& r) { desktop_->doubleClick(r.midX(), r.midY()); }

    // A menu of the active window's bar opened by Alt+letter, and the item by its access key (0: the
    // menu stays open).
    bool menuItem(char menuKey, const std::string& menu, char itemKey) {
        const size_t m = mark();
        key(std::string("alt+") + menuKey);
        if (!see("the " + menu + " menu open",
                 [&](const Screen& s) { return !s.eventsSince(m, "menu\t" + menu + "\t").empty(); }))
            return false;
        if (itemKey) key(std::string(1, itemKey));
        return true;
    }

    // The common start of the filter journeys: the start dialog's OK, the logo's defaults, a part by
    // number, Alt+S S; true once the first result window is active.
    bool firstFilterRun(const std::string& part) {
        step("the start dialog");
        if (!seeActive("the start dialog active", "frmStart")) return false;
        if (!toldAsDialog("the start dialog", screen().activeCaption)) return false;
        step("the start dialog's OK");
        key("Return");
        if (!see("the filter form active",
                 [](const Screen& s) { return s.active == "frmConfig" && s.control("picLogo"); }))
            return false;
        step("the logo's double-click fills the defaults");
        doubleClick(screen().control("picLogo")->at);
        if (!see("the receiver IC 74HC04", [](const Screen& s) {
                const Control* ic = s.control("cboSelectIc", 1);
                return ic && ic->value == "74HC04";
            }))
            return false;
        step("a part by number");
        click(screen().control("txtFilter", 0)->at);
        type(part);
        key("Return");
        if (!see("the part in its box", [&](const Screen& s) {
                const Control* box = s.control("txtFilter", 0);
                return box && box->value.rfind(part, 0) == 0;  // the number, then what the part is
            }))
            return false;
        step("Alt+S S runs the simulation");
        if (!menuItem('s', "Simulation", 's')) return false;
        return seeActive("a result window active", "frmChart");
    }

    // File > Exit: the program ends with status 0.
    bool quit() {
        step("File > Exit");
        if (!menuItem('f', "File", 'x')) return false;
        const auto status = desktop_->waitForExit(30000);
        if (!status) return failed("the program end");
        EXPECT_EQ(*status, 0) << "the program's exit status";
        return *status == 0;
    }

    // Alt+C opens the Chart menu and it stays open: Left goes on to the menu before it in the bar.
    bool chartMenuStaysOpen() {
        const size_t m = mark();
        key("alt+c");
        if (!see("the Chart menu open", [&](const Screen& s) { return !s.eventsSince(m, "menu\tChart\t").empty(); }))
            return false;
        key("Left");
        if (!see(std::string("Left going on to the ") + kBeforeChart + " menu", [&](const Screen& s) {
                return !s.eventsSince(m, std::string("menu\t") + kBeforeChart + "\t").empty();
            }))
            return false;
        key("Escape");
        key("Escape");
        return see("the menus closed", [&](const Screen& s) {
            return !s.eventsSince(m, std::string("menu-closed\t") + kBeforeChart).empty();
        });
    }

    // A right-click on a chart of the active result window opens its pop-up menu.
    bool popupOn(int chart) {
        const size_t m = mark();
        click(screen().control("picChart", chart)->at, 3);
        return see("the chart's pop-up menu", [&](const Screen& s) {
            for (const std::string& menu : s.eventsSince(m, "menu\t"))
                if (menu.find("Zoom in...") != std::string::npos) return true;
            return false;
        });
    }

    // Waits until the keyboard goes to the window of form `name`.
    bool seeActive(const std::string& what, const std::string& name) {
        return see(what, [&](const Screen& s) { return s.active == name; });
    }

    // What the window manager is told, read from the X server: the newest window titled `title` stands
    // above the main window (the oldest) as a dialog with no taskbar button of its own; the main
    // window keeps its button.
    bool toldAsDialog(const std::string& what, const std::string& title) {
        std::string wrong;
        if (see(what + " told to the window manager as a dialog of the main window", [&](const Screen&) {
                return (wrong = dialogHintsWrong(desktop_->topWindows(), what, title)).empty();
            }))
            return true;
        ADD_FAILURE() << wrong;
        return false;
    }

    // The title bar of a shown window: the top 20 pixels of its frame.
    Rect titleBar(const std::string& name) const {
        const Rect frame = screen().window(name)->frame;
        return {frame.x, frame.y, frame.w, 20};
    }

    bool activateByTitleBar(const std::string& name) {
        if (!see(name + " shown", [&](const Screen& s) { return s.window(name); })) return false;
        click(titleBar(name));
        return seeActive(name + " active", name);
    }

private:
    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    static fs::path outFolder() {
        const fs::path out = fs::path(getenv("QUENLIS_TEST_OUT")) / "journeys";
        fs::create_directories(out);
        return out;
    }

    bool failed(const std::string& what) {
        const Screen& s = screen();
        std::string recent;
        for (size_t i = s.events.size() > 6 ? s.events.size() - 6 : 0; i < s.events.size(); ++i)
            recent += "\n    " + s.events[i];
        ADD_FAILURE() << "step \"" << step_ << "\": did not see " << what << "\n  active window: " << s.active << " \""
                      << s.activeCaption << "\", focus: " << s.focus << "(" << s.focusIndex
                      << ")\n  last menus and messages:" << recent;
        if (!pictured_) {
            pictured_ = true;
            std::string picture = testName() + "-" + step_;
            for (char& c : picture)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
            desktop_->screenshot((outFolder() / (picture + ".png")).string());
        }
        return false;
    }

    std::unique_ptr<Desktop> desktop_;
    std::string step_ = "start";
    bool pictured_ = false;
};

TEST_F(Journeys, FirstStartWithTheStartDialog) {
    ASSERT_TRUE(firstFilterRun("KSV1608S601"));
    for (int chart = 0; chart < 3; ++chart) {
        step("a right-click on chart " + std::to_string(chart));
        ASSERT_TRUE(popupOn(chart));
        const size_t m = mark();
        key("Escape");
        ASSERT_TRUE(see("the pop-up closed", [&](const Screen& s) { return !s.eventsSince(m, "menu-closed").empty(); }));
    }
    step("Zoom in... from the pop-up");
    ASSERT_TRUE(popupOn(0));
    key("z");
    ASSERT_TRUE(seeActive("the zoom window active", "frmWideChart"));
    step("Escape closes the zoom window");
    key("Escape");
    ASSERT_TRUE(see("the result window active again, the zoom window gone",
                    [](const Screen& s) { return s.active == "frmChart" && !hasWindow(s, "frmWideChart"); }));
    ASSERT_TRUE(quit());
}

TEST_F(Journeys, TheDifferentialPairByFileNewSimulation) {
    step("the start dialog's OK");
    ASSERT_TRUE(seeActive("the start dialog active", "frmStart"));
    key("Return");
    ASSERT_TRUE(seeActive("the filter form active", "frmConfig"));
    step("File > New Simulation");
    ASSERT_TRUE(menuItem('f', "File", 'n'));
    ASSERT_TRUE(seeActive("the start dialog active", "frmStart"));
    step("the differential pair chosen by the arrow keys");
    key("Down Down Down");
    ASSERT_TRUE(see("the differential pair's option set", [](const Screen& s) {
        const Control* option = s.control("optSimType", 3);
        return option && option->value == "checked";
    }));
    key("Return");
    ASSERT_TRUE(see("the differential form active, its choke box focused",
                    [](const Screen& s) { return s.active == "frmConfig2" && s.focus == "txtFilter"; }));
    step("an unknown choke is refused by a message box");
    type("WQ0000");
    const size_t before = mark();
    key("Return");
    ASSERT_TRUE(see("the refusal", [&](const Screen& s) { return !s.eventsSince(before, "message\t").empty(); }));
    ASSERT_TRUE(toldAsDialog("the refusal's message box", titleOf(screen().eventsSince(before, "message\t").front())));
    key("Return");
    ASSERT_TRUE(see("the choke box focused again", [](const Screen& s) { return s.active == "frmConfig2" && s.focus == "txtFilter"; }));
    step("a choke by number");
    key("End shift+Home");
    type("WQ2012S670");
    key("Return");
    step("Alt+S S runs the pair");
    ASSERT_TRUE(menuItem('s', "Simulation", 's'));
    ASSERT_TRUE(seeActive("the pair's result window active", "frmChart2"));
    step("Alt+C right after the result window opened");
    ASSERT_TRUE(chartMenuStaysOpen());
    step("Chart > Expand/Contract, closed by Escape");
    ASSERT_TRUE(menuItem('c', "Chart", 'e'));
    ASSERT_TRUE(seeActive("the range dialog active", "frmConfigRange2"));
    key("Escape");
    ASSERT_TRUE(seeActive("the result window active again", "frmChart2"));
    step("Alt+C right after the range dialog closed");
    ASSERT_TRUE(chartMenuStaysOpen());

    step("the configuration form, minimized by the run, restored by a double-click on its title bar");
    ASSERT_TRUE(activateByTitleBar("frmConfig2"));
    doubleClick(titleBar("frmConfig2"));
    ASSERT_TRUE(see("the form in its own frame", [](const Screen& s) { return inState(s, "frmConfig2", 0); }));
    step("the menu bar follows the window the user activated");
    {
        const size_t m = mark();
        ASSERT_TRUE(menuItem('s', "Simulation", 0));
        ASSERT_TRUE(see("the configuration form's Simulation menu", [&](const Screen& s) {
            return !s.eventsSince(m, "menu\tSimulation\tSelect Filter...|Start Simulation").empty();
        }));
        key("Escape Escape");
    }
    step("the configuration form's Skew box focused");
    ASSERT_TRUE(see("the Skew box in view", [](const Screen& s) { return s.control("txtScue"); }));
    click(screen().control("txtScue")->at);
    ASSERT_TRUE(see("the Skew box focused", [](const Screen& s) { return s.focus == "txtScue"; }));
    step("maximize by the title bar keeps the focused box");
    doubleClick(titleBar("frmConfig2"));
    ASSERT_TRUE(see("the form maximized, Skew still focused", [](const Screen& s) {
        return inState(s, "frmConfig2", 2) && s.corner.w > 0 && s.focus == "txtScue";
    }));
    step("restore by the menu bar's button keeps the focused box");
    click(screen().corner);  // minimize, restore, close: the middle one
    ASSERT_TRUE(see("the form restored, Skew still focused",
                    [](const Screen& s) { return inState(s, "frmConfig2", 0) && s.focus == "txtScue"; }));
    ASSERT_TRUE(quit());
}

TEST_F(Journeys, PrintWithATwoLineComment) {
    ASSERT_TRUE(firstFilterRun("KSV1608S601"));
    step("File > Print...");
    ASSERT_TRUE(menuItem('f', "File", 'p'));
    ASSERT_TRUE(seeActive("the print dialog active", "frmConfigPrint"));
    step("a two-line comment");
    click(screen().control("txtComment")->at);
    type("Bead on the clock line");
    key("ctrl+Return");
    type("second try");
    ASSERT_TRUE(see("both lines in the comment box", [](const Screen& s) {
        const Control* box = s.control("txtComment");
        return box && box->value == "Bead on the clock line\\nsecond try";
    }));
    step("OK prints, a message names the PDF");
    const size_t m = mark();
    click(screen().control("cmdOk")->at);
    ASSERT_TRUE(see("the message that names the PDF",
                    [&](const Screen& s) { return !s.eventsSince(m, "message\t").empty(); }));
    const std::string message = screen().eventsSince(m, "message\t").front();
    ASSERT_TRUE(toldAsDialog("the PDF notice", titleOf(message)));
    const std::string marker = "saved as\\n";
    const size_t at = message.find(marker);
    ASSERT_NE(at, std::string::npos) << message;
    const std::string pdf = message.substr(at + marker.size());
    step("the PDF holds the comment");
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    const std::string text = output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Bead on the clock line"), std::string::npos) << text;
    EXPECT_NE(text.find("second try"), std::string::npos) << text;
    key("Return");  // the message
    ASSERT_TRUE(seeActive("the result window active again", "frmChart"));
    ASSERT_TRUE(quit());
}

TEST_F(Journeys, SelectFilterFromAResultWindow) {
    ASSERT_TRUE(firstFilterRun("KSV1608S601"));
    step("Simulation > Select Filter...");
    ASSERT_TRUE(menuItem('s', "Simulation", 'f'));
    ASSERT_TRUE(seeActive("the part chooser active", "frmSelectFil"));
    step("a part chosen by its classification");
    for (const char* list : {"cboPrimary", "cboSecondary", "cboTertiary", "cboPartNumber"}) {
        ASSERT_TRUE(see(std::string(list) + " in view", [&](const Screen& s) { return s.control(list, 0); }));
        click(screen().control(list, 0)->at);
        key("Down Return");
    }
    ASSERT_TRUE(see("a part number chosen", [](const Screen& s) {
        const Control* part = s.control("cboPartNumber", 0);
        return part && !part->value.empty() && part->value.find("<---") == std::string::npos;
    }));
    step("Start Simulation from the chooser");
    click(screen().control("cmdSimulation")->at);
    ASSERT_TRUE(see("a second result window active", [](const Screen& s) {
        return s.count("frmChart") == 2 && s.active == "frmChart" && s.activeCaption.rfind("Simulation No.02", 0) == 0;
    }));
    ASSERT_TRUE(quit());
}

}  // namespace
}  // namespace journey
