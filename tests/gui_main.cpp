// Test entry for GUI tests: offscreen, with a throw-away home so no test touches the user's
// settings, whoever starts the program and however. Every test ends with no event scope open:
// one left open would have the program take the user's next events for its own.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/seams.h"

namespace {

class ScopesClosed : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        namespace pt = platform::testing;
        EXPECT_EQ(pt::codeDepth(), 0) << "code depth after the test";
        EXPECT_EQ(pt::openEventScopes(), 0) << "event scopes open after the test";
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
    QApplication app(argc, argv);
    // Appended last, so it hears of a test's end before the printer reports its result.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScopesClosed);
    return RUN_ALL_TESTS();
}
