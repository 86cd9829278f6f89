/*
 * Checks two file readers through a fixture that writes test files into a temporary folder.
 * TextInput reads comma-separated fields one at a time, and RandomAccessFile and readRecord read
 * fixed-length records. The checks cover the values read, the error numbers raised as
 * platform::RuntimeError, and that no file descriptor is left open. expectError turns a raised
 * error into its number, and openDescriptors counts this process's open descriptors.
 */
#include "platform/errors.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <dirent.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

class FilesTest : public ::testing::Test {
protected:
    // Writes in binary mode so "\r\n" reaches the file unchanged. The stream is a temporary, so it
    // is flushed and closed before the returned path is opened.
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir folder_;
    // Declared after folder_ because it is built from it; members are initialised in declaration
    // order.
    const std::filesystem::path dir_ = folder_.path().toStdString();
};

// Returns 0 when f completes; an exception of any other type is not caught and fails the test.
int expectError(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Counts ".", ".." and the descriptor opendir holds as well, but they appear in every count, so
// only differences between two counts mean anything.
int openDescriptors() {
    int count = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++count;
        closedir(d);
    }
    return count;
}

TEST_F(FilesTest, TextInputReadsIndexRecords) {
    // A quoted comma stays in its field, blanks before fields go, and the second record is
    // split over two lines: fields are counted, not lines.
    platform::TextInput in(write("a.idx", "1,0,\"Chip, Bead\",  plain text  ,\"\"\r\n"
                                          "2, 1 ,\"x\"\r\n\"y\"\n\r\n"));
    EXPECT_EQ(in.readInteger(), 1);
    EXPECT_EQ(in.readLong(), 0);
    EXPECT_EQ(in.readString(), "Chip, Bead");
    EXPECT_EQ(in.readString(), "plain text");
    // A quoted empty field gives an empty string, not an error.
    EXPECT_EQ(in.readString(), "");
    // The first record is used up, but the second still follows.
    EXPECT_FALSE(in.atEnd());
    EXPECT_EQ(in.readInteger(), 2);
    EXPECT_EQ(in.readInteger(), 1);
    EXPECT_EQ(in.readString(), "x");
    EXPECT_EQ(in.readString(), "y");
    EXPECT_TRUE(in.atEnd()) << "a final empty line ends the input";
    // Reading after the end raises, rather than returning an empty value.
    EXPECT_EQ(expectError([&] { in.readString(); }), platform::errInputPastEnd);
}

// One line of fields, each read as its row says: the value it gives, or the error it raises.
TEST_F(FilesTest, TextInputNumbers) {
    enum Read { Number, Integer, Long, Single };
    struct Row {
        const char* field;
        Read as;
        double value;   // what it reads, where it raises no error
        // Zero means no error is expected, which matches what expectError returns when nothing is
        // raised.
        int error = 0;
    };
    // 3.3f is the float that readSingle gives, widened to double, so the exact comparison holds.
    const Row rows[] = {{"3.3", Single, 3.3f}, {"-1.5E-3", Number, -1.5e-3}, {"", Number, 0}, {"2.5", Integer, 2},  // halves to even
        {"3.5", Integer, 4}, {"+5", Number, 5}, {"\"7\"", Integer, 7}, {"32767", Integer, 32767}, {"-32768", Integer, -32768},
        {"2147483647", Long, 2147483647.0}, {"-2147483648", Long, -2147483648.0}, {"32768", Integer, 0, platform::errOverflow},
        {"2147483648", Long, 0, platform::errOverflow}, {"-2147483649", Long, 0, platform::errOverflow},
        {"1e39", Single, 0, platform::errOverflow}, {"-1e39", Single, 0, platform::errOverflow},
        {"1e999", Number, 0, platform::errOverflow}, {"abc", Number, 0, platform::errTypeMismatch},
        {"0x10", Number, 0, platform::errTypeMismatch}, {"nan", Number, 0, platform::errTypeMismatch},
        {"inf", Number, 0, platform::errTypeMismatch}, {"-infinity", Single, 0, platform::errTypeMismatch}};
    std::string line;
    // Joins all fields into one line, for example "3.3,-1.5E-3,,2.5,...", with no comma before the
    // first field.
    for (const Row& row : rows) line += std::string(line.empty() ? "" : ",") + row.field;
    platform::TextInput in(write("n.idx", line + "\r\n"));
    for (const Row& row : rows) {
        // Reset for each row: when the read raises, the assignment in the lambda never runs, so an
        // error row expects 0.
        double value = 0;
        const int error = expectError([&] {
            value = row.as == Integer ? in.readInteger() : row.as == Long ? in.readLong() : row.as == Single ? in.readSingle() : in.readNumber();
        });
        EXPECT_EQ(error, row.error) << row.field;
        EXPECT_EQ(value, row.value) << row.field;
    }
    // A field that raises is still consumed; otherwise every later row would read the wrong field
    // and the end would not be reached.
    EXPECT_TRUE(in.atEnd());
}

TEST_F(FilesTest, TextInputMalformedInput) {
    EXPECT_EQ(expectError([&] { platform::TextInput((dir_ / "missing.idx").string()); }), platform::errFileNotFound);
    // A directory in place of a file is reported as not found, too.
    EXPECT_EQ(expectError([&] { platform::TextInput(dir_.string()); }), platform::errFileNotFound);

    // The unclosed quote runs past the line end, so the string never ends and the read hits the
    // end of input.
    platform::TextInput open(write("q.idx", "1,\"never closed\r\n"));
    open.readInteger();
    EXPECT_EQ(expectError([&] { open.readString(); }), platform::errInputPastEnd);

    platform::TextInput shortLine(write("s.idx", "1,2\r\n"));
    shortLine.readInteger();
    shortLine.readInteger();
    EXPECT_TRUE(shortLine.atEnd());
    EXPECT_EQ(expectError([&] { shortLine.readInteger(); }), platform::errInputPastEnd);

    platform::TextInput trailingComma(write("t.idx", "1,\r\n"));
    trailingComma.readInteger();
    EXPECT_EQ(trailingComma.readString(), "") << "a comma at the line end leaves one empty field";
    EXPECT_EQ(expectError([&] { trailingComma.readString(); }), platform::errInputPastEnd);

    platform::TextInput empty(write("e.idx", ""));
    EXPECT_TRUE(empty.atEnd());
}

// 21 bytes with values 0 to 20, which make three 7-byte records.
TEST_F(FilesTest, RandomAccessReadsWholeRecords) {
    std::string bytes;
    for (int i = 0; i < 3 * 7; ++i) bytes.push_back(static_cast<char>(i));
    const std::string path = write("r.dat", bytes + "xy");  // a partial fourth record

    platform::RandomAccessFile file(path, 7);
    // 23 bytes / 7 = 3 whole records; the 2 trailing bytes do not count.
    EXPECT_EQ(file.recordCount(), 3);
    // Record numbers start at 1, so record 2 holds bytes 7 to 13.
    const auto second = file.get(2);
    ASSERT_EQ(second.size(), 7u);
    EXPECT_EQ(second.front(), 7);
    EXPECT_EQ(second.back(), 13);
    EXPECT_EQ(file.get(1).front(), 0) << "records can be read in any order";
    EXPECT_EQ(file.get(3).back(), 20);

    // Numbers below 1 are bad numbers, while numbers past the last record (the partial fourth
    // included) are past the end.
    EXPECT_EQ(expectError([&] { file.get(0); }), platform::errBadRecordNumber);
    EXPECT_EQ(expectError([&] { file.get(-1); }), platform::errBadRecordNumber);
    EXPECT_EQ(expectError([&] { file.get(4); }), platform::errInputPastEnd);
    EXPECT_EQ(expectError([&] { file.get(1000000); }), platform::errInputPastEnd);
    EXPECT_EQ(file.get(2), second) << "a failed read leaves the file usable";

    EXPECT_EQ(expectError([&] { platform::readRecord((dir_ / "none.dat").string(), 7, 1); }), platform::errFileNotFound);
    // A record length of zero is rejected before any read.
    EXPECT_EQ(expectError([&] { platform::readRecord(path, 0, 1); }), platform::errInvalidArgument);
}

// 10 bytes in 5-byte records make 2 records. Record 3 is past the end and record 0 is a bad
// number, so every loop pass takes a success path and both error paths.
TEST_F(FilesTest, EveryFileIsClosedOnEveryPath) {
    const std::string path = write("c.dat", std::string(10, 'a'));
    const std::string idx = write("c.idx", "1\r\n");
    const int before = openDescriptors();
    for (int i = 0; i < 50; ++i) {
        platform::readRecord(path, 5, 2);
        expectError([&] { platform::readRecord(path, 5, 3); });
        expectError([&] { platform::readRecord(path, 5, 0); });
        platform::TextInput in(idx);
        in.readInteger();
        // "1\r\n" holds one field, so this second read raises.
        expectError([&] { in.readInteger(); });
    }
    // in is destroyed at the end of each pass; equal counts after 50 passes show that no path
    // leaves a descriptor open.
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
