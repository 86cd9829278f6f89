/*
 * Tests how errors from event handlers are shown, how a stop or End leaves the program, and the
 * message box, beep and mouse pointer helpers. frmWork's cmdGo counts its runs and calls whatever
 * fail holds; cmdTrap raises an error and catches it itself, showing the error box under a source
 * name. The Dispatch fixture clears recorded message boxes and sets the program title before each
 * test, then discards forms after it. Boxes are read back through pt::messageBoxes.
 */
#include "platform/dispatch.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/strings.h"
#include "support/testing.h"

namespace pt = platform::testing;

namespace {

class frmWork : public platform::Form {
public:
    frmWork() : Form("frmWork") {
        cmdGo.Click = [this] {
            ++runs;
            if (fail) fail();
        };
        // The error is caught and trappedError is passed to showErrorBox, so the box is titled
        // with the given source name.
        cmdTrap.Click = [this] { StartSimulation(); };
    }
    void StartSimulation() {
        try {
            platform::raiseError(platform::errFileNotFound);
        } catch (...) {
            platform::showErrorBox("Vandor.frmConfig.StartSimulation", platform::trappedError());
        }
    }
    platform::CommandButton cmdGo{*this, "Go"};
    platform::CommandButton cmdTrap{*this, "Trap"};
    // Empty by default, so cmdGo then only counts.
    std::function<void()> fail;
    int runs = 0;
};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        pt::clearMessageBoxes();
        platform::setAppTitle("Quenlis");
    }
    void TearDown() override { pt::discardAllForms(); }
    // Loaded at fixture construction, before SetUp sets the title.
    frmWork& f = platform::Load<frmWork>();
};

TEST_F(Dispatch, TrappedErrorShowsTheErrorBoxTitledWithItsSource) {
    pt::click(f.cmdTrap);
    ASSERT_EQ(pt::messageBoxes().size(), 1u);
    const auto& box = pt::messageBoxes()[0];
    // The text is "Unexpected Error", the number, a newline and the error's description.
    EXPECT_EQ(box.text, "Unexpected Error 53\nFile not found");
    EXPECT_EQ(box.title, "Vandor.frmConfig.StartSimulation");
    EXPECT_EQ(box.style, platform::MsgBoxCritical);
}

// Each untrapped error is shown once under the program title, and the click returns normally. A
// std::exception shows as error 51 with its message, and the third click, with fail empty, shows
// nothing.
TEST_F(Dispatch, UntrappedErrorIsShownAndTheProgramGoesOn) {
    f.fail = [] { platform::raiseError(platform::errSubscript); };
    pt::click(f.cmdGo);
    f.fail = [] { throw std::out_of_range("vector index"); };
    pt::click(f.cmdGo);
    f.fail = nullptr;
    pt::click(f.cmdGo);

    EXPECT_EQ(f.runs, 3);
    ASSERT_EQ(pt::messageBoxes().size(), 2u);
    EXPECT_EQ(pt::messageBoxes()[0].text, "Unexpected Error 9\nSubscript out of range");
    EXPECT_EQ(pt::messageBoxes()[0].title, "Quenlis");
    EXPECT_EQ(pt::messageBoxes()[0].style, platform::MsgBoxCritical);
    EXPECT_EQ(pt::messageBoxes()[1].text, "Unexpected Error 51\nvector index");
}

TEST_F(Dispatch, StopAndEndPassEveryTrap) {
    f.fail = [this] {
        try {
            // The stop gets past this catch and past the click's own handling, reaching the test
            // as ProgramEnded with stopped set and the given place; no error box is recorded.
            platform::stopProgram("SetDccClockList");
        } catch (...) {
            platform::showErrorBox("Vandor.frmConfig2.Form_Load", platform::trappedError());
        }
    };
    try {
        pt::click(f.cmdGo);
        FAIL() << "the stop was caught";
    } catch (const pt::ProgramEnded& e) {
        EXPECT_TRUE(e.stopped);
        EXPECT_EQ(e.where, "SetDccClockList");
    }
    // End also leaves the click as ProgramEnded.
    f.fail = [] { platform::End(); };
    EXPECT_THROW(pt::click(f.cmdGo), pt::ProgramEnded);
    EXPECT_TRUE(pt::messageBoxes().empty());
}

// File > Exit ends at once with status 0, past the sanitizer's leak check at exit: a sanitizer build checks first.
TEST(EndDeathTest, EndsAtOnceAndASanitizerBuildReportsALeakFirst) {
    // With headless off, End exits the process. A plain build expects status 0, while an
    // AddressSanitizer build expects the 4321-byte leak report first and a nonzero status.
    const auto leakThenEnd = [] { pt::setHeadless(false), static_cast<void>(new char[4321]), platform::End(); };
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EXIT(leakThenEnd(), [](int status) { return status != 0; }, "Direct leak of 4321 byte");
#else
    EXPECT_EXIT(leakThenEnd(), ::testing::ExitedWithCode(0), "");
#endif
}

TEST(MessageBox, DefaultTitleIsTheProgramTitleAndTheAnswerIsRecorded) {
    pt::clearMessageBoxes();
    platform::setAppTitle("Quenlis");
    // The answer callback returns 1 for style 0 and 2 otherwise, so the critical box answers 2 and
    // the OK-only box answers 1.
    pt::setMessageBoxAnswer([](const pt::MessageBoxCall& call) { return call.style == 0 ? 1 : 2; });
    // Without an explicit title, the box uses the program title.
    EXPECT_EQ(platform::MsgBox("Part Number is not selected.", platform::MsgBoxCritical), 2);
    EXPECT_EQ(platform::MsgBox("plain", platform::MsgBoxOkOnly, "Vandor.frmMain.mnuHelpContents_Click"), 1);
    // The answer callback is reset so later tests get the default answer.
    pt::setMessageBoxAnswer({});
    ASSERT_EQ(pt::messageBoxes().size(), 2u);
    EXPECT_EQ(pt::messageBoxes()[0].title, "Quenlis");
    EXPECT_EQ(pt::messageBoxes()[1].title, "Vandor.frmMain.mnuHelpContents_Click");
}

TEST(MessageBox, BeepAndPointerStates) {
    pt::resetBeepCount();
    platform::Beep();
    EXPECT_EQ(pt::beepCount(), 1);
    platform::setMousePointer(platform::PointerHourglass);
    // Two Hourglass settings are undone by a single Default, leaving no override cursor.
    platform::setMousePointer(platform::PointerHourglass);
    EXPECT_EQ(platform::mousePointer(), platform::PointerHourglass);
    platform::setMousePointer(platform::PointerDefault);
    EXPECT_EQ(platform::mousePointer(), platform::PointerDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "one Default undoes any number of Hourglass";
}

}  // namespace
