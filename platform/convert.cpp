/*
 * Converts between numbers and text, and cuts UTF-8 text by 1-based character positions, raising
 * RuntimeError through raiseError on bad input. Text becomes a number through parseNumber, which
 * accepts a strict grammar with the current QLocale decimal sign and rewrites it in "C" form for
 * std::from_chars; CDbl, CSng and IsNumeric act on its result. Numbers become text through
 * generalForm's %G text, then localised or printedForm, while Format rounds its own 15-digit
 * decimal text. The text functions locate characters through characterOffsets, so every position
 * and length counts characters, not bytes.
 */
#include "platform/convert.h"

#include <QLocale>
#include <QString>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <random>
#include <system_error>
#include <vector>

#include "platform/errors.h"

namespace platform {

namespace {

// Rounds to nearest with ties to even: 2.5 gives 3 from std::round, which is odd, so 2 is
// returned; -2.5 gives -3, then -2; 3.5 gives 4 and stays. NaN and infinity raise Overflow here,
// because NaN would pass the range comparisons in CInt and CLng.
double roundHalfEven(double value) {
    if (!std::isfinite(value)) raiseError(errOverflow);
    const double r = std::round(value);
    // std::round takes halves away from zero; step back when that landed on an odd number.
    if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(r, 2.0) != 0) return r - std::copysign(1.0, value);
    return r;
}

// CDbl turns Overflow into errOverflow and NotNumber into errTypeMismatch; IsNumeric accepts only
// Number.
enum class Parsed { Number, NotNumber, Overflow };

// Parses the strict numeric grammar with the locale's decimal sign.
Parsed parseNumber(const std::string& text, double& value) {
    // Compared as a byte string, so a decimal sign of several bytes is matched as a whole.
    const std::string decimal = DecimalSign();
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;

    std::string plain;  // the number in "C" form for from_chars
    // A minus sign is kept, but a plus sign is dropped because from_chars refuses it.
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    // Counts mantissa digits on both sides of the decimal sign; "-", "." or blank text has none.
    int digits = 0;
    auto takeDigits = [&] {
        int n = 0;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            ++n;
        }
        return n;
    };
    digits += takeDigits();
    // Only the locale's sign counts: with a comma locale, "1.5" stops at "." and fails the end
    // check below.
    if (end - i >= decimal.size() && text.compare(i, decimal.size(), decimal) == 0) {
        i += decimal.size();
        plain += '.';
        digits += takeDigits();
    }
    if (digits == 0) return Parsed::NotNumber;
    // The exponent needs a digit, so "1e" and "1e+" are not numbers; its digits do not count
    // towards the mantissa.
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        plain += 'e';
        if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        if (takeDigits() == 0) return Parsed::NotNumber;
    }
    // Any leftover text, such as "12abc" or "1,000" with "." as sign, makes the whole text not a
    // number.
    if (i != end) return Parsed::NotNumber;

    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow is a tiny number, not an error; overflow is beyond every range.
        const auto e = plain.find('e');
        // "1e-400" has a minus after the 'e' and becomes 0; "-1e400" has its minus before the 'e'
        // only, so it is Overflow like "1e400".
        if (e != std::string::npos && plain.find('-', e) != std::string::npos) {
            value = 0;
            return Parsed::Number;
        }
        return Parsed::Overflow;
    }
    if (ec != std::errc() || ptr != plain.data() + plain.size()) return Parsed::NotNumber;
    return std::isfinite(value) ? Parsed::Number : Parsed::Overflow;
}

// The general form with "." as decimal sign: %G with the type's significant digits.
std::string generalForm(double value, int digits) {
    // Zero returns "0" here, so -0.0 never prints as "-0".
    if (value == 0) return "0";
    char buffer[64];
    // %G drops trailing zeros and switches to exponent form when the exponent is below -4 or at
    // least digits: 1e15 with 15 digits prints "1E+15".
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

// Only the first '.' is replaced; %G text holds at most one, and the exponent part has none.
std::string localised(std::string text) {
    const std::string decimal = DecimalSign();
    if (decimal == ".") return text;
    const auto dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, decimal);
    return text;
}

// The printed form: no zero before the decimal point, a blank for the plus sign.
std::string printedForm(std::string text) {
    // "-0.5" becomes "-.5", "0.25" becomes " .25" and "12" becomes " 12".
    const bool negative = !text.empty() && text[0] == '-';
    std::string body = negative ? text.substr(1) : text;
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return (negative ? "-" : " ") + body;
}

// --- UTF-8 positions.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of each character start, plus the text's size at the end.
std::vector<std::size_t> characterOffsets(const std::string& text) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isContinuation(static_cast<unsigned char>(text[i])) || offsets.empty()) offsets.push_back(i);
    // With the size appended, offsets.size() - 1 is the character count and offsets[k + 1] -
    // offsets[k] is the byte length of character k: "aé" gives {0, 1, 3}.
    offsets.push_back(text.size());
    return offsets;
}

// Splits the text into one string per character, so Like compares a multi-byte character as one
// unit.
std::vector<std::string> characters(const std::string& text) {
    const auto offsets = characterOffsets(text);
    std::vector<std::string> result;
    for (std::size_t k = 0; k + 1 < offsets.size(); ++k)
        result.push_back(text.substr(offsets[k], offsets[k + 1] - offsets[k]));
    return result;
}

}  // namespace

// --- Numbers ---------------------------------------------------------------------------------------

std::int16_t CInt(double value) {
    // 32767.5 rounds to 32768 and raises Overflow; -32768.5 rounds to -32768 and is kept.
    const double r = roundHalfEven(value);
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        raiseError(errOverflow);
    return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double value) {
    const double r = roundHalfEven(value);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        raiseError(errOverflow);
    return static_cast<std::int32_t>(r);
}

double CDbl(const std::string& text) {
    double value = 0;
    switch (parseNumber(text, value)) {
        case Parsed::Number: return value;
        // raiseError does not return, so there is no fall-through into the next case.
        case Parsed::Overflow: raiseError(errOverflow);
        case Parsed::NotNumber: break;
    }
    raiseError(errTypeMismatch);
}

float CSng(const std::string& text) {
    const double value = CDbl(text);
    // The text must parse within double range first; beyond the largest float, "1e39" raises
    // Overflow as well.
    if (std::fabs(value) > FLT_MAX) raiseError(errOverflow);
    return static_cast<float>(value);
}

bool IsNumeric(const std::string& text) {
    double value = 0;
    // True exactly when CSng would return without raising an error.
    return parseNumber(text, value) == Parsed::Number && std::fabs(value) <= FLT_MAX;
}

// Read on each call, so a change of the default QLocale applies to later conversions.
std::string DecimalSign() { return QLocale().decimalPoint().toStdString(); }

std::string generalNumber(double value, int digits) { return localised(generalForm(value, digits)); }
// CStr localises its text: CStr(0.5) gives "0,5" in a comma locale.
std::string CStr(float value) { return generalNumber(value, 7); }
std::string CStr(double value) { return generalNumber(value, 15); }
std::string CStr(int value) { return std::to_string(value); }
std::string Str(float value) { return printedForm(generalForm(value, 7)); }
std::string Str(double value) { return printedForm(generalForm(value, 15)); }
std::string Str(int value) {
    // A number that is not negative shows a space where the minus sign would stand.
    std::string text = value < 0 ? "" : " ";
    return text += std::to_string(value);
}

// Only the six patterns listed are accepted; any other pattern, or a value that is not finite,
// raises errInvalidArgument.
std::string Format(double value, const std::string& pattern) {
    static const char* const known[] = {"0", "00", "0.#", "0.##", "0.00", "#"};
    bool ok = false;
    for (const char* k : known) ok = ok || pattern == k;
    if (!ok || !std::isfinite(value)) raiseError(errInvalidArgument);

    // "0.#" gives decimals 1, minDecimals 0 and minIntDigits 1; "#" has no point, so decimals is 0
    // and minIntDigits is 0.
    const auto point = pattern.find('.');
    const std::string intPattern = pattern.substr(0, point);
    const std::string fracPattern = point == std::string::npos ? "" : pattern.substr(point + 1);
    const int decimals = static_cast<int>(fracPattern.size());
    const int minDecimals = static_cast<int>(std::count(fracPattern.begin(), fracPattern.end(), '0'));
    const int minIntDigits = static_cast<int>(std::count(intPattern.begin(), intPattern.end(), '0'));

    // Round the 15-digit decimal text of the value, so 2.675 rounds as written, not as stored.
    char buffer[64];
    std::string mantissa;
    int exponent = 0;
    {
        // The magnitude is printed, and the minus sign is added back only at the end.
        std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
        const std::string e(buffer);
        const auto ePos = e.find('e');
        mantissa = e.substr(0, 1) + e.substr(2, ePos - 2);  // 15 digits d0 d1 ... d14
        exponent = std::stoi(e.substr(ePos + 1));            // value = d0.d1... x 10^exponent
    }
    // Integer digits and fraction digits at full precision.
    std::string whole, frac;
    if (exponent >= 0) {
        // Zeros are appended when the exponent is above 14, so 1e20 gives a whole part of 21
        // digits.
        mantissa.resize(std::max<std::size_t>(mantissa.size(), exponent + 1), '0');
        whole = mantissa.substr(0, exponent + 1);
        frac = mantissa.substr(exponent + 1);
    } else {
        whole = "0";
        // 0.05 has exponent -2, so frac becomes "0" followed by "500…".
        frac = std::string(-exponent - 1, '0') + mantissa;
    }
    // Round half away from zero at the pattern's decimals.
    const bool up = static_cast<int>(frac.size()) > decimals && frac[decimals] >= '5';
    frac.resize(decimals, '0');
    std::string number = whole + frac;
    if (up) {
        int k = static_cast<int>(number.size()) - 1;
        while (k >= 0 && number[k] == '9') number[k--] = '0';
        // Carry through nines: 9.96 with "0.#" turns "99" into "100".
        if (k >= 0) ++number[k]; else number.insert(0, "1");
    }
    // The split is redone because a carry may lengthen number, as in "100", which splits into "10"
    // and "0".
    whole = number.substr(0, number.size() - decimals);
    frac = number.substr(number.size() - decimals);

    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    // Only "#" has no '0' before the point, so Format(0.4, "#") returns an empty string.
    if (whole == "0" && minIntDigits == 0) whole.clear();
    const auto intDigits = static_cast<std::size_t>(minIntDigits);
    // Pads with zeros on the left to the pattern's count: 5 with "00" gives "05".
    if (whole.size() < intDigits) whole.insert(0, intDigits - whole.size(), '0');
    while (static_cast<int>(frac.size()) > minDecimals && frac.back() == '0') frac.pop_back();

    std::string text = whole;
    if (point != std::string::npos) text += DecimalSign() + frac;
    // When every rounded digit is zero, the minus sign is dropped: -0.004 with "0.00" gives
    // "0.00".
    const bool zero = number.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero) ? "-" + text : text;
}

// --- Text ------------------------------------------------------------------------------------------

std::size_t Len(const std::string& text) { return characterOffsets(text).size() - 1; }

// start is a 1-based character position: below 1 raises, past the end gives "", and a negative
// length runs to the end. Mid("héllo", 2, 3) uses offsets {0,1,3,4,5,6} to give "éll".
std::string Mid(const std::string& text, long start, long length) {
    if (start < 1) raiseError(errInvalidArgument);
    const auto offsets = characterOffsets(text);
    const long count = static_cast<long>(offsets.size()) - 1;
    if (start > count) return {};
    const long last = length < 0 ? count : std::min(count, start - 1 + length);
    return text.substr(offsets[start - 1], offsets[last] - offsets[start - 1]);
}

std::string Left(const std::string& text, long length) {
    if (length < 0) raiseError(errInvalidArgument);
    return length == 0 ? std::string() : Mid(text, 1, length);
}

std::string Right(const std::string& text, long length) {
    if (length < 0) raiseError(errInvalidArgument);
    const long count = static_cast<long>(Len(text));
    // Right("abc", 5) returns the whole text; Right("abc", 2) starts at character 3 - 2 + 1 = 2.
    return length >= count ? text : Mid(text, count - length + 1);
}

long InStr(const std::string& text, const std::string& find, long start) {
    if (start < 1) raiseError(errInvalidArgument);
    const auto offsets = characterOffsets(text);
    const long count = static_cast<long>(offsets.size()) - 1;
    // An empty find matches at one past the last character: InStr("abc", "", 4) gives 4, and a
    // start of 5 gives 0.
    if (start > count) return find.empty() && start == count + 1 ? start : 0;
    if (find.empty()) return start;
    const auto at = text.find(find, offsets[start - 1]);
    if (at == std::string::npos) return 0;
    // lower_bound turns the byte offset of the match back into a 1-based character position.
    return static_cast<long>(std::lower_bound(offsets.begin(), offsets.end(), at) - offsets.begin()) + 1;
}

std::string Chr(int code) {
    if (code < 0 || code > 255) raiseError(errInvalidArgument);
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    // Codes from 128 to 255 become two UTF-8 bytes: 233 gives 0xC3 0xA9.
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

// '?' matches any one character and '*' matches any run, including an empty one; every other
// character must match exactly.
bool Like(const std::string& text, const std::string& pattern) {
    const auto s = characters(text);
    const auto p = characters(pattern);
    // Greedy match with one backtrack point for the last '*'.
    std::size_t i = 0, j = 0, starP = std::string::npos, starS = 0;
    while (i < s.size()) {
        if (j < p.size() && (p[j] == "?" || (p[j] != "*" && p[j] == s[i]))) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == "*") {
            starP = j++;
            starS = i;
        } else if (starP != std::string::npos) {
            // The last '*' takes one more character of the text, and the match starts again right
            // after it.
            j = starP + 1;
            i = ++starS;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == "*") ++j;
    return j == p.size();
}

float Rnd() {
    // A fixed seed: the sequence is part of the program's behaviour (window placement).
    static std::minstd_rand engine(1);
    constexpr std::uint32_t Span = 1u << 24;  // exact in a float, so the result stays below 1
    // Keeps the engine's low 24 bits; the largest result is (2^24 - 1) / 2^24, so values lie in
    // [0, 1).
    return static_cast<float>(engine() % Span) / static_cast<float>(Span);
}

}  // namespace platform
