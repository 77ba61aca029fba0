/*
 * Checks how an EnvironmentRecord locates a product installation and fills in its directories. The
 * installation comes from the product's PATH variable or from a registry fixture built from
 * export-file text. The directories then come from the installation's bin/<product>.ini file, and
 * the record exports them as product-prefixed environment variables. Most tests compare the exact
 * trace the record prints to std::cout when tracing is on, plus the record's fields and the
 * exported variables. GetEnvironment hands back one shared record, so later calls ignore their
 * arguments. The fixture clears the registry fixture and all ten product variables around every
 * test, so that no test sees another's state.
 */
#include "environment/environment_record.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "environment/products.h"
#include "platform/environment_variables.h"
#include "platform/path_separator.h"
#include "support/captured_stream.h"
#include "support/platform/registry_fixture.h"
#include "support/process_state.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace {

const std::string kSep = kPathSeparatorText;
// Every fixture text starts with this header; the key lines passed to InstallRegistry follow it
// directly.
const char kHeader[] = "Windows Registry Editor Version 5.00\r\n\r\n";
// The key a ZAR lookup opens when YVCPATH gives nothing; its version subkeys each hold a "Path"
// value.
const char kZarKey[] = "SOFTWARE\\HN:YV\\YV C Source Code Analyser";

// Each line gets its own trailing newline, matching how the trace prints lines; an empty vector
// gives "".
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

/// `text` as a quoted string of a registry export file.
std::string RegText(const std::string& text) {
    // Escapes each backslash and double quote with a backslash, so C:\YV becomes "C:\\YV" in the
    // export text.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// A key line of a registry export file with a "Path" value, or none when `path` is null.
std::string RegKey(const std::string& key, const char* path) {
    // Lines end in CRLF like the header; leaving out the "Path" value lets a test build a version
    // key that names no folder.
    std::string text = "[HKEY_LOCAL_MACHINE\\" + key + "]\r\n";
    if (path != nullptr) text += "\"Path\"=" + RegText(path) + "\r\n";
    return text;
}

// Five suffixes under each of the two prefixes the tests use, YVC and ZAR++; Clean passes "NAME="
// for each of them.
const char* const kVariableNames[] = {
    "YVCPATH", "YVCHELPFILES", "YVCPERSONALITIES", "YVCBIN", "YVCOUTPATH",
    "ZAR++PATH", "ZAR++HELPFILES", "ZAR++PERSONALITIES", "ZAR++BIN", "ZAR++OUTPATH"};

/// Each test starts without a record, a registry fixture or any of the product variables,
/// and leaves none behind.
class EnvironmentRecordTest : public ProcessStateTest {
protected:
    // The base setup runs first and Clean after it, so the test starts with no leftover registry
    // keys or variables.
    void SetUp() override {
        ProcessStateTest::SetUp();
        Clean();
    }
    // Clean runs before the base teardown, mirroring SetUp's order.
    void TearDown() override {
        Clean();
        ProcessStateTest::TearDown();
    }

    static void Clean() {
        RemoveRegistryFixture();
        for (const char* name : kVariableNames) SetEnvironmentText(std::string(name) + "=");
    }

    void InstallRegistry(const std::string& keys) {
        ASSERT_TRUE(InstallRegistryFixture(kHeader + keys, scratch_.Path()));
    }

    /// An installation folder below the scratch folder with the subfolders `folders`.
    std::string MakeInstallation(const std::vector<std::string>& folders) {
        // Each subfolder exists only because a .keep file is written in it; the returned path is
        // scratch/YV/ZAR whether or not anything was written.
        std::string install = scratch_ / ("YV" + kSep + "ZAR");
        for (const std::string& folder : folders) {
            scratch_.WriteFile("YV" + kSep + "ZAR" + kSep + folder + kSep + ".keep", "");
        }
        return install;
    }

    void WriteIni(const std::string& install, const std::string& productId,
                  const std::string& text) {
        // Takes the part of `install` after the scratch path and its separator, so `install` must
        // lie below scratch_, as MakeInstallation's result does.
        std::string relative = install.substr(scratch_.Path().size() + 1);
        scratch_.WriteFile(relative + kSep + "bin" + kSep + productId + ".ini", text);
    }

    ScratchDirectory scratch_{"environment_record_test"};
};

/// One installation lookup: registry keys, product, version and expected outcome.
struct LookupCase {
    const char* name;
    // An empty string means the case installs no registry fixture at all.
    std::string registry;  ///< key lines; empty: no registry fixture
    const char* product;
    const char* version;
    std::string expected;
    // The exact lines the lookup must print, in order.
    std::vector<std::string> trace;
};

// 300 characters, more than the 255 the lookup keeps, so long_path_is_cut expects only the first
// 255.
const std::string kLongPath(300, 'L');

// Two versions under the ZAR key; 5.0 is the one taken when no version, or an unknown one, is
// asked for.
const std::string kTwoVersions = RegKey(std::string(kZarKey) + "\\4.0", "C:\\YV\\ZAR4") +
                                 RegKey(std::string(kZarKey) + "\\5.0", "C:\\YV\\ZAR5");
// Versions straight under the family key, which the RIZ and VID lookups search.
const std::string kRootVersions = RegKey("SOFTWARE\\HN:YV\\1.0", "C:\\YV\\ONE") +
                                  RegKey("SOFTWARE\\HN:YV\\2.0", "C:\\YV\\TWO");

// The trace that every ZAR lookup without YVCPATH begins with: the variable fails, then the
// product key is tried.
const std::vector<std::string> kZarTried = {
    "Trying variable: YVCPATH", "Failed with: YVCPATH",
    std::string("Trying variable: ") + kZarKey};
const std::string kZarOpened = std::string("Succeeded with: ") + kZarKey;

// Takes `a` by value so the shared prefix vectors stay unchanged while each case appends its own
// lines.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// In requested_version the key is opened a second time for subkey 4.0, so kZarOpened appears
// twice. An unknown "6.0" and a plain "5" give the same trace as asking for no version.
const LookupCase kLookups[] = {
    {"latest_version", kTwoVersions, "ZAR", "", "C:\\YV\\ZAR5",
     kZarTried + std::vector<std::string>{kZarOpened, "Succeeded with: C:\\YV\\ZAR5"}},
    {"requested_version", kTwoVersions, "ZAR", "4.0", "C:\\YV\\ZAR4",
     kZarTried +
         std::vector<std::string>{kZarOpened, kZarOpened, "Succeeded with: C:\\YV\\ZAR4"}},
    {"unknown_version_takes_latest", kTwoVersions, "ZAR", "6.0", "C:\\YV\\ZAR5",
     kZarTried + std::vector<std::string>{kZarOpened, "Succeeded with: C:\\YV\\ZAR5"}},
    {"version_matched_exactly", kTwoVersions, "ZAR", "5", "C:\\YV\\ZAR5",
     kZarTried + std::vector<std::string>{kZarOpened, "Succeeded with: C:\\YV\\ZAR5"}},
    {"riz_on_family_root", kRootVersions, "RIZ", "", "C:\\YV\\TWO",
     {"Trying variable: YVFPATH", "Failed with: YVFPATH", "Trying variable: SOFTWARE\\HN:YV\\",
      "Succeeded with: SOFTWARE\\HN:YV\\", "Succeeded with: C:\\YV\\TWO"}},
    {"vid_on_family_root_with_version", kRootVersions, "VID", "1.0", "C:\\YV\\ONE",
     {"Trying variable: YVJPATH", "Failed with: YVJPATH", "Trying variable: SOFTWARE\\HN:YV\\",
      "Succeeded with: SOFTWARE\\HN:YV\\", "Succeeded with: SOFTWARE\\HN:YV\\",
      "Succeeded with: C:\\YV\\ONE"}},
    {"no_registry", "", "ZAR", "", "", kZarTried},
    {"no_product_key", RegKey("SOFTWARE\\HN:YV\\YV C++ Source Code Analyser\\5.0", "C:\\X"),
     "ZAR", "", "", kZarTried},
    {"product_key_without_subkeys", RegKey(kZarKey, "C:\\NotAVersion"), "ZAR", "", "",
     kZarTried + std::vector<std::string>{kZarOpened}},
    {"version_key_without_path", RegKey(std::string(kZarKey) + "\\5.0", nullptr), "ZAR", "", "",
     kZarTried + std::vector<std::string>{kZarOpened}},
    {"long_path_is_cut", RegKey(std::string(kZarKey) + "\\5.0", kLongPath.c_str()), "ZAR", "",
     kLongPath.substr(0, 255),
     kZarTried +
         std::vector<std::string>{kZarOpened, "Succeeded with: " + kLongPath.substr(0, 255)}},
};

TEST_F(EnvironmentRecordTest, FindsTheInstallationInTheRegistry) {
    for (const LookupCase& c : kLookups) {
        SCOPED_TRACE(c.name);
        // The previous case's keys are removed first, so a case with an empty registry really has
        // no fixture.
        RemoveRegistryFixture();
        if (!c.registry.empty()) InstallRegistry(c.registry);
        EnvironmentRecord record;
        record.productId = c.product;
        record.variablePrefix = ProductVariablePrefix(c.product);
        record.productVersion = c.version;
        // With trace set, FindInstallDirectory prints its attempts to std::cout, which
        // CapturedStream collects for the comparison.
        record.trace = true;
        CapturedStream output(std::cout);
        EXPECT_EQ(record.FindInstallDirectory(), c.expected);
        EXPECT_EQ(output.Text(), Lines(c.trace));
    }
}

TEST_F(EnvironmentRecordTest, TheVariableWinsOverTheRegistry) {
    // YVCPATH is set, so the registry keys are never opened; the trace shows only the variable.
    InstallRegistry(kTwoVersions);
    ScopedVariable path("YVCPATH", "C:\\YV\\ZAR");
    EnvironmentRecord record;
    record.productId = "ZAR";
    record.variablePrefix = "YVC";
    record.trace = true;
    CapturedStream output(std::cout);
    EXPECT_EQ(record.FindInstallDirectory(), "C:\\YV\\ZAR");  // exactly, nothing added
    EXPECT_EQ(output.Text(), Lines({"Trying variable: YVCPATH", "Succeeded with: C:\\YV\\ZAR"}));
}

TEST_F(EnvironmentRecordTest, NamesVariablesAfterTheProduct) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZODED", "YVCPP"}, {"ZAR", "YVC"}, {"RIZ", "YVF"}, {"VID", "YVJ"},
        {"ZAR++", "ZAR++"}, {"zar", "zar"}, {"YVJAVA", "YVJAVA"}, {"", ""}};
    // Only the exact upper-case ids map to another prefix; "zar", "YVJAVA" and "" come back
    // unchanged.
    for (const auto& c : cases) EXPECT_EQ(ProductVariablePrefix(c.first), c.second) << c.first;
}

TEST_F(EnvironmentRecordTest, ReadsTheHtmlBrowserCommand) {
    const std::string key = "SOFTWARE\\Classes\\htmlfile\\shell\\opennew\\command";
    const std::string command = "\"C:\\Browser\\b.exe\" -new \"%1\"";
    const std::string longCommand(300, 'c');
    const std::pair<std::string, std::string> cases[] = {
        {command, command}, {longCommand, longCommand.substr(0, 259)}};
    for (const auto& c : cases) {
        InstallRegistry("[HKEY_LOCAL_MACHINE\\" + key + "]\r\n@=" + RegText(c.first) + "\r\n");
        EXPECT_EQ(GetHtmlBrowserCommand(), c.second);
    }
    RemoveRegistryFixture();
    // A key whose only value is named, with no default value, yields an empty command.
    InstallRegistry("[HKEY_LOCAL_MACHINE\\" + key + "]\r\n\"NotDefault\"=\"x\"\r\n");
    EXPECT_EQ(GetHtmlBrowserCommand(), "");
}

TEST_F(EnvironmentRecordTest, TracesTheWholeConstruction) {
    std::string install = MakeInstallation({"bin", "help"});
    std::string temp = scratch_ / "TEMP";
    // The registry points at the installation folder, so the lookup goes variable, product key,
    // version key, folder.
    InstallRegistry(RegKey(std::string(kZarKey) + "\\5.0", install.c_str()));
    WriteIni(install, "ZAR",
             "[DirLocations]\r\nStartDir=" + install + kSep + "\r\nTempDir=" + temp + "\r\n");
    // bin and help end in a separator; joining bin with kSep to form the INI file name therefore
    // doubles it.
    const std::string bin = install + kSep + "bin" + kSep;
    const std::string help = install + kSep + "help" + kSep;

    CapturedStream output(std::cout);
    // The INI sets StartDir with a trailing separator, which the record drops, and sets no
    // BinDirectory, so YVCBIN is exported empty. The help folder exists, so YVCHELPFILES names it.
    // YVCOUTPATH takes TempDir because no output path was set.
    const EnvironmentRecord& record = GetEnvironment("ZAR", "vc6", "", true);
    EXPECT_EQ(output.Text(), Lines({
        "Trying variable: YVCPATH",
        "Failed with: YVCPATH",
        std::string("Trying variable: ") + kZarKey,
        std::string("Succeeded with: ") + kZarKey,
        "Succeeded with: " + install,
        "Trying variable: " + bin,
        "Succeeded with: " + bin,
        "An INI value: " + install,
        "An INI value: " + temp,
        "Trying variable: " + help,
        "Succeeded with: " + help,
        "Created the environment variable: YVCHELPFILES=" + help,
        "Created the environment variable: YVCPERSONALITIES=",
        "Created the environment variable: YVCBIN=",
        "Created the environment variable: YVCOUTPATH=" + temp,
    }));
    EXPECT_EQ(record.productId, "ZAR");
    EXPECT_EQ(record.variablePrefix, "YVC");
    EXPECT_EQ(record.StartDir, install);
    EXPECT_EQ(record.BinDirectory, "");
    EXPECT_EQ(record.TempDir, temp);
    EXPECT_EQ(record.outputPath, temp);
    EXPECT_EQ(record.helpDirectory, help);
    EXPECT_EQ(record.iniSettings->FileName(), bin + kSep + "ZAR.ini");
    EXPECT_EQ(ReadEnvironmentVariable("YVCHELPFILES"), help);
    EXPECT_EQ(ReadEnvironmentVariable("YVCOUTPATH"), temp);
    EXPECT_EQ(ReadEnvironmentVariable("YVCBIN"), "");
    EXPECT_EQ(ReadEnvironmentVariable("YVCPERSONALITIES"), "");
}

TEST_F(EnvironmentRecordTest, ASecondCallReturnsTheFirstRecordSilently) {
    std::string install = MakeInstallation({"bin"});
    ScopedVariable path("YVCPATH", install);
    EnvironmentRecord* first = nullptr;
    {
        CapturedStream output(std::cout);
        // The first call builds the record; without the debug switch it prints nothing.
        first = &GetEnvironment("ZAR", "vc6", "", false);
        EXPECT_EQ(output.Text(), "");  // nothing without the debug switch
    }
    CapturedStream output(std::cout);
    // Every argument differs from the first call, yet the same record comes back unchanged: ZAR,
    // no version, trace off, nothing printed.
    EnvironmentRecord& second = GetEnvironment("RIZ", "other", "9.9", true);
    EXPECT_EQ(&second, first);
    EXPECT_EQ(second.productId, "ZAR");
    EXPECT_EQ(second.productVersion, "");
    EXPECT_FALSE(second.trace);
    EXPECT_EQ(output.Text(), "");
}

TEST_F(EnvironmentRecordTest, TakesTheDirectoriesFromTheIniFile) {
    std::string install = MakeInstallation({"bin"});
    ScopedVariable path("YVCPATH", install);
    const std::string long300(300, 'd');
    // StartDir ends in one separator, BinDirectory in none and PersonalityDir in two, so each case
    // of the trailing-separator rule is covered.
    WriteIni(install, "ZAR",
             "[DirLocations]\nStartDir=" + install + kSep + "\nBinDirectory=" + install + kSep +
                 "bin\nTempDir=" + long300 + "\nPersonalityDir=" + install + kSep + "pers" +
                 kSep + kSep + "\n");
    const EnvironmentRecord& record = GetEnvironment("ZAR", "vc6", "", false);
    EXPECT_EQ(record.StartDir, install);                               // one separator gone
    EXPECT_EQ(record.BinDirectory, install + kSep + "bin");            // none to remove
    EXPECT_EQ(record.PersonalityDir, install + kSep + "pers" + kSep);  // only one removed
    // The 300-character TempDir is kept to its first 259 characters.
    EXPECT_EQ(record.TempDir, long300.substr(0, 259));
    EXPECT_EQ(record.EditorPreference, "");  // no EditorSetup section
    EXPECT_EQ(record.HTMLBrowser, "");
    EXPECT_EQ(ReadEnvironmentVariable("YVCBIN"), install + kSep + "bin");
    EXPECT_EQ(ReadEnvironmentVariable("YVCPERSONALITIES"), install + kSep + "pers" + kSep);
}

TEST_F(EnvironmentRecordTest, WithoutAnIniFileTheSettingsAreEmpty) {
    // No bin folder and no INI file: the bin path is reported invalid, both INI values are empty,
    // and help becomes a path below an empty StartDir.
    std::string install = MakeInstallation({});
    ScopedVariable path("YVCPATH", install);
    CapturedStream output(std::cout);
    const EnvironmentRecord& record = GetEnvironment("ZAR", "vc6", "", true);
    const std::string bin = install + kSep + "bin" + kSep;
    const std::string help = kSep + "help" + kSep;  // below the empty StartDir of the INI file
    EXPECT_EQ(output.Text(), Lines({
        "Trying variable: YVCPATH",
        "Succeeded with: " + install,
        "Trying variable: " + bin,
        "Found an invalid path: " + bin,
        "An INI value: ",
        "An INI value: ",
        "Trying variable: " + help,
        "Found an invalid path: " + help,
        "Created the environment variable: YVCHELPFILES=" + help,
        "Created the environment variable: YVCPERSONALITIES=",
        "Created the environment variable: YVCBIN=",
        "Created the environment variable: YVCOUTPATH=",
    }));
    // IsRead holds even though no INI file exists.
    EXPECT_TRUE(record.iniSettings->IsRead());
    EXPECT_EQ(record.StartDir, "");
    EXPECT_EQ(record.TempDir, "");
    EXPECT_EQ(ReadEnvironmentVariable("YVCOUTPATH"), "");
}

TEST_F(EnvironmentRecordTest, SetOutputPathExportsEvenAMissingDirectory) {
    std::string install = MakeInstallation({"bin", "out"});
    ScopedVariable path("YVCPATH", install);
    // Relative INI values are kept as written: PersonalityDir is exported as "pers" and TempDir
    // stays "tmp".
    WriteIni(install, "ZAR", "[DirLocations]\nPersonalityDir=pers\nTempDir=tmp\n");
    EnvironmentRecord& record = GetEnvironment("ZAR", "vc6", "", true);
    const std::string help = kSep + "help" + kSep;
    const std::string missing = scratch_ / "missing";
    const std::string existing = install + kSep + "out";
    const std::pair<std::string, const char*> cases[] = {
        {missing, "Found an invalid path: "}, {existing, "Succeeded with: "}};
    // The missing path comes first, then the existing one. Each call traces whether the path
    // exists, then exports all four variables again; the missing one is exported all the same.
    for (const auto& c : cases) {
        CapturedStream output(std::cout);
        record.SetOutputPath(c.first);
        EXPECT_EQ(output.Text(), Lines({
            c.second + c.first,
            "Created the environment variable: YVCHELPFILES=" + help,
            "Created the environment variable: YVCPERSONALITIES=pers",
            "Created the environment variable: YVCBIN=",
            "Created the environment variable: YVCOUTPATH=" + c.first,
        }));
        EXPECT_EQ(record.outputPath, c.first);
        EXPECT_EQ(record.TempDir, "tmp");
        EXPECT_EQ(ReadEnvironmentVariable("YVCOUTPATH"), c.first);
        EXPECT_EQ(ReadEnvironmentVariable("YVCPERSONALITIES"), "pers");
    }
}

TEST_F(EnvironmentRecordTest, KeepsPlusSignsInTheVariableNames) {
    std::string install = MakeInstallation({"bin"});
    ScopedVariable path("ZAR++PATH", install);
    // StartDir has no trailing separator here, so help becomes install + separator + "help" +
    // separator.
    WriteIni(install, "ZAR++", "[DirLocations]\nStartDir=" + install + "\nTempDir=t\n");
    CapturedStream output(std::cout);
    const EnvironmentRecord& record = GetEnvironment("ZAR++", "vc6", "", true);
    EXPECT_EQ(record.productId, "ZAR++");
    EXPECT_EQ(record.iniSettings->FileName(),
              install + kSep + "bin" + kSep + kSep + "ZAR++.ini");
    EXPECT_EQ(record.TempDir, "t");
    EXPECT_EQ(output.Text().rfind("Trying variable: ZAR++PATH\n", 0), 0u) << output.Text();
    EXPECT_EQ(ReadEnvironmentVariable("ZAR++OUTPATH"), "t");
    EXPECT_EQ(ReadEnvironmentVariable("ZAR++HELPFILES"), install + kSep + "help" + kSep);
    // The ZAR++ prefix is kept whole, so no YVCPP variable is written.
    EXPECT_EQ(ReadEnvironmentVariable("YVCPPOUTPATH"), "");
}

TEST_F(EnvironmentRecordTest, ExportsLongValuesWhole) {
    std::string install = MakeInstallation({"bin"});
    ScopedVariable path("YVCPATH", install);
    // 250 characters plus the six of a separator, "help" and a separator give a 256-character
    // YVCHELPFILES value, which must be exported uncut.
    const std::string longStart = std::string(250, 's');
    // 259 characters, the most a TempDir value keeps, as TakesTheDirectoriesFromTheIniFile shows.
    const std::string longTemp = std::string(259, 't');
    WriteIni(install, "ZAR",
             "[DirLocations]\nStartDir=" + longStart + "\nTempDir=" + longTemp + "\n");
    GetEnvironment("ZAR", "vc6", "", false);
    EXPECT_EQ(ReadEnvironmentVariable("YVCHELPFILES"), longStart + kSep + "help" + kSep);
    EXPECT_EQ(ReadEnvironmentVariable("YVCOUTPATH"), longTemp);
}

}  // namespace
