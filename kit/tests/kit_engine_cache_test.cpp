// The engine's cache through Tavk and the kit with the real cppcheck: a re-run over
// unchanged sources lists the same, a changed header or define is analysed again, engines that
// run at once and updated engines never share a cache folder, and a cache folder that is not
// the user's own is not used.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "gtest/gtest.h"
#include "kit/engine_cache.h"
#include "kit/engine_selection.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"
#include "support/scoped_variable.h"

namespace fs = std::filesystem;

namespace {

// Runs the real tavk over a two-source project and checks both the warnings listing and what the
// engine leaves in its cache folder. Run returns sorted finding keys so tests can compare whole
// runs. CacheFolders and AnalysisTimes read the cache under out/ and tell a re-analysis from a
// cache hit by folder count and .a1 file times. Tests change one input at a time between runs.
// @ROOT@ becomes the scratch root when written, so warnings.txt and the cache both land under
// @ROOT@/out.
const char kVia[] = "-op \"@ROOT@/out\"\n-maxerrors 0\n-i \"@ROOT@/project/inc\"\n";
const char kHeader[] = "#define PICK(a) ((a)[1])\n";
const char kHeaderWithBug[] = "#define PICK(a) ((a)[2])\n";
const char kSource[] =
    "#include \"pick.h\"\n"
    "int first(void) { int a[2] = {1, 2}; return PICK(a); }\n"
    "#ifdef TRACE\n"
    "int second(void) { int *p = 0; return *p; }\n"
    "#endif\n";
// Keys in the form FindingKeys gives them: path without the scratch root, line, then the bracketed
// number and check id.
const char kHeaderBug[] = "project/src/a.c:2: [33 arrayIndexOutOfBounds]";
const char kTraceBug[] = "project/src/a.c:4: [152 nullPointer]";
const char kOtherBug[] = "project/src/b.c:1: [152 nullPointer]";

class EngineCache : public testing::Test {
protected:
    // Naming the fixture after the running test gives each test its own scratch folder, so one
    // test's cache never sees another's.
    EngineCache() : kit_(testing::UnitTest::GetInstance()->current_test_info()->name()) {
        kit_.WriteFile("project/cached.via", kVia);
        kit_.WriteFile("project/inc/pick.h", kHeader);
        kit_.WriteFile("project/src/a.c", kSource);
        kit_.WriteFile("project/src/b.c", "int g(void) { int *p = 0; return *p; }\n");
        kit_.WriteFile("project/cached.lst",
                       "\"@ROOT@/project/src/a.c\"\n\"@ROOT@/project/src/b.c\"\n");
    }

    /// Runs Tavk over both sources with `jobs`; the findings of the listing.
    std::vector<std::string> Run(const std::string& jobs = "1") {
        // The list file is named relative to the project folder, where RunTavk starts the program.
        const KitFixture::Result result =
            kit_.RunTavk({"ZAR", "-ip", "test", "-jobs", jobs, "-via",
                          kit_.Path("project/cached.via"), "-list", "cached.lst"});
        EXPECT_EQ(result.run.status, 0u) << result.error;
        // Kept so a test can look for a warning on the error stream after Run returns.
        lastError_ = result.error;
        std::vector<std::string> keys =
            kit_.FindingKeys(ReadWholeFile(kit_.Path("out/warnings.txt")));
        // Sorting makes the comparison independent of output order; expected vectors are written
        // sorted, e.g. a.c:2 before a.c:4 before b.c:1.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    std::string CacheRoot() const { return kit_.Path("out/" + EngineCacheName()); }

    /// The folders in the cache, one per source and engine run key.
    size_t CacheFolders() const {
        // With an error_code a missing or unreadable cache root just yields an empty loop and a
        // count of 0 instead of an exception.
        std::error_code error;
        size_t count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(CacheRoot(), error)) {
            if (entry.is_directory()) ++count;
        }
        return count;
    }

    /// The time the engine last wrote each source's analysis into the cache (it leaves the
    /// file alone when it takes a source's findings from the cache).
    std::map<std::string, fs::file_time_type> AnalysisTimes() const {
        std::map<std::string, fs::file_time_type> times;
        // Without an error_code this throws if the cache root is missing, so it is only called
        // after a run made the cache; keyed by file name alone, it is only used while there is one
        // folder per source.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(CacheRoot())) {
            if (entry.path().extension() == ".a1") {
                times[entry.path().filename().string()] = entry.last_write_time();
            }
        }
        return times;
    }

    KitFixture kit_;
    std::string lastError_;
};

TEST_F(EngineCache, ReRunsListTheSameAndAnalyseAgainWhatAHeaderOrADefineChanged) {
    const std::vector<std::string> first = Run();
    EXPECT_EQ(first, std::vector<std::string>({kOtherBug}));
    // Masking with perms::all drops the special bits; the folder must be exactly owner read, write
    // and execute (0700).
    EXPECT_EQ(fs::status(CacheRoot()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(CacheFolders(), 2u) << "one folder per source";

    const auto analysed = AnalysisTimes();
    ASSERT_EQ(analysed.size(), 2u);

    // Gives a rewritten .a1 file a later time than the first run's.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // file times tell runs apart
    EXPECT_EQ(Run(), first) << "an unchanged re-run";
    EXPECT_EQ(CacheFolders(), 2u);
    // Equal maps mean neither .a1 file was rewritten, so both sources came from the cache.
    EXPECT_EQ(AnalysisTimes(), analysed) << "the unchanged sources were analysed again";

    // Only a.c includes pick.h, so only a.a1 must be rewritten while b.a1 keeps its time.
    kit_.WriteFile("project/inc/pick.h", kHeaderWithBug);
    EXPECT_EQ(Run(), std::vector<std::string>({kHeaderBug, kOtherBug}))
        << "the header's new bug shows in the source that includes it";
    const auto afterHeader = AnalysisTimes();
    EXPECT_NE(afterHeader.at("a.a1"), analysed.at("a.a1"));
    EXPECT_EQ(afterHeader.at("b.a1"), analysed.at("b.a1"));

    // A new define changes the options, so each source gets a new run-key folder beside its old
    // one: 2 + 2 = 4.
    kit_.WriteFile("project/cached.via", std::string(kVia) + "-d TRACE\n");
    EXPECT_EQ(Run(), std::vector<std::string>({kHeaderBug, kTraceBug, kOtherBug}))
        << "a changed define analyses again";
    EXPECT_EQ(CacheFolders(), 4u) << "other options, other folders";
}

TEST_F(EngineCache, WithTheCacheTurnedOffTheSameIsListedAndNoCacheIsMade) {
    const std::vector<std::string> cached = Run();
    // With out removed, any cache folder found afterwards could only come from the runs below.
    fs::remove_all(kit_.Path("out"));
    // The off word is accepted in either case.
    for (const char* word : {"no", "NO"}) {
        ScopedVariable off(kCacheVariable, word);
        EXPECT_EQ(Run(), cached);
        EXPECT_FALSE(fs::exists(CacheRoot())) << word;
    }
    // An unrecognised value stops the run with a message naming the variable and the value, and no
    // cache is made.
    ScopedVariable bad(kCacheVariable, "sometimes");
    const KitFixture::Result refused =
        kit_.RunTavk({"ZAR", "-ip", "test", "-via", kit_.Path("project/cached.via"), "-list",
                      "cached.lst"});
    EXPECT_NE(refused.error.find("TAVK_KIT_CACHE: 'sometimes' is neither yes nor no"),
              std::string::npos)
        << refused.error;
    EXPECT_FALSE(fs::exists(CacheRoot()));
}

TEST_F(EngineCache, EnginesRunningAtOnceAndAnUpdatedEngineUseFoldersOfTheirOwn) {
    // The engine is copied into a folder put first on PATH so its file time can be changed without
    // touching the installed binary.
    const std::string cppcheck = FindOnPath("cppcheck");
    ASSERT_FALSE(cppcheck.empty());
    const std::string bin = kit_.Path("engine");
    fs::create_directories(bin);
    fs::copy_file(cppcheck, bin + "/cppcheck");
    ScopedVariable path("PATH", bin + ":" + std::string(std::getenv("PATH")));

    const std::vector<std::string> first = Run("2");
    EXPECT_EQ(CacheFolders(), 2u);
    // Moving the copy's modification time an hour forward makes it look like an updated engine, so
    // its analyses go to two new folders while the listing stays the same.
    fs::last_write_time(bin + "/cppcheck",
                        fs::last_write_time(bin + "/cppcheck") + std::chrono::hours(1));
    EXPECT_EQ(Run("2"), first);
    EXPECT_EQ(CacheFolders(), 4u) << "the updated engine started a fresh cache";
}

// One kind of non-private thing at the cache root: make builds it at root, using elsewhere only as
// the link case's target.
struct UnsafeRoot {
    const char* name;
    void (*make)(const std::string& root, const std::string& elsewhere);
};

const UnsafeRoot kUnsafeRoots[] = {
    {"a folder others may enter",
     [](const std::string& root, const std::string&) {
         fs::create_directories(root);
         // Owner rwx plus read and enter for group and others, i.e. 0755.
         fs::permissions(root, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
     }},
    {"a link to a private folder",
     [](const std::string& root, const std::string& elsewhere) {
         fs::create_directories(elsewhere);
         // The target itself is private, so only the link makes the root unacceptable.
         fs::permissions(elsewhere, fs::perms::owner_all);
         fs::create_directories(fs::path(root).parent_path());
         fs::create_directory_symlink(elsewhere, root);
     }},
    {"a file",
     [](const std::string& root, const std::string&) {
         fs::create_directories(fs::path(root).parent_path());
         // A regular file where the cache folder is expected.
         std::ofstream(root) << "not a folder\n";
     }},
};

TEST_F(EngineCache, ACacheFolderThatIsNotTheUsersOwnIsNotUsed) {
    for (const UnsafeRoot& unsafe : kUnsafeRoots) {
        SCOPED_TRACE(unsafe.name);
        std::error_code ignored;
        // Errors are ignored because on the first pass neither folder exists yet.
        fs::remove_all(kit_.Path("out"), ignored);
        fs::remove_all(kit_.Path("elsewhere"), ignored);
        unsafe.make(CacheRoot(), kit_.Path("elsewhere"));
        // The findings must match a cached run, and the run must say it went on without the cache.
        EXPECT_EQ(Run(), std::vector<std::string>({kOtherBug}));
        EXPECT_NE(lastError_.find("analysing without the engine's cache"), std::string::npos)
            << lastError_;
        // Nothing may be written through the link into its target.
        if (fs::is_directory(kit_.Path("elsewhere"))) {
            EXPECT_TRUE(fs::is_empty(kit_.Path("elsewhere"))) << "the link was followed";
        }
        // Checked for the 0755 case and, since is_directory follows links, for the link's target;
        // the file case skips it.
        if (fs::is_directory(CacheRoot())) {
            EXPECT_EQ(CacheFolders(), 0u);
        }
    }
}

}  // namespace
