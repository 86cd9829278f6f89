#pragma once
// A desktop of its own for driving the built program as a user does: an X server (Xvfb) on a free
// display, the openbox window manager, and the program with fresh settings, writing its journal
// (platform/journal.h), which this reads back as the Screen it shows. Input goes through the X
// server as real key presses and clicks (xdotool). Used by the journeys in tests/journeys/.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace journey {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int midX() const { return x + w / 2; }
    int midY() const { return y + h / 2; }
};

struct Window {
    std::string name, caption;
    int state = 0;  // 0 normal, 1 minimized, 2 maximized
    Rect frame;
};

struct Control {
    Rect at;            // the part in view, on the screen
    std::string value;  // the text, choice or mark it shows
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

// What the window manager is told of one of the program's top-level windows, read from the X server.
struct TopWindow {
    unsigned id = 0;
    std::string title;         // _NET_WM_NAME
    unsigned transientFor = 0;  // WM_TRANSIENT_FOR; 0 where it has none
    std::vector<std::string> types, states;  // _NET_WM_WINDOW_TYPE and _NET_WM_STATE, by atom name
};

// What a shell command prints on its standard output.
std::string output(const std::string& command);

class Desktop {
public:
    // Starts the server, the window manager and `program` in `folder` (made empty beforehand, removed
    // by the destructor). Throws std::runtime_error when the desktop cannot be had.
    Desktop(const std::string& program, const std::string& folder);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Reads what the journal has added since.
    const Screen& update();
    const Screen& screen() const { return screen_; }
    bool programRunning();
    // The program's exit status once it ends within `ms`.
    std::optional<int> waitForExit(int ms);

    void key(const std::string& keys);  // xdotool key names, blank-separated: "alt+s", "Down Return"
    void type(const std::string& text);
    void clickAt(int x, int y, int button = 1);
    void click(const Rect& r, int button = 1) { clickAt(r.midX(), r.midY(), button); }
    void doubleClick(int x, int y);

    void screenshot(const std::string& path) const;
    // The windows the window manager manages, oldest first (its _NET_CLIENT_LIST); empty when the
    // X server cannot be reached.
    std::vector<TopWindow> topWindows() const;
    const std::string& journal() const { return journal_; }
    const std::string& log() const { return log_; }

private:
    void xdotool(std::vector<std::string> args);

    std::string folder_, home_, display_, journal_, log_;
    pid_t xserver_ = 0, windowManager_ = 0, program_ = 0;
    size_t readTo_ = 0;
    std::string partial_;
    std::vector<std::string> block_;  // a block (windows, layout) counts once its `end` line has come
    Screen screen_;
};

}  // namespace journey
