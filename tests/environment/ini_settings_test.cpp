/*
 * Tests IniSettings, which reads six values from a [DirLocations] and an [EditorSetup] section of
 * an INI file, and GetIniSettings, which hands out one reader for the whole process. The first
 * test writes each case of a table into a scratch directory, reads it with a fresh IniSettings and
 * compares the values one by one through ValuesOf. The second test uses ResetProcessState to show
 * that the kept reader lasts until a reset and that a reset lets the next call read another file.
 */
#include "environment/ini_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/process_state.h"
#include "support/scratch_directory.h"

namespace {

/// The six values in the order StartDir, BinDirectory, TempDir, PersonalityDir,
/// EditorPreference, HTMLBrowser.
struct SixValues {
    // Kept as an array so the test can compare the values in a loop and print the index of any
    // value that differs.
    std::string values[6];
};

SixValues ValuesOf(const IniSettings& ini) {
    return {{ini.StartDir(), ini.BinDirectory(), ini.TempDir(), ini.PersonalityDir(),
             ini.EditorPreference(), ini.HTMLBrowser()}};
}

struct IniCase {
    const char* name;
    // For such a case the test reads absent.ini in the scratch directory, which is never written.
    const char* file;  ///< nullptr: no INI file at all
    std::string text;
    SixValues expected;
};

// Two halves, so a cut at 259 falls inside the b's: 150 a's followed by 109 b's.
const std::string kLong300 = std::string(150, 'a') + std::string(150, 'b');

// Covers CRLF line ends with a comment line, blanks around '=', quotes dropped from HTMLBrowser, a
// missing section, sections in either order, a cut value and a missing file. A key that does not
// appear reads as empty.
const IniCase kCases[] = {
    {"all_keys", "all.ini",
     "; settings\r\n[DirLocations]\r\nStartDir=C:\\YV\\ZAR\\\r\nBinDirectory = C:\\YV\\ZAR\\bin\r\n"
     "TempDir=C:\\TEMP\r\nPersonalityDir=C:\\YV\\ZAR\\personality\r\n\r\n[EditorSetup]\r\n"
     "EditorPreference=notepad.exe\r\nHTMLBrowser=\"C:\\Program Files\\b.exe\"\r\n",
     {{"C:\\YV\\ZAR\\", "C:\\YV\\ZAR\\bin", "C:\\TEMP", "C:\\YV\\ZAR\\personality",
       "notepad.exe", "C:\\Program Files\\b.exe"}}},
    {"no_editor_setup", "direct.ini", "[DirLocations]\nStartDir=/yv/zar\nTempDir=/tmp\n",
     {{"/yv/zar", "", "/tmp", "", "", ""}}},
    {"sections_in_other_order", "order.ini",
     "[EditorSetup]\nHTMLBrowser=b\n[DirLocations]\nPersonalityDir=p\n",
     {{"", "", "", "p", "", "b"}}},
    {"value_of_300_is_cut", "long.ini", "[DirLocations]\nStartDir=" + kLong300 + "\n",
     {{kLong300.substr(0, 259), "", "", "", "", ""}}},
    {"no_file", nullptr, "", {{"", "", "", "", "", ""}}},
};

TEST(IniSettingsTest, ReadsTheSixKeys) {
    ScratchDirectory scratch("ini_settings_test");
    for (const IniCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string file = c.file ? scratch.WriteFile(c.file, c.text) : scratch / "absent.ini";
        IniSettings ini(file);
        EXPECT_TRUE(ini.IsRead());  // also without a file
        EXPECT_EQ(ini.FileName(), file);
        SixValues actual = ValuesOf(ini);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(actual.values[i], c.expected.values[i]) << i;
    }
}

class IniReaderOfTheProcess : public ProcessStateTest {};

TEST_F(IniReaderOfTheProcess, TheFirstReaderStaysAndKeepsItsValues) {
    ScratchDirectory scratch("ini_settings_once");
    std::string first = scratch.WriteFile("first.ini", "[DirLocations]\nStartDir=first\n");
    std::string second = scratch.WriteFile("second.ini", "[DirLocations]\nStartDir=second\n");
    // A reference to the process-wide reader, whose address is compared with the later one.
    const IniSettings& reader = GetIniSettings(first);
    // Later changes to the file are not seen, and a later name is ignored.
    scratch.WriteFile("first.ini", "[DirLocations]\nStartDir=changed\n");
    const IniSettings& again = GetIniSettings(second);
    EXPECT_EQ(&again, &reader);
    EXPECT_EQ(again.FileName(), first);
    EXPECT_EQ(again.StartDir(), "first");

    // After the reset, the next call builds a new reader from the name it is given.
    ResetProcessState();
    EXPECT_EQ(GetIniSettings(second).StartDir(), "second");
}

}  // namespace
