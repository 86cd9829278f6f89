/*
 * Tests the conversion and text functions: rounding casts that raise error 6 on overflow,
 * locale-aware number parsing and printing, Format patterns, character-based string functions,
 * Like matching and the Rnd sequence. Tests that depend on the decimal sign set the default
 * QLocale through LocaleScope, which restores the previous default when the test ends. errorOf is
 * compared with the error number each failing call must raise.
 */
#include "platform/convert.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "error_of.h"

using namespace platform;

namespace {

// Runs a test body under a given default locale and restores the previous one.
struct LocaleScope {
    // The current default is saved before the new one is set, so the destructor can restore it
    // even after a failed assertion.
    explicit LocaleScope(QLocale::Language language, QLocale::Territory territory) : saved_(QLocale()) {
        QLocale::setDefault(QLocale(language, territory));
    }
    ~LocaleScope() { QLocale::setDefault(saved_); }
    QLocale saved_;
};

}  // namespace

// Halves round to the even neighbour: 12.5 to 12, 13.5 to 14, -2.5 to -2 and -3.5 to -4.
TEST(Rounding, HalvesGoToEvenAndOverflowIsError6) {
    EXPECT_EQ(CInt(12.5), 12);
    EXPECT_EQ(CInt(13.5), 14);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(-3.5), -4);
    EXPECT_EQ(CInt(2.4999), 2);
    EXPECT_EQ(CInt(1000 / 16.0), 62);  // harmonic count at 16 MHz
    EXPECT_EQ(CInt(1000 / 0.75), 1333);
    // 32767.4 rounds into range, but 32767.5 rounds to 32768 and overflows with error 6; -32769 is
    // also out of range.
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(errorOf([] { CInt(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { CInt(-32769); }), 6);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(CLng(0.5), 0);
    // CLng overflows one past 2147483647, and NaN also gives error 6.
    EXPECT_EQ(errorOf([] { CLng(2147483648.0); }), 6);
    EXPECT_EQ(errorOf([] { CLng(std::nan("")); }), 6);
}

// Accepted forms include surrounding spaces, a signed exponent, a leading sign, and a point with
// digits on only one side; magnitudes up to 3.4E38 and as small as 1E-50 pass.
TEST(NumericText, StrictTestInAnEnglishLocale) {
    LocaleScope english(QLocale::English, QLocale::UnitedStates);
    for (const char* ok : {" 2.5 ", "1E-3", "1e+3", "-4", "+.5", "5.", "3.4E38", "1E-50"})
        EXPECT_TRUE(IsNumeric(ok)) << ok;
    // Rejected forms include empty or blank text, commas in this locale, hex forms, inf, nan,
    // currency signs, incomplete exponents or signs, inner spaces, and values above 3.4E38 such as
    // 3.5E38.
    for (const char* bad : {"", " ", "1,000", "0x10", "&H10", "inf", "nan", "$5", "1E", "1.2.3", ".", "-",
                            "1 2", "3.5E38", "1E39", "1E400", "2,5"})
        EXPECT_FALSE(IsNumeric(bad)) << bad;
    EXPECT_FLOAT_EQ(CSng(" 2.5 "), 2.5f);
    EXPECT_DOUBLE_EQ(CDbl("1.25E-09"), 1.25e-9);
    // Text that is not a number, including empty text, is error 13.
    EXPECT_EQ(errorOf([] { CSng("abc"); }), 13);
    EXPECT_EQ(errorOf([] { CSng(""); }), 13);
    // 1E39 overflows a single with error 6 but converts as a double; only 1E400 overflows CDbl.
    EXPECT_EQ(errorOf([] { CSng("1E39"); }), 6);
    EXPECT_EQ(errorOf([] { CDbl("1E400"); }), 6);
    EXPECT_DOUBLE_EQ(CDbl("1E39"), 1e39);
}

TEST(NumericText, DecimalCommaLocale) {
    LocaleScope german(QLocale::German, QLocale::Germany);
    // Under German the decimal sign is a comma, and IsNumeric and CSng accept only the comma.
    EXPECT_EQ(DecimalSign(), ",");
    EXPECT_TRUE(IsNumeric("2,5"));
    EXPECT_FALSE(IsNumeric("2.5"));
    EXPECT_FLOAT_EQ(CSng("0,75"), 0.75f);
    // CStr and Format follow the locale's sign, while Str always prints a point.
    EXPECT_EQ(CStr(1.5e-9), "1,5E-09");
    EXPECT_EQ(CStr(0.1f), "0,1");
    EXPECT_EQ(Format(4.1, "0.00"), "4,10");
    EXPECT_EQ(Format(25.0, "0.##"), "25,");
    EXPECT_EQ(Str(2.5), " 2.5");  // printed numbers keep the point
}

TEST(NumberText, GeneralFormOfSingleAndDouble) {
    LocaleScope english(QLocale::English, QLocale::UnitedStates);
    // Singles print up to 7 significant digits and doubles up to 15. Very small or large values
    // switch to E notation with a signed two-digit exponent, e.g. 12345678 gives 1.234568E+07.
    EXPECT_EQ(CStr(1.25e-9f), "1.25E-09");
    EXPECT_EQ(CStr(1e-6f), "1E-06");
    EXPECT_EQ(CStr(4.4f), "4.4");
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(1.0f / 3), "0.3333333");
    EXPECT_EQ(CStr(12345678.0f), "1.234568E+07");
    EXPECT_EQ(CStr(1.25e-9), "1.25E-09");
    EXPECT_EQ(CStr(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(CStr(1e15), "1E+15");
    EXPECT_EQ(CStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(CStr(0.0001), "0.0001");
    // Negative zero prints as 0.
    EXPECT_EQ(CStr(-0.0), "0");
    EXPECT_EQ(CStr(-3), "-3");
    // Str puts a space before non-negative numbers and drops the zero before the point, so -0.5
    // gives -.5.
    EXPECT_EQ(Str(4.4f), " 4.4");
    EXPECT_EQ(Str(-0.5), "-.5");
    EXPECT_EQ(Str(0.0), " 0");
    EXPECT_EQ(Str(7), " 7");
    EXPECT_EQ(Str(-7), "-7");
}

TEST(NumberText, FormatPatterns) {
    LocaleScope english(QLocale::English, QLocale::UnitedStates);
    // '#' places after the point are dropped when zero, leaving a trailing point if none remain;
    // '0' places are always printed.
    EXPECT_EQ(Format(2.5, "0.##"), "2.5");
    EXPECT_EQ(Format(12.5, "0.##"), "12.5");
    EXPECT_EQ(Format(25, "0.##"), "25.");  // the caller falls back to "0" on the trailing sign
    EXPECT_EQ(Format(3.333, "0.##"), "3.33");
    EXPECT_EQ(Format(250.75, "0.##"), "250.75");
    EXPECT_EQ(Format(3.333, "0.#"), "3.3");
    EXPECT_EQ(Format(152.3, "0"), "152");
    EXPECT_EQ(Format(2.5, "0"), "3");  // halves away from zero here, unlike CInt
    // Rounding carries across digits: 0.999 becomes 1.00, and 9.96 with "0.#" becomes "10.".
    EXPECT_EQ(Format(2.675, "0.00"), "2.68");
    EXPECT_EQ(Format(0.999, "0.00"), "1.00");
    EXPECT_EQ(Format(9.96, "0.#"), "10.");
    EXPECT_EQ(Format(0.25, "0.#"), "0.3");
    EXPECT_EQ(Format(1, "00"), "01");
    EXPECT_EQ(Format(100, "00"), "100");
    // A lone '#' prints nothing for zero.
    EXPECT_EQ(Format(0, "#"), "");
    EXPECT_EQ(Format(42.4, "#"), "42");
    EXPECT_EQ(Format(-1.26, "0.#"), "-1.3");
    EXPECT_EQ(Format(-0.01, "0.#"), "0.");  // no sign on a zero
    // Large values print every digit, without E notation.
    EXPECT_EQ(Format(1e20, "0"), "100000000000000000000");
    // This pattern is rejected with error 5.
    EXPECT_EQ(errorOf([] { Format(1, "0.000"); }), 5);
}

TEST(TextFunctions, CountCharactersNotBytes) {
    // Chr(181) yields two bytes, yet Len, Mid, Left, Right and InStr count it as one character;
    // positions are 1-based.
    const std::string micro = Chr(181);
    EXPECT_EQ(micro, "\xC2\xB5");
    const std::string unit = "[dB" + micro + "V]";
    // "[dB", the one character and "V]" make 6.
    EXPECT_EQ(Len(unit), 6u);
    EXPECT_EQ(Mid(unit, 4, 1), micro);
    EXPECT_EQ(Mid(unit, 5), "V]");
    // Start 7 is one past the end and yields an empty string, while start 0 is error 5.
    EXPECT_EQ(Mid(unit, 7), "");
    EXPECT_EQ(Left(unit, 4), "[dB" + micro);
    EXPECT_EQ(Left("abc", 9), "abc");
    EXPECT_EQ(Right(unit, 2), "V]");
    EXPECT_EQ(InStr(unit, "V"), 5);
    // The third argument is the 1-based position where the search starts; no match gives 0.
    EXPECT_EQ(InStr("Simulation No.03-KSV", "No.", 1), 12);
    EXPECT_EQ(InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(errorOf([] { Mid("abc", 0); }), 5);
    // Codes above 255 are error 5.
    EXPECT_EQ(errorOf([] { Chr(256); }), 5);
}

TEST(TextFunctions, LikeWithStarAndQuestionMark) {
    // '?' matches exactly one character (the two-byte one counts as one) and '*' matches any run,
    // including none; the whole text must match.
    EXPECT_TRUE(Like("Simulation No.03", "Simulation No.??"));
    EXPECT_FALSE(Like("Simulation No.03-KSV", "Simulation No.??"));
    EXPECT_FALSE(Like("Simulation No.3", "Simulation No.??"));
    EXPECT_TRUE(Like("frmChart2", "frmChart*"));
    EXPECT_TRUE(Like("frmChart", "frmChart*"));
    EXPECT_FALSE(Like("frmConfig", "frmChart*"));
    const std::string micro = Chr(181);
    EXPECT_TRUE(Like("a" + micro + "b", "a?b"));
    // '*' backtracks: it takes "bc" so that "b?" can match "bd".
    EXPECT_TRUE(Like("abcbd", "a*b?"));
    EXPECT_TRUE(Like("", "*"));
    EXPECT_FALSE(Like("", "?"));
}

// Rnd is called 1000 times, and every value must lie in [0, 1).
TEST(Random, SameSequenceEveryRunInUnitInterval) {
    // The first values are fixed by the generator and its seed; a change would move windows.
    std::vector<float> values;
    for (int i = 0; i < 1000; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        values.push_back(r);
    }
    // More than 990 distinct values out of 1000 rules out a short cycle.
    EXPECT_GT(std::set<float>(values.begin(), values.end()).size(), 990u);
    // The first value is pinned to an exact fraction of 2^24.
    EXPECT_FLOAT_EQ(values[0], 48271.0f / (1 << 24));
}
