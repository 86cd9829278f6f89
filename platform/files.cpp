#include "platform/files.h"

#include "platform/errors.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Digits with an optional sign, one decimal point and an exponent; nothing else, so that
// hex, "inf", "nan" and stray text are refused rather than half read.
bool isPlainNumber(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// A folder opens as a stream on this system but holds no data; it is as missing as no file. A file
// that is there but cannot be opened is told apart, so the user looks at its rights, not for it.
void requireFile(const std::string& path, bool opened) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) raiseError(errFileNotFound, path + " is a folder, not a file");
    if (opened) return;
    if (std::filesystem::exists(path, ec)) raiseError(errPathFileAccess, "Cannot read " + path + ": " + std::strerror(errno));
    raiseError(errFileNotFound, "File not found: " + path);
}

// Offending text as a description quotes it: bytes outside printable ASCII as \xNN and at most 24
// characters, cut with "...", so that a binary or runaway field still leaves a readable message.
std::string excerpt(std::string_view field) {
    constexpr std::size_t most = 24;
    constexpr char hex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        const std::string piece = byte >= 0x20 && byte <= 0x7e ? std::string(1, c) : std::string{'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        if (shown.size() + piece.size() > most) return shown + "...";
        shown += piece;
    }
    return shown;
}

[[noreturn]] void outOfRange(std::string_view typed) { raiseError(errOverflow, excerpt(typed) + " is out of range"); }

double wholeNumber(double value, double low, double high, const std::string& typed) {
    const double rounded = std::nearbyint(value);  // the default rounding mode takes halves to even
    if (!(rounded >= low && rounded <= high)) outOfRange(typed);
    return rounded;
}

}  // namespace

TextInput::TextInput(const std::string& path) : path_(path) {
    std::ifstream file(path, std::ios::binary);
    requireFile(path, static_cast<bool>(file));
    text_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TextInput::atEnd() const {
    for (std::size_t i = pos_; i < text_.size(); ++i) {
        if (!isBlank(text_[i]) && !isLineEnd(text_[i])) return false;
    }
    return true;
}

std::string TextInput::nextField() {
    // After a comma a field follows, if only an empty one; after a line end, only blank lines
    // left means the input is used up.
    fieldStart_ = pos_;
    if (!afterComma_ && atEnd()) {
        // The record ends on the last line that holds anything.
        while (fieldStart_ > 0 && (isBlank(text_[fieldStart_ - 1]) || isLineEnd(text_[fieldStart_ - 1]))) --fieldStart_;
        raiseError(errInputPastEnd, "the file ends inside the record");
    }
    afterComma_ = false;
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    fieldStart_ = pos_;

    std::string value;
    if (text_[pos_] == '"') {
        const std::size_t close = text_.find('"', pos_ + 1);
        if (close == std::string::npos) raiseError(errInputPastEnd, "a quoted field has no closing quote");
        value = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Anything between the closing quote and the delimiter is not part of the field.
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
        value = text_.substr(start, pos_ - start);
        while (!value.empty() && isBlank(value.back())) value.pop_back();
    }

    if (pos_ < text_.size()) {
        if (text_[pos_] == ',') {
            ++pos_;
            afterComma_ = true;
        } else if (text_[pos_] == '\r') {
            ++pos_;
            if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        } else {
            ++pos_;
        }
    }
    lastField_ = value;
    return value;
}

std::string TextInput::readString() { return nextField(); }

int TextInput::line() const {
    // CR LF, LF and CR each end a line.
    int line = 1;
    for (std::size_t i = 0; i < fieldStart_ && i < text_.size(); ++i)
        if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++line;
    return line;
}

double TextInput::readNumber() {
    const std::string field = nextField();
    if (field.empty()) return 0.0;
    // Worked out only for a field at fault: start-up reads every number of both indexes.
    const auto notANumber = [&field] { raiseError(errTypeMismatch, "\"" + excerpt(field) + "\" is not a number"); };
    if (!isPlainNumber(field)) notANumber();
    const std::string_view digits = std::string_view(field).substr(field[0] == '+');  // from_chars takes no plus sign
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) outOfRange(digits);
    if (ec != std::errc() || end != digits.data() + digits.size()) notANumber();
    return value;
}

std::int16_t TextInput::readInteger() {
    return static_cast<std::int16_t>(wholeNumber(readNumber(), -32768.0, 32767.0, lastField_));
}

std::int32_t TextInput::readLong() {
    return static_cast<std::int32_t>(wholeNumber(readNumber(), -2147483648.0, 2147483647.0, lastField_));
}

float TextInput::readSingle() {
    const double value = readNumber();
    if (std::fabs(value) > std::numeric_limits<float>::max()) outOfRange(lastField_);
    return static_cast<float>(value);
}

RandomAccessFile::RandomAccessFile(const std::string& path, std::size_t recordLength)
    : file_(path, std::ios::binary), path_(path), recordLength_(recordLength) {
    if (recordLength == 0) raiseError(errInvalidArgument);
    requireFile(path, static_cast<bool>(file_));
}

std::int64_t RandomAccessFile::recordCount() {
    file_.clear();
    file_.seekg(0, std::ios::end);
    const std::streamoff size = file_.tellg();
    if (size < 0) raiseError(errInputPastEnd);
    return static_cast<std::int64_t>(size) / static_cast<std::int64_t>(recordLength_);
}

std::vector<std::uint8_t> RandomAccessFile::get(std::int64_t recordNumber) {
    // The upper bound keeps the byte offset far inside a 64-bit file position.
    if (recordNumber < 1 || recordNumber > std::numeric_limits<std::int32_t>::max()) raiseError(errBadRecordNumber);
    if (recordNumber > recordCount()) raiseError(errInputPastEnd);

    std::vector<std::uint8_t> bytes(recordLength_);
    file_.clear();
    file_.seekg(static_cast<std::streamoff>((recordNumber - 1) * static_cast<std::int64_t>(recordLength_)));
    file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file_.gcount() != static_cast<std::streamsize>(bytes.size())) raiseError(errInputPastEnd);
    return bytes;
}

std::vector<std::uint8_t> readRecord(const std::string& path, std::size_t recordLength, std::int64_t recordNumber) {
    RandomAccessFile file(path, recordLength);
    return file.get(recordNumber);
}

}  // namespace platform
