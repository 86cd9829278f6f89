/*
 * Tests of start-up: Main reads the two index files and the two record files, opens the main
 * window or shows one error box and ends with a failure status; also how index fields are parsed,
 * material names across locales, and settings reads. The Startup fixture drives Main the same way
 * each time, and expectStartFailure checks everything a failed start must leave behind: exactly
 * one box, no form loaded and exit status 1. Several tests rewrite the data files written by the
 * shared set-up before they run Main.
 */
#include <QDir>
#include <QFile>
#include <QLocale>

#include <optional>
#include <string>
#include <vector>

#include "app/shell/frmMain.h"
#include "app/shell/shell_fixture.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace {

using namespace mdlPublic;
using shelltest::ShellTest;

class Startup : public ShellTest {
protected:
    // Runs Main with the start dialog skipped, so only the tables and the main window are involved.
    void runMain() {
        // Cleared before each run, because the loop test calls Main many times and a status of 1
        // from an earlier row would otherwise hide a success or pass a failure.
        platform::setExitStatus(0);
        setSetting("StartDialog", "1");
        shelltest::registerFakeConfigForms();
        Main();
    }
    bool mainWindowOpen() const { return platform::loadedForm<frmMain>() != nullptr; }
    void expectStartFailure(int number) {
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].title, "Vandor.Public.Main");
        EXPECT_EQ(boxes()[0].style, 16);
        // rfind with position 0 checks for a prefix: the box text must begin with the error number
        // and a newline, and the file details follow.
        EXPECT_EQ(boxes()[0].text.rfind("Unexpected Error " + std::to_string(number) + "\n", 0), 0u) << boxes()[0].text;
        EXPECT_FALSE(mainWindowOpen());
        EXPECT_EQ(platform::Forms().Count(), 0);
        EXPECT_EQ(platform::exitStatus(), 1) << "a failed start is no success to what started the program";
    }
};

TEST_F(Startup, LoadsTablesAndOpensTheMainWindow) {
    // The second filter line has an empty sixth field, and the first IC line has an empty voltage;
    // both must load without error.
    writeData("1,0,\"Chip Ferrite Bead (KSV series)\",\"S1\",\"T1\",\"100MHz\",\"KSV1\",\"OLD1\"\r\n"
              "2,3,\"Chip Common Mode Choke Coil\",\"S2\",\"T2\",\"\",\"WQ2\",\"YZ2\"\r\n",
              "0,\"CMOS\",\"74HC04\",\r\n1,\"TTL\",\"74LS04\",4.75\r\n");
    runMain();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(platform::exitStatus(), 0);
    ASSERT_TRUE(mainWindowOpen());
    EXPECT_EQ(PathSep, "/");
    ASSERT_EQ(FilterCount, 2);
    EXPECT_EQ(FilterIndex[1].PartType, 3);
    EXPECT_EQ(FilterIndex[1].PartNote, "");
    EXPECT_EQ(FilterIndex[1].PrevPartNum, "YZ2");
    ASSERT_EQ(IcCount, 2);
    EXPECT_EQ(IcIndex[1].RecNo, 2);  // the line number, not read from the file
    EXPECT_EQ(IcIndex[1].Name, "74LS04");
    EXPECT_FLOAT_EQ(IcIndex[1].Voltage, 4.75f);
    EXPECT_FLOAT_EQ(IcIndex[0].Voltage, 0.0f);  // an empty number, and the program starts
    // Both window states start at 2 when no earlier state has been stored in the fresh settings
    // store.
    EXPECT_EQ(ConfigWindowState, 2);
    EXPECT_EQ(Config2WindowState, 2);
}

TEST_F(Startup, TableLimits) {
    // 268 filter lines and 30 IC lines are the largest tables accepted; the next two tests add one
    // line to each and expect error 9.
    writeData(shelltest::filterLines(268), shelltest::icLines(30));
    runMain();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(FilterCount, 268);
    EXPECT_EQ(FilterIndex[267].GlobalPartNum, "KSV268");
    EXPECT_EQ(IcCount, 30);
}

TEST_F(Startup, A269thPartStopsWithTheErrorBoxAndNoWindow) {
    writeData(shelltest::filterLines(269), shelltest::icLines(2));
    runMain();
    expectStartFailure(9);
    // A failed load leaves the count at 0 rather than keeping the lines read before the limit was
    // passed.
    EXPECT_EQ(FilterCount, 0);  // no partial table
}

TEST_F(Startup, A31stIcStopsWithTheErrorBoxAndNoWindow) {
    writeData(shelltest::filterLines(2), shelltest::icLines(31));
    runMain();
    expectStartFailure(9);
    EXPECT_EQ(IcCount, 0);
}

// Each data file, each way its read fails: the one box names the file, the line or record and what is
// wrong, and the program ends with a failure status.
TEST_F(Startup, MissingOrDamagedFilesStopWithTheErrorBox) {
    const std::string text(50, 'x');  // no record of either data file
    const std::string part = shelltest::dataRecords(true, 1), ic = shelltest::dataRecords(false, 1);
    const std::size_t coupled = 2 + app::FilterElementCount * app::FilterElementBytes;  // the first one's kind
    const std::size_t second = app::FilterRecordLength - 4 * app::CurvePoints * app::CurveBlocks + 4;  // frequency 2
    struct Row {
        const char* file;
        std::optional<std::string> content;  // written in place of the file; none removes it, "/" makes it a folder
        int number;
        std::string description;  // after the file's path
        std::string index = shelltest::filterLines(3);  // filtere.idx, unless the row's file
    };
    // Each expected description is appended to the file's full path. The 3678 and 58 in the texts
    // are the record lengths: part + part + 1000 bytes leaves record 3 cut 1000 bytes in.
    std::vector<Row> rows = {
        {"filtere.idx", "1,0,a,b,c\r\n", 62, ", line 1, note: the file ends inside the record"},
        {"filtere.idx", "1,0,a,b,c,d,e,f\r\nx,0,a,b,c,d,e,f\r\n", 13, ", line 2, record number: \"x\" is not a number"},
        {"filtere.idx", "40000,0,a,b,c,d,e,f\r\n", 6, ", line 1, record number: 40000 is out of range"},
        {"filtere.idx", "0,0,a,b,c,d,e,f\r\n", 63, ", line 1, record number: 0 names no record of filter.dat"},
        {"filtere.idx", "\x01\x7f\xff" + std::string(100, 'x') + ",0,a,b,c,d,e,f\r\n", 13,
         ", line 1, record number: \"\\x01\\x7f\\xffxxxxxxxxxxxx...\" is not a number"},
        {"filtere.idx", "", 62, " holds no record"},
        {"ic.idx", " \r\n\r\n", 62, " holds no record"},
        {"ic.idx", "0,\"CMOS\"\r\n", 62, ", line 1, name: the file ends inside the record"},
        {"ic.idx", "0,CMOS,A,5\r\n1,CMOS,B,\"5 V\"\r\n", 13, ", line 2, supply voltage: \"5 V\" is not a number"},
        {"filter.dat", part + part + part.substr(0, 1000), 62, ", record 3: cut short: the file ends 1000 bytes into it, of 3678"},
        {"filter.dat", part + part, 62, ", record 3: missing: the file ends before it, and filtere.idx names records up to 3"},
        {"filter.dat", part + part, 62, ", record 3: missing: the file ends before it, and filtere.idx names records up to 3",
         "1,0,a,b,c,d,e,f\r\n3,0,a,b,c,d,e,f\r\n"},
        {"filter.dat", part + text + part.substr(text.size()) + part, 13, ", record 2: not a record of filter.dat: it holds an element of kind 30840, not 0 to 3"},
        {"filter.dat", part + part.substr(0, coupled) + '\x03' + part.substr(coupled + 1) + part, 13,
         ", record 2: not a record of filter.dat: it holds coupled inductors of kind 3, not 0 or 4"},
        {"filter.dat", part + part.substr(0, second) + part.substr(second - 4, 4) + part.substr(second + 4) + part, 13,
         ", record 2: not a record of filter.dat: it holds frequencies that do not rise from above 0 (point 2)"},
        {"ic.dat", ic + ic.substr(0, 20), 62, ", record 2: cut short: the file ends 20 bytes into it, of 58"},
        {"ic.dat", ic, 62, ", record 2: missing: the file ends before it, and ic.idx names records up to 2"},
        {"ic.dat", ic + text + ic.substr(text.size()), 13, ", record 2: not a record of ic.dat: it holds an element of kind 30840, not 0 or 10 to 39"},
    };
    for (const char* file : {"filtere.idx", "ic.idx", "filter.dat", "ic.dat"}) {
        // No content means the file is removed, and the expected box then reads "File not found: "
        // followed by the path.
        rows.push_back({file, std::nullopt, 53, ""});
        rows.push_back({file, "/", 53, " is a folder, not a file"});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + row.description);
        platform::testing::clearMessageBoxes();
        // Rewrites all four files each row, so only the row's own file is damaged.
        writeData(row.index, shelltest::icLines(2));
        const std::string path = dataFile(row.file);
        // Removed first so that a missing-file row really finds no file and a folder row can
        // create its directory at that path.
        QFile::remove(QString::fromStdString(path));
        if (row.content == "/")
            QDir().mkpath(QString::fromStdString(path));
        else if (row.content)
            shelltest::writeFile(path, *row.content);
        runMain();
        expectStartFailure(row.number);
        // The ASSERT inside expectStartFailure ends only that helper, so this guard keeps an empty
        // box list from being indexed.
        if (!boxes().empty()) {
            // Compares only the text after the first line, which holds the error number.
            EXPECT_EQ(boxes()[0].text.substr(boxes()[0].text.find('\n') + 1),
                      row.description.empty() ? "File not found: " + path : path + row.description);
        }
        // Removes the folder made by a "/" row; without this, the next row's writeData could not
        // create a file at that path.
        QDir(QString::fromStdString(path)).removeRecursively();
    }
}

TEST_F(Startup, AFailureWhileTheMainWindowLoadsLeavesNoWindow) {
    // The registered loader raises an overflow while the main window loads, and Main must report
    // it as error 6 and leave no form open.
    app::registerFormLoader("frmConfig", []() -> platform::Form& { platform::raiseError(platform::errOverflow); });
    setSetting("StartDialog", "1");
    Main();
    expectStartFailure(6);
}

TEST_F(Startup, FieldsAreCountedNotLines) {
    // A quoted comma stays in its field; a record split over lines is one record; a short line
    // takes its missing fields from the next.
    writeData("1, 0, \"Chip TESSOR (QTA :Capacitor type)\", \"a, b\",T,,QTA1,OLD1\r\n"
              "2,1,P,S\r\nT,N,QTA2,OLD2\r\n",
              "0,CMOS,\"IC, fast\",3.3\r\n");
    // Called directly, without Main, so only the parsing is tested.
    loadFilterIndex(dataFile("filtere.idx"));
    loadIcIndex(dataFile("ic.idx"));
    ASSERT_EQ(FilterCount, 2);
    EXPECT_EQ(FilterIndex[0].Primary, "Chip TESSOR (QTA :Capacitor type)");
    EXPECT_EQ(FilterIndex[0].Secondary, "a, b");
    // An empty field between two commas reads as an empty string.
    EXPECT_EQ(FilterIndex[0].PartNote, "");
    // Record 2 has only four fields on its first line, so "T,N,QTA2,OLD2" on the next line
    // supplies its remaining four.
    EXPECT_EQ(FilterIndex[1].Secondary, "S");
    EXPECT_EQ(FilterIndex[1].Tertiary, "T");
    EXPECT_EQ(FilterIndex[1].PartNote, "N");
    EXPECT_EQ(FilterIndex[1].GlobalPartNum, "QTA2");
    EXPECT_EQ(FilterIndex[1].PrevPartNum, "OLD2");
    EXPECT_EQ(IcIndex[0].Name, "IC, fast");
}

TEST_F(Startup, MaterialsFollowTheLocaleDecimalSign) {
    // Copies the current default locale so it can be restored at the end; failed EXPECTs do not
    // stop the test, so the restore always runs.
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    fillMaterials();
    EXPECT_EQ(Materials[0].Name, "BT Epoxy Blends (K=4.1)");
    EXPECT_EQ(Materials[6].Name, "Phenolic-paper (K=4.7)");
    const float k[7] = {4.1f, 4.4f, 4.3f, 4.6f, 4.4f, 4.0f, 4.7f};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Materials[i].K, k[i]);

    // Under a German locale the names show a decimal comma, while the K values read back as the
    // same numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    fillMaterials();
    EXPECT_EQ(Materials[0].Name, "BT Epoxy Blends (K=4,1)");
    EXPECT_EQ(Materials[5].Name, "Epoxy-paper (K=4,0)");
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Materials[i].K, k[i]);
    QLocale::setDefault(keep);
}

TEST_F(Startup, SettingsReadAsTheirValuesOrZero) {
    // Keys never stored read as "0".
    for (const char* key : {"PartnumType", "SimType", "DccType", "StartDialog"}) EXPECT_EQ(GetAppSetting(key), "0");
    setSetting("SimType", "3");
    setSetting("DccType", "2");
    EXPECT_EQ(GetAppSetting("SimType"), "3");
    EXPECT_EQ(GetAppSetting("DccType"), "2");
    // A damaged store reads as the default, so start-up can always convert what it reads.
    setSetting("SimType", "7");
    setSetting("StartDialog", "yes");
    setSetting("PartnumType", "");
    EXPECT_EQ(GetAppSetting("SimType"), "0");
    EXPECT_EQ(GetAppSetting("StartDialog"), "0");
    EXPECT_EQ(GetAppSetting("PartnumType"), "0");
    // saveAppSetting writes to the same store and key that setting() reads back.
    saveAppSetting("StartDialog", "1");
    EXPECT_EQ(setting("StartDialog"), "1");
}

}  // namespace
