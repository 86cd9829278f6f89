/*
 * Runs a user's journey against the built program. SetUp starts a private Xvfb, then openbox on
 * it, then the program with a fresh home. Each step sends real input through xdotool and polls the
 * program's journal, which read() folds into a Screen. see() waits up to kPatience for a
 * condition. On failure it reports the last events and saves one screenshot per test, and TearDown
 * copies the journal and log out. TearDown stops the processes in the reverse order of their start
 * and deletes the temporary folder.
 */
#include "journey.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

extern char** environ;

namespace journey {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long a step waits for what it expects: long enough for a loaded machine and a sanitizer build.
constexpr auto kPatience = std::chrono::seconds(30);

// Splits on `at` and keeps empty fields. An empty line gives no parts.
std::vector<std::string> split(const std::string& line, char at) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, at);) parts.push_back(part);
    // getline does not yield a field after a trailing separator, so one is added: "a\tb\t" gives
    // {"a", "b", ""}.
    if (!line.empty() && line.back() == at) parts.emplace_back();
    return parts;
}

// Reads "x y w h" as whitespace-separated integers. Any field that fails to parse, and every field
// after it, stays 0.
Rect rectOf(const std::string& text) {
    Rect r;
    std::istringstream(text) >> r.x >> r.y >> r.w >> r.h;
    return r;
}

// rfind starting at position 0 can only match at the start, so this is a prefix test.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Starts `argv` with the environment given over this process's own, its output to `log`.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::string& log, int keepFd = -1) {
    // The parent gets the child's pid, or -1 if fork fails. Everything below runs only in the
    // child.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Should the journey itself crash, its X server, window manager and program go with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The given variables are added over the inherited environment, replacing any with the same
    // name.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // Removing this leaves clients only the X display given in DISPLAY.
    unsetenv("WAYLAND_DISPLAY");
    // Every spawned process appends to the same log, so their outputs interleave in one file.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, 0);
    // Inherited descriptors are closed so children hold none of this process's files. keepFd
    // survives, so Xvfb can still write its display number into the pipe.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // If execvp returns, the command could not be started. _exit skips the forked copy's atexit
    // handlers and gtest state, and 127 is the shell's "not found" status.
    _exit(127);
}

// Runs a command to completion. It returns the exit code, or -1 if a signal ended the child.
int runToEnd(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& log) {
    const pid_t pid = spawn(argv, env, log);
    int status = 0;
    // The wait is retried when a signal interrupts it, so a stray signal does not lose the child's
    // status.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string output(const std::string& command) {
    std::string text;
    // stderr is discarded inside the command, and pclose closes the pipe and reaps the shell. If
    // popen fails, the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe) return text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
    return text;
}

namespace {

// Asks politely, then insists. SIGTERM is followed by up to 100 polls 30 ms apart (3 s); if the
// process is still running, SIGKILL and a blocking wait follow. Setting pid to 0 makes a second
// call a no-op, which is how TearDown skips processes that have already been reaped.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

std::string testName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, so "journey" is used as the file name.
    return info ? std::string(info->name()) : "journey";
}

std::string slug(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

}  // namespace

const Window* Screen::window(const std::string& name) const {
    for (const Window& w : windows)
        if (w.name == name) return &w;
    return nullptr;
}

const Control* Screen::control(const std::string& name, int index) const {
    // Looks up the exact (name, index) pair. A control with no index is stored under -1, which is
    // the header's default.
    const auto found = controls.find({name, index});
    return found == controls.end() ? nullptr : &found->second;
}

int Screen::count(const std::string& name) const {
    int n = 0;
    for (const Window& w : windows) n += w.name == name;
    return n;
}

std::vector<std::string> Screen::eventsSince(size_t mark, const std::string& prefix) const {
    std::vector<std::string> found;
    // A mark taken with mark() makes only the events that arrived after it count. A mark at or
    // past the end gives an empty result.
    for (size_t i = mark; i < events.size(); ++i)
        if (startsWith(events[i], prefix)) found.push_back(events[i]);
    return found;
}

void Journey::SetUp() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/journey-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    home_ = dir_ + "/home";
    for (const char* sub : {"", "/config", "/run"}) fs::create_directories(home_ + sub);
    // The runtime directory must belong to its owner alone (0700) for Qt to use it without
    // complaint.
    fs::permissions(home_ + "/run", fs::perms::owner_all);
    journal_ = dir_ + "/journal";
    const std::string log = dir_ + "/log";

    // A display of its own: the server picks a free number and says which.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // With -displayfd, Xvfb picks a free display and writes its number, then a newline, to the
    // given descriptor.
    xserver_ = spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                      "tcp"},
                     {}, log, pipeFds[1]);
    // The write end is closed here so that only Xvfb holds it. If Xvfb dies, the read below sees
    // end-of-file instead of blocking.
    close(pipeFds[1]);
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    char c;
    while (poll(&wait, 1, 20000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: is it installed?";
    display_ = ":" + number;

    const std::map<std::string, std::string> desktop = {{"DISPLAY", display_}, {"HOME", home_},
                                                        {"XDG_CONFIG_HOME", home_ + "/config"},
                                                        {"XDG_RUNTIME_DIR", home_ + "/run"}};
    // openbox runs its start-up command once it manages windows; one that does not get there in
    // time (it has been seen to stall when the machine is busy) is started again.
    const std::string ready = dir_ + "/window-manager-ready";
    // At most three starts are tried, each given 10 s to touch the ready file. Whatever a failed
    // attempt started is stopped first.
    for (int attempt = 0; !fs::exists(ready); ++attempt) {
        ASSERT_LT(attempt, 3) << "openbox did not start: is it installed?";
        stop(windowManager_);
        windowManager_ = spawn({"openbox", "--startup", "touch " + ready}, desktop, log);
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!fs::exists(ready) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    auto env = desktop;
    env["QT_QPA_PLATFORM"] = "xcb";
    // The program writes its journal to this path, and read() follows it.
    env["QUENLIS_JOURNAL"] = journal_;
    program_ = spawn({std::string(std::getenv("QUENLIS_OUT_DIR")) + "/vandore"}, env, log);
}

void Journey::TearDown() {
    // Only a failed test keeps its journal and log. Copy errors are ignored so they cannot hide
    // the real failure.
    if (HasFailure() && !journal_.empty()) {
        const fs::path out = fs::path(std::getenv("QUENLIS_TEST_OUT")) / "journeys";
        fs::create_directories(out);
        std::error_code ignored;
        fs::copy_file(journal_, out / (testName() + ".journal"), fs::copy_options::overwrite_existing, ignored);
        fs::copy_file(dir_ + "/log", out / (testName() + ".log"), fs::copy_options::overwrite_existing, ignored);
    }
    // The program stops first, then the window manager, then the X server that both of them depend
    // on.
    stop(program_);
    stop(windowManager_);
    stop(xserver_);
    if (!dir_.empty()) fs::remove_all(dir_);
}

// Reads only what was appended since the last call; readTo_ is the byte offset reached so far. An
// incomplete last line waits in partial_ until its newline arrives.
void Journey::read() {
    std::ifstream in(journal_, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(readTo_));
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    readTo_ += chunk.size();
    partial_ += chunk;
    size_t end;
    while ((end = partial_.find('\n')) != std::string::npos) {
        const std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        const auto f = split(line, '\t');
        if (f.empty()) continue;
        // A "windows" or "layout" line opens a block, and every line after it is held until "end".
        // Only then does the whole list replace the old one, so a Screen never shows a
        // half-written list.
        if (!block_.empty() || f[0] == "windows" || f[0] == "layout") {
            if (f[0] != "end") {
                block_.push_back(line);
                continue;
            }
            const auto head = split(block_[0], '\t');
            if (head[0] == "windows") {
                screen_.windows.clear();
                for (size_t i = 1; i < block_.size(); ++i) {
                    const auto w = split(block_[i], '\t');
                    // Window lines are: tag, name, caption, state, frame. For example,
                    // "w\tfrmChart\tSimulation No.01\t0\t10 20 300 200" gives frmChart in state 0
                    // at (10, 20), 300×200.
                    if (w.size() >= 5) screen_.windows.push_back({w[1], w[2], std::atoi(w[3].c_str()), rectOf(w[4])});
                }
            } else {
                screen_.controls.clear();
                for (size_t i = 1; i < block_.size(); ++i) {
                    const auto c = split(block_[i], '\t');
                    if (c.size() >= 5)
                        screen_.controls[{c[1], std::atoi(c[2].c_str())}] = {rectOf(c[3]), c.size() > 4 ? c[4] : ""};
                }
            }
            block_.clear();
        } else if (f[0] == "active") {
            // When a field is missing, "-" stands for no active window, as it does for focus
            // below.
            screen_.active = f.size() > 1 ? f[1] : "-";
            screen_.activeCaption = f.size() > 2 ? f[2] : "";
        } else if (f[0] == "focus") {
            screen_.focus = f.size() > 1 ? f[1] : "-";
            screen_.focusIndex = f.size() > 2 ? std::atoi(f[2].c_str()) : -1;
        } else if (f[0] == "corner") {
            // A corner of "-" or with no field gives the empty Rect, whose w of 0 means no
            // maximized child.
            screen_.corner = f.size() > 1 && f[1] != "-" ? rectOf(f[1]) : Rect{};
        } else {
            // Every other tagged line (menu, menu-closed, message) is kept in order, for
            // eventsSince().
            screen_.events.push_back(line);
        }
    }
}

bool Journey::see(const std::string& what, const std::function<bool(const Screen&)>& seen) {
    const auto until = Clock::now() + kPatience;
    for (;;) {
        read();
        // The condition is tested before checking whether the program has ended, so a state the
        // journal recorded just before the exit still counts.
        if (seen(screen_)) return true;
        // WNOHANG reaps a finished program without blocking. program_ is then set to 0 so that
        // TearDown does not signal a reaped pid.
        if (program_ && waitpid(program_, nullptr, WNOHANG) == program_) {
            program_ = 0;
            failed(what + " (the program ended)");
            return false;
        }
        if (Clock::now() > until) {
            failed(what);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Journey::failed(const std::string& what) {
    std::string recent;
    // Starts at the sixth event from the end, or at 0 when there are fewer than six, so the report
    // shows at most the last six events.
    for (size_t i = screen_.events.size() > 6 ? screen_.events.size() - 6 : 0; i < screen_.events.size(); ++i)
        recent += "\n    " + screen_.events[i];
    ADD_FAILURE() << "step \"" << step_ << "\": did not see " << what << "\n  active window: " << screen_.active
                  << " \"" << screen_.activeCaption << "\", focus: " << screen_.focus << "(" << screen_.focusIndex
                  << ")\n  last menus and messages:" << recent;
    // Only the first failure of a test takes a screenshot, because that one shows where things
    // first went wrong.
    if (pictured_) return;
    pictured_ = true;
    // The screen as it stands, grabbed by a client of our own on the journey's display.
    const fs::path out = fs::path(std::getenv("QUENLIS_TEST_OUT")) / "journeys";
    fs::create_directories(out);
    // This process joins the journey's display itself, so the grab below sees what the program
    // shows.
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("XDG_RUNTIME_DIR", (home_ + "/run").c_str(), 1);
    static int argc = 1;
    static char name[] = "journey";
    static char* argv[] = {name, nullptr};
    // The QGuiApplication is created once for the whole process, and later calls reuse it.
    static auto* app = new QGuiApplication(argc, argv);
    if (QScreen* screen = app->primaryScreen())
        screen->grabWindow(0).save(QString::fromStdString((out / (testName() + "-" + slug(step_) + ".png")).string()));
}

void Journey::key(const std::string& keys) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", "60"};
    // Space-separated names each become a separate key press, 60 ms apart. For example, "Escape
    // Escape" presses Escape twice.
    for (const std::string& name : split(keys, ' ')) argv.push_back(name);
    runToEnd(argv, {{"DISPLAY", display_}}, "/dev/null");
}

void Journey::type(const std::string& text) {
    runToEnd({"xdotool", "type", "--delay", "30", text}, {{"DISPLAY", display_}}, "/dev/null");
}

void Journey::clickAt(int x, int y, int button) {
    runToEnd({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)},
             {{"DISPLAY", display_}}, "/dev/null");
}

// Clicks the centre: Rect{10, 20, 300, 200} is clicked at (160, 120).
void Journey::click(const Rect& r, int button) { clickAt(r.midX(), r.midY(), button); }

void Journey::doubleClick(const Rect& r) {
    // Both clicks go to the same point, 80 ms apart.
    runToEnd({"xdotool", "mousemove", std::to_string(r.midX()), std::to_string(r.midY()), "click",
              "--repeat", "2", "--delay", "80", "1"},
             {{"DISPLAY", display_}}, "/dev/null");
}

bool Journey::menuItem(char menuKey, const std::string& menu, char itemKey) {
    // The mark is taken before the key, so a menu event left over from an earlier step cannot
    // satisfy the wait.
    const size_t m = mark();
    key(std::string("alt+") + menuKey);
    // The program journals an opened menu as "menu\t<title>\t…". The trailing tab stops one title
    // from matching another that begins with it.
    if (!see("the " + menu + " menu open", [&](const Screen& s) { return !s.eventsSince(m, "menu\t" + menu + "\t").empty(); }))
        return false;
    if (itemKey) key(std::string(1, itemKey));
    return true;
}

bool Journey::firstFilterRun(const std::string& part) {
    step("the start dialog");
    if (!see("the start dialog active", [](const Screen& s) { return s.active == "frmStart"; })) return false;
    step("the start dialog's OK");
    key("Return");
    if (!see("the filter form active", [](const Screen& s) { return s.active == "frmConfig" && s.control("picLogo"); }))
        return false;
    step("the logo's double-click fills the defaults");
    // The see() above has already waited for picLogo to exist, so the pointer is not null here.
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
            // A match at position 0 is enough: after Return, the box holds the number followed by
            // a description.
            return box && box->value.rfind(part, 0) == 0;  // the number, then what the part is
        }))
        return false;
    step("Alt+S S runs the simulation");
    if (!menuItem('s', "Simulation", 's')) return false;
    return see("a result window active", [](const Screen& s) { return s.active == "frmChart"; });
}

bool Journey::quit() {
    step("File > Exit");
    if (!menuItem('f', "File", 'x')) return false;
    int status = -1;
    // Waits up to 30 s. Clearing program_ afterwards keeps TearDown from signalling a pid that has
    // already been reaped.
    if (!waitExit(program_, 30000, &status)) {
        failed("the program end");
        return false;
    }
    program_ = 0;
    EXPECT_EQ(status, 0) << "the program's exit status";
    return status == 0;
}

bool Journey::waitExit(pid_t pid, int ms, int* status) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        if (waitpid(pid, status, WNOHANG) == pid) {
            *status = WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace journey
