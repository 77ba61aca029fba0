/*
 * Tests two layers. RegistryFile parses a registry export text into keys, stored with indices of
 * their subkeys and their text values, and RegistryKey opens, lists and reads keys. The parser
 * tests give texts straight to RegistryFile::Parse and read them back through SubkeyNames and
 * ValueIn. The RegistryKey tests install an export text with InstallRegistryFixture, which
 * TearDown undoes after each test, and read it through RegistryKey. The POSIX-only test points
 * TAVK_REGISTRY at unusable paths and calls ForgetRegistryFile so that the reader looks again.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path_separator.h"
#include "platform/registry_file.h"
#include "support/platform/registry_fixture.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace {

// The export header with CRLF line ends and a blank line, put before most texts so that Parse
// accepts them.
const char kHeader[] = "Windows Registry Editor Version 5.00\r\n\r\n";

/// The subkey names of `path` in a parsed file, in its order.
std::vector<std::string> SubkeyNames(const RegistryFile& file, const std::string& path) {
    std::vector<std::string> names;
    const RegistryFile::Key* key = file.Find(path);
    // A missing key gives an empty list, the same as a key with no subkeys.
    if (key == nullptr) return names;
    for (std::size_t index : key->subkeys) {
        const std::string& sub = file.Keys()[index].path;
        // Each subkey is an index into Keys(), and its name is the part after the last backslash.
        // A path with no backslash gives npos + 1 = 0, which keeps the whole path.
        names.push_back(sub.substr(sub.rfind('\\') + 1));
    }
    return names;
}

std::optional<std::string> ValueIn(const RegistryFile& file, const std::string& path,
                                   const std::string& name) {
    const RegistryFile::Key* key = file.Find(path);
    // nullopt both when the key is missing and when it holds no text value of that name.
    return key ? RegistryFile::ValueOf(*key, name) : std::nullopt;
}

TEST(RegistryFileTest, ReadsKeysAndTextValues) {
    // Only string values are kept. The dword, hex(2) and deleted values read as nullopt, so the
    // key ends with three values: Path, the default @ and the quoted name.
    RegistryFile file = RegistryFile::Parse(
        std::string(kHeader) +
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\5.0]\r\n"
        "\"Path\"=\"C:\\\\YV\\\\ZAR\"\r\n"
        "@=\"say \\\"hi\\\"\"\r\n"
        "\"Quote\\\"d \\\\Name\"=\"x\"\r\n"
        "\"Count\"=dword:00000001\r\n"
        "\"Bytes\"=hex(2):43,00,3a,00,\\\r\n"
        "  00,00\r\n"
        "\"Gone\"=-\r\n"
        "; a comment\r\n"
        "\"Path\"=\"C:\\\\YV\\\\ZAR2\"\r\n");
    const std::string key = "SOFTWARE\\HN:YV\\YV C Source Code Analyser\\5.0";
    EXPECT_EQ(ValueIn(file, key, "Path"), "C:\\YV\\ZAR2");  // the later line wins
    // Value names match without regard to case.
    EXPECT_EQ(ValueIn(file, key, "PATH"), "C:\\YV\\ZAR2");
    // An empty name reads the @ default value, and escaped quotes inside it are unescaped.
    EXPECT_EQ(ValueIn(file, key, ""), "say \"hi\"");
    EXPECT_EQ(ValueIn(file, key, "Quote\"d \\Name"), "x");
    EXPECT_EQ(ValueIn(file, key, "Count"), std::nullopt);
    EXPECT_EQ(ValueIn(file, key, "Bytes"), std::nullopt);
    EXPECT_EQ(ValueIn(file, key, "Gone"), std::nullopt);
    EXPECT_EQ(ValueIn(file, key, "Missing"), std::nullopt);
    ASSERT_NE(file.Find(key), nullptr);
    // Path appears twice but counts once, so the later line replaced the value instead of adding
    // another.
    EXPECT_EQ(file.Find(key)->values.size(), 3u);
}

TEST(RegistryFileTest, KeysExistAboveNamedKeysAndKeepTheirFirstOrder) {
    // Every ancestor of a named key becomes a key too. Only HKEY_LOCAL_MACHINE paths are kept,
    // with the root name stripped. A [-...] deletion section and the values under it are dropped.
    RegistryFile file = RegistryFile::Parse(
        "REGEDIT4\n"
        "[HKEY_LOCAL_MACHINE\\Software\\HN:YV\\Beta\\2]\n"
        "[HKEY_LOCAL_MACHINE\\Software\\HN:YV\\Alpha]\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\hn:yv\\beta\\1]\n"
        "[HKEY_CURRENT_USER\\Software\\HN:YV\\Other]\n"
        "\"Path\"=\"not ours\"\n"
        "[-HKEY_LOCAL_MACHINE\\Software\\HN:YV\\Deleted]\n"
        "\"Path\"=\"not ours either\"\n");
    // Subkeys keep the order in which they were first named, and the spelling used then. Beta came
    // before Alpha, and the later lowercase beta\1 joined the existing Beta.
    EXPECT_EQ(SubkeyNames(file, "software\\hn:yv"), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(SubkeyNames(file, "SOFTWARE\\HN:YV\\BETA"), (std::vector<std::string>{"2", "1"}));
    // The empty path is the root above Software.
    EXPECT_EQ(SubkeyNames(file, ""), (std::vector<std::string>{"Software"}));
    // Repeated and trailing backslashes name the same key.
    EXPECT_EQ(file.Find("SOFTWARE\\HN:YV\\"), file.Find("SOFTWARE\\\\HN:YV"));
    EXPECT_NE(file.Find("SOFTWARE\\HN:YV\\"), nullptr);
    // Keys under HKEY_CURRENT_USER are not merged into this tree.
    EXPECT_EQ(file.Find("SOFTWARE\\HN:YV\\Other"), nullptr);
    EXPECT_EQ(file.Find("SOFTWARE\\HN:YV\\Deleted"), nullptr);
    // Alpha exists only through its section line, so it has no values.
    EXPECT_EQ(file.Find("SOFTWARE\\HN:YV\\Alpha")->values.size(), 0u);
}

TEST(RegistryFileTest, ReadsEncodingsAndRefusesOtherTexts) {
    const std::string body = "[HKEY_LOCAL_MACHINE\\A]\r\n@=\"v\"\r\n";
    // A UTF-16LE copy: the byte-order mark, then each ASCII byte followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string(kHeader) + body) {
        utf16 += c;
        utf16 += '\0';
    }
    struct EncodingCase {
        const char* name;
        std::string text;
        bool read;
    };
    const EncodingCase cases[] = {
        {"version_5", kHeader + body, true},
        {"regedit4_lf", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n@=\"v\"", true},
        {"utf8_mark", "\xEF\xBB\xBF" + std::string(kHeader) + body, true},
        {"utf16le", utf16, true},
        {"no_header", body, false},
        {"other_header", "Windows Registry Editor Version 6.00\n" + body, false},
        {"empty", "", false},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegistryFile file = RegistryFile::Parse(c.text);
        EXPECT_EQ(ValueIn(file, "A", ""), c.read ? std::optional<std::string>("v") : std::nullopt);
        // A refused text gives no keys at all, not even a root.
        EXPECT_EQ(file.Keys().empty(), !c.read);
    }
}

TEST(RegistryFileTest, SkipsMalformedLines) {
    const char* const lines[] = {
        "[HKEY_LOCAL_MACHINE\\A",         // no closing bracket
        "\"Path\"=\"unterminated",
        "\"Path\"=\"text\" trailing",
        "\"Path\"",
        "\"\"=\"empty name\"",
        "Path=\"unquoted name\"",
        "@",
        "=\"x\"",
        "\"Path\"=\"\\",
        "[]",
        "[\\]",
        "\x01\x02\xFF",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        RegistryFile file = RegistryFile::Parse(std::string(kHeader) +
                                                "[HKEY_LOCAL_MACHINE\\K]\n" + line + "\n");
        // Each bad line must be dropped without losing the key section before it, leaving K with
        // no values.
        ASSERT_NE(file.Find("K"), nullptr);
        EXPECT_TRUE(file.Find("K")->values.empty());
    }
    // Paths beyond the registry's limits are skipped, not followed.
    std::string deep = std::string(kHeader) + "[HKEY_LOCAL_MACHINE";
    // 100000 levels, far deeper than the registry allows. Keys() ends with a single entry, so none
    // of these levels was added.
    for (int i = 0; i < 100000; ++i) deep += "\\k";
    RegistryFile file = RegistryFile::Parse(deep + "]\n@=\"v\"\n");
    EXPECT_EQ(file.Keys().size(), 1u);
}

/// Keys made through the fixture, so that the Windows build reads the real registry and the
/// POSIX build its registry file; both must answer alike.
class RegistryKeyTest : public ::testing::Test {
protected:
    // Removing the fixture after every test keeps installed keys from reaching the next test, even
    // when an ASSERT ends a test early.
    void TearDown() override { RemoveRegistryFixture(); }

    ScratchDirectory scratch_{"registry_test"};
};

const char kProductKey[] = "SOFTWARE\\HN:YV\\YV C Source Code Analyser";

TEST_F(RegistryKeyTest, OpensEnumeratesAndReads) {
    // 300 characters, longer than the 256 and 260 sizes passed below.
    const std::string longValue(300, 'p');
    ASSERT_TRUE(InstallRegistryFixture(
        std::string(kHeader) +
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\4.0]\r\n"
            "\"Path\"=\"C:\\\\YV\\\\ZAR-old\"\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\5.0]\r\n"
            "\"Path\"=\"C:\\\\YV\\\\ZAR\"\r\n"
            "@=\"default\"\r\n"
            "\"Long\"=\"" + longValue + "\"\r\n",
        scratch_.Path()));

    RegistryKey key;
    // Open matches the path without regard to case.
    ASSERT_TRUE(key.Open("software\\hn:yv\\yv c source code analyser"));
    // The name starts with a known value, so the test can see that an enumeration past the end
    // leaves it unchanged.
    std::string name = "unchanged";
    EXPECT_EQ(key.EnumerateSubkey(0, name), SubkeyResult::kFound);
    EXPECT_EQ(name, "4.0");
    EXPECT_EQ(key.EnumerateSubkey(1, name), SubkeyResult::kFound);
    EXPECT_EQ(name, "5.0");
    // Asking past the last subkey gives kNoMoreItems and keeps the previous name.
    EXPECT_EQ(key.EnumerateSubkey(2, name), SubkeyResult::kNoMoreItems);
    EXPECT_EQ(name, "5.0");
    // The product key itself holds no values, only the 4.0 and 5.0 subkeys.
    EXPECT_EQ(key.QueryString("Path", 256), std::nullopt);  // the product key holds no value

    ASSERT_TRUE(key.Open(std::string(kProductKey) + "\\5.0"));
    EXPECT_EQ(key.EnumerateSubkey(0, name), SubkeyResult::kNoMoreItems);
    EXPECT_EQ(key.QueryString("Path", 256), "C:\\YV\\ZAR");
    EXPECT_EQ(key.QueryString("path", 256), "C:\\YV\\ZAR");
    EXPECT_EQ(key.QueryString("", 260), "default");
    // A size of 256 returns the first 255 characters, as a buffer keeping room for an ending zero
    // would, while 400 returns all 300.
    EXPECT_EQ(key.QueryString("Long", 256), longValue.substr(0, 255));
    EXPECT_EQ(key.QueryString("Long", 400), longValue);
    EXPECT_EQ(key.QueryString("Missing", 256), std::nullopt);

    // The family root, also written with its trailing backslash.
    ASSERT_TRUE(key.Open("SOFTWARE\\HN:YV\\"));
    EXPECT_EQ(key.EnumerateSubkey(0, name), SubkeyResult::kFound);
    EXPECT_EQ(name, "YV C Source Code Analyser");

    // A failed Open leaves the object closed even though it was open before. When closed,
    // enumeration gives kFailed and reads give nullopt.
    EXPECT_FALSE(key.Open(std::string(kProductKey) + "\\6.0"));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.EnumerateSubkey(0, name), SubkeyResult::kFailed);
    EXPECT_EQ(key.QueryString("Path", 256), std::nullopt);
}

TEST_F(RegistryKeyTest, RemovingTheFixtureLeavesWhatWasThere) {
    const std::string command = "SOFTWARE\\Classes\\htmlfile\\shell\\opennew\\command";
    RegistryKey key;
    // Records whether htmlfile was there before, so that the end of the test can check its removal
    // restored that state.
    const bool htmlfileBefore = key.Open("SOFTWARE\\Classes\\htmlfile");
    ASSERT_TRUE(InstallRegistryFixture(
        std::string(kHeader) +
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\htmlfile\\shell\\opennew\\command]\r\n"
            "@=\"\\\"C:\\\\Browser\\\\b.exe\\\" \\\"%1\\\"\"\r\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\YV C Source Code Analyser\\5.0]\r\n",
        scratch_.Path()));
    ASSERT_TRUE(key.Open(command));
    // The stored text after unescaping, with the quotes around the browser path and %1 kept.
    EXPECT_EQ(key.QueryString("", 260), "\"C:\\Browser\\b.exe\" \"%1\"");
    key.Close();

    RemoveRegistryFixture();
    EXPECT_FALSE(key.Open(command));
    EXPECT_FALSE(key.Open("SOFTWARE\\HN:YV"));
    // Keys that were there before the fixture must be there after its removal, and keys that were
    // not must be gone.
    EXPECT_EQ(key.Open("SOFTWARE\\Classes\\htmlfile"), htmlfileBefore);
}

TEST_F(RegistryKeyTest, RefusesATextThatIsNoExportFile) {
    // Without the export header the install fails, and no key becomes visible.
    EXPECT_FALSE(
        InstallRegistryFixture("[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV]\n", scratch_.Path()));
    RegistryKey key;
    EXPECT_FALSE(key.Open("SOFTWARE\\HN:YV"));
}

TEST_F(RegistryKeyTest, WithoutARegistryFileNoKeyOpens) {
    // On Windows kPathSeparator is a backslash and the real registry is used, so there is no file
    // to take away.
    if (kPathSeparator != '/') GTEST_SKIP() << "the registry file exists on POSIX only";
    RegistryKey key;
    {
        ScopedVariable unset("TAVK_REGISTRY", "");
        // ForgetRegistryFile drops what was read before, so the next Open reads whatever
        // TAVK_REGISTRY now names: empty, a missing file, then a folder.
        ForgetRegistryFile();
        EXPECT_FALSE(key.Open(""));
    }
    {
        ScopedVariable missing("TAVK_REGISTRY", scratch_ / "missing.reg");
        ForgetRegistryFile();
        EXPECT_FALSE(key.Open(""));
    }
    {
        ScopedVariable folder("TAVK_REGISTRY", scratch_.Path());
        ForgetRegistryFile();
        EXPECT_FALSE(key.Open(""));
    }
    // The file is forgotten again after the variables are restored, so later tests read their own
    // file.
    ForgetRegistryFile();
}

TEST_F(RegistryKeyTest, AnOpenKeyMovesWithItsObject) {
    ASSERT_TRUE(InstallRegistryFixture(
        std::string(kHeader) + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\HN:YV\\A]\r\n@=\"one\"\r\n",
        scratch_.Path()));
    RegistryKey key;
    ASSERT_TRUE(key.Open("SOFTWARE\\HN:YV\\A"));
    // After the move, the source reports not open while the destination still holds the key and
    // reads its value.
    RegistryKey moved = std::move(key);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(moved.QueryString("", 256), "one");
}

}  // namespace
