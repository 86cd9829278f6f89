#pragma once
// A user's journey through the built program: a display of its own (Xvfb) with a real window
// manager (openbox), the program started there with fresh settings, driven by real input (xdotool),
// and what it shows read back from the journal it writes (platform/journal.h). Every step waits for
// what the user would see, with a time limit, never for a fixed time; a step that does not see it
// fails the journey by the step's name and leaves a screenshot and the journal under
// test-output/journeys/.

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace journey {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int midX() const { return x + w / 2; }
    int midY() const { return y + h / 2; }
};

struct Window {
    std::string name, caption;
    int state = 0;
    Rect frame;
};

struct Control {
    Rect at;
    std::string value;
};

// What the program shows now, as its journal has told it so far.
struct Screen {
    std::vector<Window> windows;
    std::string active, activeCaption;  // the window the keyboard goes to
    std::map<std::pair<std::string, int>, Control> controls;  // of the active window
    std::string focus;
    int focusIndex = -1;
    Rect corner;  // a maximized child's buttons in the menu bar; empty when none
    std::vector<std::string> events;  // "menu\t…", "menu-closed\t…", "message\t…", in order

    const Window* window(const std::string& name) const;
    const Control* control(const std::string& name, int index = -1) const;
    int count(const std::string& name) const;
    // Events since `mark` (an earlier events.size()) that start with `prefix`.
    std::vector<std::string> eventsSince(size_t mark, const std::string& prefix) const;
};

// What a shell command prints on its standard output.
std::string output(const std::string& command);

class Journey : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Names what follows, for a failure's message and screenshot.
    void step(const std::string& name) { step_ = name; }
    // Waits until `seen` holds of the screen; on time-out says what was awaited and saves a picture.
    bool see(const std::string& what, const std::function<bool(const Screen&)>& seen);
    const Screen& screen() const { return screen_; }
    size_t mark() const { return screen_.events.size(); }

    // Real input through the X server.
    void key(const std::string& keys);  // xdotool key names: "alt+s", "Return", "ctrl+Return"
    void type(const std::string& text);
    void click(const Rect& r, int button = 1);
    void doubleClick(const Rect& r);
    void clickAt(int x, int y, int button = 1);

    // The common start of the filter journeys: the start dialog's OK, the logo's defaults, a part by
    // number, Alt+S S; true once the first result window is active.
    bool firstFilterRun(const std::string& part);
    // A menu of the active window's bar opened by Alt+letter, and the item by its access key (0: the
    // menu stays open).
    bool menuItem(char menuKey, const std::string& menu, char itemKey);
    // File > Exit: the program ends with status 0.
    bool quit();

    std::string home() const { return home_; }

private:
    void read();
    void failed(const std::string& what);
    bool waitExit(pid_t pid, int ms, int* status);

    std::string dir_, home_, display_, journal_;
    pid_t xserver_ = 0, windowManager_ = 0, program_ = 0;
    size_t readTo_ = 0;
    std::string partial_;
    std::vector<std::string> block_;  // a block (windows, layout) counts once its `end` line has come
    Screen screen_;
    std::string step_ = "start";
    bool pictured_ = false;
};

}  // namespace journey
