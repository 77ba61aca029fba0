/*
 * Runs a table of INI texts through ReadProfileString; each case names a section and a key and
 * gives the string expected back. The cases set the reader's rules: section and key names match
 * without regard to case, and blanks around them are trimmed. One matching pair of outer quotes is
 * removed, and ';' starts a comment only at the start of a line. The first match wins, anything
 * missing gives empty text, and values are cut to 259 characters. Each case is written to its own
 * file in the fixture's scratch folder.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_separator.h"
#include "support/scratch_directory.h"

namespace {

/// One lookup in one INI file text. The same table runs against the Windows profile API
/// (Windows build, under Wine) and against the POSIX reader, so both must give these answers.
struct ProfileCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    // Empty both when the key is missing and when its value is empty; the reader does not tell
    // these two apart.
    std::string expected;
};

// 300 characters is longer than the 259-character cut, so the last case checks that the value is
// cut.
const std::string kLong300(300, 'x');

// empty_value shows that an empty first value still wins over a later one. key_before_any_section
// shows that keys outside a section are never matched.
const ProfileCase kCases[] = {
    {"plain", "[DirLocations]\nStartDir=C:\\YV\\ZAR\\\n", "DirLocations", "StartDir",
     "C:\\YV\\ZAR\\"},
    {"crlf_line_ends", "[DirLocations]\r\nTempDir=C:\\TEMP\r\nStartDir=C:\\YV\r\n",
     "DirLocations", "TempDir", "C:\\TEMP"},
    {"no_line_end_at_end", "[DirLocations]\nTempDir=/tmp", "DirLocations", "TempDir", "/tmp"},
    {"section_case", "[dirlocations]\nStartDir=a\n", "DirLocations", "StartDir", "a"},
    {"key_case", "[DirLocations]\nSTARTDIR=a\n", "DirLocations", "StartDir", "a"},
    {"blanks_around_key_and_value", "[DirLocations]\n  StartDir \t=  C:\\My Dir  \n",
     "DirLocations", "StartDir", "C:\\My Dir"},
    {"blanks_around_section_line", "  [DirLocations]  \nStartDir=a\n", "DirLocations",
     "StartDir", "a"},
    {"double_quotes_removed", "[EditorSetup]\nHTMLBrowser=\"C:\\Program Files\\b.exe\"\n",
     "EditorSetup", "HTMLBrowser", "C:\\Program Files\\b.exe"},
    {"single_quotes_removed", "[EditorSetup]\nHTMLBrowser='b.exe'\n", "EditorSetup",
     "HTMLBrowser", "b.exe"},
    {"unmatched_quotes_kept", "[EditorSetup]\nHTMLBrowser=\"b.exe'\n", "EditorSetup",
     "HTMLBrowser", "\"b.exe'"},
    {"inner_quotes_kept", "[EditorSetup]\nHTMLBrowser=\"a\" \"b\"x\n", "EditorSetup",
     "HTMLBrowser", "\"a\" \"b\"x"},
    {"lone_quote_kept", "[EditorSetup]\nHTMLBrowser=\"\n", "EditorSetup", "HTMLBrowser",
     "\""},
    {"empty_quotes", "[EditorSetup]\nHTMLBrowser=\"\"\n", "EditorSetup", "HTMLBrowser", ""},
    {"comment_line", "[DirLocations]\n;StartDir=commented\nStartDir=real\n", "DirLocations",
     "StartDir", "real"},
    {"semicolon_inside_value_kept", "[DirLocations]\nStartDir=a ; b\n", "DirLocations",
     "StartDir", "a ; b"},
    {"equals_inside_value", "[DirLocations]\nStartDir=a=b\n", "DirLocations", "StartDir",
     "a=b"},
    {"first_key_wins", "[DirLocations]\nStartDir=first\nStartDir=second\n", "DirLocations",
     "StartDir", "first"},
    {"first_section_wins", "[DirLocations]\nStartDir=first\n[DirLocations]\nStartDir=second\n",
     "DirLocations", "StartDir", "first"},
    {"key_in_other_section", "[EditorSetup]\nStartDir=a\n[DirLocations]\nTempDir=b\n",
     "DirLocations", "StartDir", ""},
    {"key_before_any_section", "StartDir=a\n[DirLocations]\nTempDir=b\n", "DirLocations",
     "StartDir", ""},
    {"missing_section", "[EditorSetup]\nHTMLBrowser=b\n", "DirLocations", "StartDir", ""},
    {"missing_key", "[DirLocations]\nTempDir=b\n", "DirLocations", "StartDir", ""},
    {"empty_value", "[DirLocations]\nStartDir=\nStartDir=later\n", "DirLocations", "StartDir",
     ""},
    {"empty_file", "", "DirLocations", "StartDir", ""},
    {"key_prefix_is_other_key", "[DirLocations]\nStartDirectory=a\n", "DirLocations",
     "StartDir", ""},
    {"section_prefix_is_other_section", "[DirLocationsOld]\nStartDir=a\n", "DirLocations",
     "StartDir", ""},
    {"blanks_inside_brackets", "[ DirLocations ]\nStartDir=a\n", "DirLocations", "StartDir",
     "a"},
    {"text_after_section", "[DirLocations] ; note\nStartDir=a\n", "DirLocations",
     "StartDir", "a"},
    // A key line without "=" is the key, with no value.
    {"key_line_without_equals", "[DirLocations]\nStartDir\nStartDir=a\n", "DirLocations",
     "StartDir", ""},
    // A "[" line without "]" is a key line, so the section goes on.
    {"unclosed_section", "[DirLocations]\n[EditorSetup\nStartDir=a\n", "DirLocations",
     "StartDir", "a"},
    {"value_of_259", "[DirLocations]\nStartDir=" + std::string(259, 'v') + "\n",
     "DirLocations", "StartDir", std::string(259, 'v')},
    {"value_of_300_cut", "[DirLocations]\nStartDir=" + kLong300 + "\n", "DirLocations",
     "StartDir", kLong300.substr(0, 259)},
};

class ProfileTest : public ::testing::Test {
protected:
    // Each test gets its own scratch folder, so files from one test never meet another's.
    ScratchDirectory scratch_{"profile_test"};
};

TEST_F(ProfileTest, AnswersAsTheWindowsProfileReader) {
    int index = 0;
    for (const ProfileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A file of its own per case: Windows caches a profile it has read.
        std::string file = scratch_.WriteFile("case" + std::to_string(index++) + ".ini", c.text);
        EXPECT_EQ(ReadProfileString(file, c.section, c.key), c.expected);
    }
}

TEST_F(ProfileTest, MissingFileGivesEmptyText) {
    // A missing file and a file in a missing folder both give empty text, the same answer as a
    // missing key.
    EXPECT_EQ(ReadProfileString(scratch_ / "absent.ini", "DirLocations", "StartDir"), "");
    // kPathSeparator keeps the nested path native on each platform.
    const std::string inMissingFolder =
        scratch_ / (std::string("absent") + kPathSeparator + "x.ini");
    EXPECT_EQ(ReadProfileString(inMissingFolder, "DirLocations", "StartDir"), "");
}

}  // namespace
