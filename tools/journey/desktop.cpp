/*
 * Runs a private X desktop for driving the program: Xvfb on a display it picks, openbox, then the
 * program with a home under `folder`, all as child processes that die with this one. The
 * constructor starts them in that order, each waiting for the one before; the destructor stops
 * them in reverse and removes the folder. `update` reads the program's journal a piece at a time
 * into the Screen: it keeps partial lines and open blocks between calls, so it can be called as
 * often as wanted. Input runs xdotool against the display, and `topWindows` asks the X server
 * directly over xcb.
 */
#include "desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace journey {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Env = std::map<std::string, std::string>;

// getline yields no field after a trailing separator, so one is added: "a\tb\t" gives "a", "b",
// "". An empty line gives no parts at all.
std::vector<std::string> split(const std::string& line, char at) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, at);) parts.push_back(part);
    if (!line.empty() && line.back() == at) parts.emplace_back();
    return parts;
}

// Reads blank-separated "x y w h". Fields that are missing or unreadable stay 0, so "10 20" gives
// {10, 20, 0, 0}.
Rect rectOf(const std::string& text) {
    Rect r;
    std::istringstream(text) >> r.x >> r.y >> r.w >> r.h;
    return r;
}

// rfind from position 0 can only match at the start.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Starts `argv` with `env` over this process's environment, its output appended to `log`.
pid_t spawn(const std::vector<std::string>& argv, const Env& env, const std::string& log, int keepFd = -1) {
    // The parent gets the child's pid, or -1 when fork fails. Only the child runs on from here.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Should the driving process die, what it started goes with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // The child sees only the X display set through `env`, not a Wayland session from the caller's
    // environment.
    unsetenv("WAYLAND_DISPLAY");
    // When the log cannot be opened, standard output and error stay those of the caller.
    if (const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600); out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    if (const int in = open("/dev/null", O_RDONLY); in >= 0) dup2(in, 0);
    // Inherited descriptors are closed, except `keepFd`, which Xvfb needs in order to report its
    // display number.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when exec fails; the parent reads it as exit status 127.
    _exit(127);
}

// Polls every 20 ms, and checks at least once even when `wait` is zero. It returns the exit code,
// -1 when a signal ended the child, and nullopt while the child still runs.
std::optional<int> exitWithin(pid_t pid, std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    int status = 0;
    do {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (Clock::now() < until);
    return std::nullopt;
}

// SIGTERM gets 3 seconds before SIGKILL. Resetting `pid` to 0 makes a second call do nothing, and
// the <= 0 check also skips a pid of -1 from a failed fork.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!exitWithin(pid, std::chrono::seconds(3))) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

// The number of the display a new X server picked, as it says on `fd`; empty when it says nothing.
std::string displayNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c;
    while (poll(&wait, 1, 20000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

// xcb hands back replies allocated with malloc, so they are released with free.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const std::string& name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr), &std::free);
    // XCB_ATOM_NONE when the server gives no reply.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string atomName(xcb_connection_t* c, xcb_atom_t a) {
    const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr), &std::free);
    return reply ? std::string(xcb_get_atom_name_name(reply.get()), static_cast<size_t>(xcb_get_atom_name_name_length(reply.get())))
                 : std::string();
}

// A property's value as bytes; empty where the window has none.
std::string property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    // Any type; at most 4096 32-bit units, as the protocol counts the length.
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr), &std::free);
    if (!reply) return {};
    const auto length = static_cast<size_t>(xcb_get_property_value_length(reply.get()));
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

// A property of 32-bit items: window ids or atoms.
std::vector<uint32_t> items(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    const std::string bytes = property(c, window, name);
    // Only whole 4-byte items are kept: 10 bytes give two items. memcpy avoids reading the bytes
    // through a misaligned pointer.
    std::vector<uint32_t> found(bytes.size() / 4);
    if (!found.empty()) std::memcpy(found.data(), bytes.data(), found.size() * 4);
    return found;
}

std::vector<std::string> atomNames(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    std::vector<std::string> names;
    for (const uint32_t a : items(c, window, name)) names.push_back(atomName(c, a));
    return names;
}

}  // namespace

// The first window of that name; `count` tells how many share it.
const Window* Screen::window(const std::string& name) const {
    for (const Window& w : windows)
        if (w.name == name) return &w;
    return nullptr;
}

const Control* Screen::control(const std::string& name, int index) const {
    // Controls are keyed by name and index; -1 is the index a caller gets by default.
    const auto found = controls.find({name, index});
    return found == controls.end() ? nullptr : &found->second;
}

int Screen::count(const std::string& name) const {
    int n = 0;
    for (const Window& w : windows) n += w.name == name;
    return n;
}

// A `mark` at or past the end gives an empty list.
std::vector<std::string> Screen::eventsSince(size_t mark, const std::string& prefix) const {
    std::vector<std::string> found;
    for (size_t i = mark; i < events.size(); ++i)
        if (startsWith(events[i], prefix)) found.push_back(events[i]);
    return found;
}

std::string output(const std::string& command) {
    std::string text;
    // Error output is discarded. A failed popen gives an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

Desktop::Desktop(const std::string& program, const std::string& folder)
    : folder_(folder), home_(folder + "/home"), journal_(folder + "/journal"), log_(folder + "/log") {
    for (const char* sub : {"/config", "/run"}) fs::create_directories(home_ + sub);
    // XDG_RUNTIME_DIR has to belong only to its owner.
    fs::permissions(home_ + "/run", fs::perms::owner_all);

    // A display of its own: the server picks a free number and says which.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe for the X server");
    // With -displayfd, Xvfb writes the number it chose to the pipe's write end.
    xserver_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                      "tcp"},
                     {}, log_, pipeFds[1]);
    // With the parent's write end closed, the read sees end of file if Xvfb exits without writing.
    close(pipeFds[1]);
    const std::string number = displayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start: is it installed?");
    display_ = ":" + number;

    Env env = {{"DISPLAY", display_},
               {"HOME", home_},
               {"XDG_CONFIG_HOME", home_ + "/config"},
               {"XDG_RUNTIME_DIR", home_ + "/run"}};
    // openbox runs its start-up command once it manages windows; one that does not get there in
    // time (it has been seen to stall on a busy machine) is started again.
    const std::string ready = folder_ + "/window-manager-ready";
    // Up to three tries (0, 1 and 2) of 10 seconds each. Each try stops the previous openbox
    // first; on the first try there is none, so stop does nothing.
    for (int attempt = 0; !fs::exists(ready); ++attempt) {
        if (attempt == 3) throw std::runtime_error("openbox did not start: is it installed?");
        stop(windowManager_);
        windowManager_ = spawn({"openbox", "--startup", "touch " + ready}, env, log_);
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!fs::exists(ready) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // Only the program gets the xcb platform and the journal path; the window manager does not.
    env["QT_QPA_PLATFORM"] = "xcb";
    env["QUENLIS_JOURNAL"] = journal_;
    program_ = spawn({program}, env, log_);
}

// Reverse order of starting, so the X server goes last.
Desktop::~Desktop() {
    stop(program_);
    stop(windowManager_);
    stop(xserver_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

bool Desktop::programRunning() {
    // Reaps a program that has already ended, so later calls report it gone.
    if (program_ && waitpid(program_, nullptr, WNOHANG) == program_) program_ = 0;
    return program_ != 0;
}

std::optional<int> Desktop::waitForExit(int ms) {
    if (!program_) return std::nullopt;
    const auto status = exitWithin(program_, std::chrono::milliseconds(ms));
    if (status) program_ = 0;
    return status;
}

// Reopens the journal on each call and reads only what follows `readTo_`. Text after the last
// newline waits in `partial_` for the next call.
const Screen& Desktop::update() {
    std::ifstream in(journal_, std::ios::binary);
    if (!in) return screen_;
    in.seekg(static_cast<std::streamoff>(readTo_));
    const std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    readTo_ += chunk.size();
    partial_ += chunk;
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        const std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        const auto f = split(line, '\t');
        // An empty line splits into no fields.
        if (f.empty()) continue;
        // Once a "windows" or "layout" block is open, every line joins it until "end", even
        // "active" or "focus". The block then replaces the windows or the controls wholesale.
        if (!block_.empty() || f[0] == "windows" || f[0] == "layout") {
            if (f[0] != "end") {
                block_.push_back(line);
                continue;
            }
            const bool windows = startsWith(block_[0], "windows");
            if (windows)
                screen_.windows.clear();
            else
                screen_.controls.clear();
            for (size_t i = 1; i < block_.size(); ++i) {
                const auto e = split(block_[i], '\t');
                // Window rows are name, caption, state, frame; control rows are name, index, rect,
                // value. Shorter rows are skipped.
                if (e.size() < 5) continue;
                if (windows)
                    screen_.windows.push_back({e[1], e[2], std::atoi(e[3].c_str()), rectOf(e[4])});
                else
                    screen_.controls[{e[1], std::atoi(e[2].c_str())}] = {rectOf(e[3]), e[4]};
            }
            block_.clear();
        } else if (f[0] == "active") {
            // A missing name reads as "-".
            screen_.active = f.size() > 1 ? f[1] : "-";
            screen_.activeCaption = f.size() > 2 ? f[2] : "";
        } else if (f[0] == "focus") {
            screen_.focus = f.size() > 1 ? f[1] : "-";
            screen_.focusIndex = f.size() > 2 ? std::atoi(f[2].c_str()) : -1;
        } else if (f[0] == "corner") {
            // "-" or a missing field clears the corner to an empty Rect.
            screen_.corner = f.size() > 1 && f[1] != "-" ? rectOf(f[1]) : Rect{};
        } else {
            // Any other line counts as an event, kept in the order it came.
            screen_.events.push_back(line);
        }
    }
    return screen_;
}

void Desktop::xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const pid_t pid = spawn(args, {{"DISPLAY", display_}}, "/dev/null");
    // Waits for xdotool to finish, retrying when a signal interrupts the wait. Its output goes to
    // /dev/null.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void Desktop::key(const std::string& keys) {
    // 60 ms between keys. "Down Return" becomes the two arguments "Down" and "Return".
    std::vector<std::string> args = {"key", "--delay", "60"};
    for (const std::string& name : split(keys, ' ')) args.push_back(name);
    xdotool(args);
}

void Desktop::type(const std::string& text) { xdotool({"type", "--delay", "30", text}); }

// No --sync on the move: it waits for a motion that never comes when the pointer is there already.
void Desktop::clickAt(int x, int y, int button) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

void Desktop::doubleClick(int x, int y) {
    // Two clicks of button 1, 80 ms apart.
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", "2", "--delay", "80", "1"});
}

void Desktop::screenshot(const std::string& path) const {
    // Grabbed by a client of this process's own on the desktop's display (one per process).
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", (home_ + "/run").c_str(), 1);
    static int argc = 1;
    static char name[] = "journey";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);
    // Window 0 stands for the whole screen.
    if (QScreen* screen = app->primaryScreen()) screen->grabWindow(0).save(QString::fromStdString(path));
}

std::vector<TopWindow> Desktop::topWindows() const {
    std::vector<TopWindow> windows;
    // Opens a fresh connection on each call, closed again on return.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c(xcb_connect(display_.c_str(), nullptr),
                                                                           xcb_disconnect);
    if (xcb_connection_has_error(c.get())) return windows;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    const xcb_atom_t transient = XCB_ATOM_WM_TRANSIENT_FOR, name = atom(c.get(), "_NET_WM_NAME"),
                     type = atom(c.get(), "_NET_WM_WINDOW_TYPE"), state = atom(c.get(), "_NET_WM_STATE");
    for (const uint32_t id : items(c.get(), root, atom(c.get(), "_NET_CLIENT_LIST"))) {
        const std::vector<uint32_t> above = items(c.get(), id, transient);
        // A transient-for property lists one window; only the first item is taken, and 0 when
        // there is none.
        windows.push_back({id, property(c.get(), id, name), above.empty() ? 0 : above.front(), atomNames(c.get(), id, type),
                           atomNames(c.get(), id, state)});
    }
    return windows;
}

}  // namespace journey
