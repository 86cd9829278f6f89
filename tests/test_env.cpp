// Gives every test program the folders it works with, as environment variables, unless the
// caller set them already: the build's output folder, a folder for pictures the tests write,
// and the source tree. And a UTF-8 character type: Qt wants one and warns at start-up where the
// caller's locale has none (LANG unset under ssh, in containers and CI). That is the tests' own
// environment; the program leaves the user's as it is.
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include <langinfo.h>

namespace {

struct TestEnvironment {
    TestEnvironment() {
        setenv("QUENLIS_TEST_OUT", QUENLIS_TEST_OUT, 0);
        setenv("QUENLIS_OUT_DIR", QUENLIS_OUT_DIR, 0);
        setenv("QUENLIS_SOURCE_DIR", QUENLIS_SOURCE_DIR, 0);
        if (std::setlocale(LC_ALL, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
        // LC_ALL would override the character type: it goes on as LANG, for every other category,
        // which it overrode before.
        if (const char* all = std::getenv("LC_ALL"); all && *all) {
            const std::string kept = all;
            setenv("LANG", kept.c_str(), 1);
            unsetenv("LC_ALL");
            for (const char* category : {"LC_COLLATE", "LC_MESSAGES", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_PAPER",
                                         "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
                unsetenv(category);
        }
        setenv("LC_CTYPE", "C.UTF-8", 1);
        std::setlocale(LC_ALL, "C");
    }
} const testEnvironment;

}  // namespace
