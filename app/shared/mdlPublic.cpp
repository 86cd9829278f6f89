// Start-up of the program and the loading of the shared tables.
#include "app/shared/mdlPublic.h"

#include <algorithm>
#include <memory>

#include "app/shared/data_files.h"
#include "app/shared/form_tools.h"
#include "app/shared/main_window.h"
#include "platform/convert.h"
#include "platform/application.h"
#include "platform/dispatch.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/files.h"
#include "platform/strings.h"

namespace mdlPublic {

namespace {

// Dielectric constants of the board materials, in the order of their names 6101 to 6107.
constexpr float kMaterialK[7] = {4.1f, 4.4f, 4.3f, 4.6f, 4.4f, 4.0f, 4.7f};
constexpr int kFirstMaterialString = 6101;

}  // namespace

std::string dataFolder() { return ProgramFolder + PathSep + "data"; }

std::string dataPath(const std::string& fileName) { return dataFolder() + PathSep + fileName; }

namespace {

// Where in an index file the field last read stands, to open a failure's description.
std::string lineOf(const platform::TextInput& input, const std::string& path) {
    return path + ", line " + std::to_string(input.line());
}

// One field of an index record: a failure says which file, which line and which field, and what is
// wrong with it, so that the start-up's one message is enough to mend the file.
template <class Read>
auto indexField(platform::TextInput& input, const std::string& path, const char* name, Read read) {
    try {
        return read();
    } catch (const platform::RuntimeError& e) {
        platform::raiseError(e.number(), lineOf(input, path) + ", " + name + ": " + e.description());
    }
}

[[noreturn]] void tooManyRecords(const platform::TextInput& input, const std::string& path, int most) {
    platform::raiseError(platform::errSubscript, lineOf(input, path) + ": more than " + std::to_string(most) +
                                                     " records; the program reads at most " + std::to_string(most));
}

// The readers take an index without a record, the start does not: it would leave every part or IC
// unknown with nothing said about why.
void requireRecords(int count, const std::string& index) {
    if (count == 0) platform::raiseError(platform::errInputPastEnd, dataPath(index) + " holds no record");
}

}  // namespace

void loadFilterIndex(const std::string& path) {
    // Read into a scratch table so that a failure leaves no partial table behind.
    auto table = std::make_unique<std::array<FilterIndexRecord, MaxFilters>>();
    int count = 0;
    platform::TextInput input(path);
    const auto text = [&](const char* name) { return indexField(input, path, name, [&] { return input.readString(); }); };
    while (!input.atEnd()) {
        if (count >= MaxFilters) {
            input.readString();  // to the line of the record too many
            tooManyRecords(input, path, MaxFilters);
        }
        FilterIndexRecord& r = (*table)[count];
        r.RecNo = indexField(input, path, "record number", [&] { return input.readInteger(); });
        if (r.RecNo < 1)
            platform::raiseError(platform::errBadRecordNumber, lineOf(input, path) + ", record number: " +
                                                                   std::to_string(r.RecNo) + " names no record of filter.dat");
        r.PartType = indexField(input, path, "part type", [&] { return input.readLong(); });
        r.Primary = text("classification");
        r.Secondary = text("series");
        r.Tertiary = text("group");
        r.PartNote = text("note");
        r.GlobalPartNum = text("part number");
        r.PrevPartNum = text("previous part number");
        ++count;
    }
    FilterIndex = *table;
    FilterCount = static_cast<std::int16_t>(count);
}

void loadIcIndex(const std::string& path) {
    std::array<IcIndexRecord, MaxIcs> table{};
    int count = 0;
    platform::TextInput input(path);
    const auto text = [&](const char* name) { return indexField(input, path, name, [&] { return input.readString(); }); };
    while (!input.atEnd()) {
        if (count >= MaxIcs) {
            input.readString();
            tooManyRecords(input, path, MaxIcs);
        }
        IcIndexRecord& r = table[count];
        r.RecNo = static_cast<std::int16_t>(count + 1);
        r.Role = indexField(input, path, "kind", [&] { return input.readInteger(); });
        r.Family = text("family");
        r.Name = text("name");
        r.Voltage = indexField(input, path, "supply voltage", [&] { return input.readSingle(); });
        ++count;
    }
    IcIndex = table;
    IcCount = static_cast<std::int16_t>(count);
}

void checkDataRecords() {
    int lastFilter = 0;
    for (int i = 0; i < FilterCount; ++i) lastFilter = std::max<int>(lastFilter, FilterIndex[static_cast<std::size_t>(i)].RecNo);
    app::checkDataFile(dataFolder(), "filter.dat", lastFilter, "filtere.idx");
    app::checkDataFile(dataFolder(), "ic.dat", IcCount, "ic.idx");
}

void fillMaterials() {
    std::array<MaterialRecord, 7> table;
    for (int i = 0; i < 7; ++i) {
        table[i].Name = platform::LoadResString(kFirstMaterialString + i);
        table[i].K = kMaterialK[i];
    }
    // Names carry their constant; in a decimal-comma locale it reads "K=4,1" like every number shown.
    if (platform::DecimalSign() == ",")
        for (MaterialRecord& m : table) ReplaceAll(m.Name, ".", ",");
    Materials = table;
}

void Main() {
    try {
        // Always "/" here: the folder of a Linux program has no drive letter to look past.
        PathSep.assign(1, '/');
        loadFilterIndex(dataPath("filtere.idx"));
        requireRecords(FilterCount, "filtere.idx");
        loadIcIndex(dataPath("ic.idx"));
        requireRecords(IcCount, "ic.idx");
        checkDataRecords();
        fillMaterials();
        ConfigWindowState = 2;
        Config2WindowState = 2;
        app::mainWindow().Show();
    } catch (...) {
        platform::showErrorBox("Vandor.Public.Main", platform::trappedError());
        // A start-up that failed part-way leaves no window behind, so the program ends, and says to
        // whatever started it that it failed.
        platform::setExitStatus(1);
        app::unloadForms();
    }
}

}  // namespace mdlPublic
