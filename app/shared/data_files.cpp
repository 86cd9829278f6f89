/*
 * Turns the packed filter.dat and ic.dat records into structs, reads single records by number and
 * tests whether decoded records are plausible. Each decode first requires the exact record length
 * and then reads the fields in layout order through ByteReader. The fault functions return words
 * for the first implausible field, or "". checkDataFile compares the file's size with the count
 * the index names, then decodes and tests every record up to that count.
 */
#include "app/shared/data_files.h"

#include "platform/errors.h"
#include "platform/files.h"

#include <bit>
#include <cmath>
#include <filesystem>
#include <vector>

namespace app {

namespace {

// Reads the packed little-endian fields in order, whatever the host's byte order and alignment.
class ByteReader {
public:
    // Indexes are never checked against the span's size, so every decode calls requireLength
    // first.
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::int16_t int16() {
        // The low byte comes first: the bytes 0x34 0x12 give 0x1234 (4660), and 0xFF 0xFF gives
        // 0xFFFF, which the cast turns into -1.
        const auto value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return static_cast<std::int16_t>(value);
    }
    float single() {
        std::uint32_t value = 0;
        // The loop runs from the fourth byte down to the first, so the last byte ends up highest:
        // 00 00 80 3F gives 0x3F800000, which is 1.0f.
        for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return std::bit_cast<float>(value);
    }
    std::uint8_t byte() { return bytes_[pos_++]; }
    std::size_t position() const { return pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

void requireLength(std::span<const std::uint8_t> bytes, std::size_t length) {
    // Any other length is refused, longer as well as shorter, with errInputPastEnd (62).
    if (bytes.size() != length) platform::raiseError(platform::errInputPastEnd);
}

}  // namespace

FilterRecord decodeFilterRecord(std::span<const std::uint8_t> bytes) {
    // With the length fixed at 2 + 35*10 + 5*22 + 4*804 = 3678 bytes, every read below stays
    // inside the span.
    requireLength(bytes, FilterRecordLength);
    ByteReader in(bytes);
    FilterRecord record;
    record.reserved = in.int16();
    for (auto& e : record.Elements) {
        e.kind = in.int16();
        e.node1 = in.int16();
        e.node2 = in.int16();
        e.value = in.single();
    }
    for (auto& t : record.TransElements) {
        t.kind = in.int16();
        t.node1 = in.int16();
        t.node2 = in.int16();
        t.node3 = in.int16();
        t.node4 = in.int16();
        t.L1 = in.single();
        t.L2 = in.single();
        t.k = in.single();
    }
    // The 804 singles are read in block order, so curve(b) covers points 201*b to 201*b + 200.
    for (auto& v : record.FreqCurves) v = in.single();
    return record;
}

IcRecord decodeIcRecord(std::span<const std::uint8_t> bytes) {
    requireLength(bytes, IcRecordLength);
    ByteReader in(bytes);
    IcRecord record;
    // The 8 header bytes are taken raw and are not interpreted.
    for (auto& b : record.header) b = in.byte();
    for (auto& e : record.Elements) {
        e.kind = in.int16();
        e.node1 = in.int16();
        e.node2 = in.int16();
        e.value = in.single();
    }
    return record;
}

std::string dataFilePath(const std::string& dataFolder, const std::string& name) {
    // An empty folder yields the bare name; "data/" and "data" both give "data/filter.dat".
    if (dataFolder.empty() || dataFolder.back() == '/') return dataFolder + name;
    return dataFolder + "/" + name;
}

FilterRecord readFilterRecord(const std::string& dataFolder, std::int64_t recordNumber) {
    const std::vector<std::uint8_t> bytes =
        platform::readRecord(dataFilePath(dataFolder, "filter.dat"), FilterRecordLength, recordNumber);
    return decodeFilterRecord(bytes);
}

IcRecord readIcRecord(const std::string& dataFolder, std::int64_t recordNumber) {
    const std::vector<std::uint8_t> bytes =
        platform::readRecord(dataFilePath(dataFolder, "ic.dat"), IcRecordLength, recordNumber);
    return decodeIcRecord(bytes);
}

namespace {

std::string valueFault(float value) {
    // Negative, infinite and NaN values are faults; std::to_string prints six decimals, so -1
    // reads "-1.000000".
    return std::isfinite(value) && value >= 0 ? "" : "an element value of " + std::to_string(value);
}

}  // namespace

std::string filterRecordFault(const FilterRecord& record) {
    for (const FilterElement& e : record.Elements) {
        if (e.kind < 0 || e.kind > 3) return "an element of kind " + std::to_string(e.kind) + ", not 0 to 3";
        // A value is tested only for kinds 1 to 3, so the value of an unused slot (kind 0) is
        // never looked at.
        if (std::string fault = e.kind != 0 ? valueFault(e.value) : ""; !fault.empty()) return fault;
    }
    for (const FilterTransElement& t : record.TransElements) {
        if (t.kind != 0 && t.kind != 4) return "coupled inductors of kind " + std::to_string(t.kind) + ", not 0 or 4";
        // Only coupled inductors of kind 4 have their values tested, and only for being numbers,
        // not for their sign.
        if (t.kind == 4 && !(std::isfinite(t.L1) && std::isfinite(t.L2) && std::isfinite(t.k)))
            return "coupled inductors whose values are no numbers";
    }
    for (const float v : record.FreqCurves)
        if (!std::isfinite(v)) return "a curve point that is no number";
    const auto freq = record.curve(0);
    // Block 0 must start above 0 and rise strictly; the report counts from 1, so a repeat at index
    // 5 reads "point 6".
    for (std::size_t i = 0; i < freq.size(); ++i)
        if (freq[i] <= 0 || (i > 0 && freq[i] <= freq[i - 1]))
            return "frequencies that do not rise from above 0 (point " + std::to_string(i + 1) + ")";
    return "";
}

std::string icRecordFault(const IcRecord& record) {
    for (const IcElement& e : record.Elements) {
        // Unused slots are skipped before the kind's range check, so kind 0 never counts as a
        // fault.
        if (e.kind == 0) continue;
        if (e.kind < 10 || e.kind > 39) return "an element of kind " + std::to_string(e.kind) + ", not 0 or 10 to 39";
        if (std::string fault = valueFault(e.value); !fault.empty()) return fault;
    }
    return "";
}

void checkDataFile(const std::string& dataFolder, const std::string& name, std::int64_t records, const std::string& index) {
    const std::string path = dataFilePath(dataFolder, name);
    // Any name other than "filter.dat" is read with the ic.dat layout.
    const bool filter = name == "filter.dat";
    const std::size_t length = filter ? FilterRecordLength : IcRecordLength;
    platform::RandomAccessFile file(path, length);
    std::error_code ec;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    // With length 3678 and a size of 7400, whole is 2 and the remainder is 44.
    const auto whole = size / static_cast<std::int64_t>(length);
    const auto where = [&path](std::int64_t r) { return path + ", record " + std::to_string(r) + ": "; };
    // Suppose the index names 3 records and the file holds 2 whole ones: a remainder of 44 reports
    // record 3 "cut short ... 44 bytes into it, of 3678", while a remainder of 0 reports it
    // "missing".
    if (records > whole) {
        const std::int64_t part = size % static_cast<std::int64_t>(length);
        if (part > 0)
            platform::raiseError(platform::errInputPastEnd, where(whole + 1) + "cut short: the file ends " + std::to_string(part) +
                                                                " bytes into it, of " + std::to_string(length));
        platform::raiseError(platform::errInputPastEnd, where(whole + 1) + "missing: the file ends before it, and " + index +
                                                            " names records up to " + std::to_string(records));
    }
    // Only records 1 to `records` are checked; records beyond the index's last are not, and a
    // count below 1 checks none.
    for (std::int64_t r = 1; r <= records; ++r) {
        const std::vector<std::uint8_t> bytes = file.get(r);
        const std::string fault = filter ? filterRecordFault(decodeFilterRecord(bytes)) : icRecordFault(decodeIcRecord(bytes));
        // The first faulty record stops the check and raises errTypeMismatch (13), naming the file
        // and the record.
        if (!fault.empty())
            platform::raiseError(platform::errTypeMismatch, where(r) + "not a record of " + name + ": it holds " + fault);
    }
}

}  // namespace app
