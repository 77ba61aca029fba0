// Benchmark 8: tavk with the open analyser kit against the engine run directly; 8e: with
// both engines, against both run directly, and its speed-up with -jobs 2.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace fs = std::filesystem;

namespace {

constexpr double kKitRatioTarget = 1.05;
constexpr double kSizedRatioTarget = 1.03;
constexpr double kEnginesRatioTarget = 1.03;
constexpr double kEnginesJobsTarget = 1.8;
const char kGoogletest[] = "/usr/src/googletest";

/// The kit installed under `root` for ZODED, with a via file (output folder <root>/out, every
/// finding kept, -i for each of `includeFolders`) and a list file of `files`.
struct KitBench {
    std::string install;
    std::string out;
    std::vector<std::string> includes;  ///< the -I options a direct engine run takes
};

KitBench SetUpKit(Bench& bench, const std::string& root, const std::vector<std::string>& files,
                  const std::vector<std::string>& includeFolders) {
    KitBench kit;
    kit.install = root + "/YV/ZODED";
    const std::string& install = kit.install;
    for (const char* folder : {"/bin", "/help", "/temp", "/personality"}) {
        fs::create_directories(install + folder);
    }
    for (const char* program : {"ZODED", "vudmir.exe", "kafnel.exe"}) {
        CopyProgram(bench.build + "/kit/bin/" + program, install + "/bin/" + program);
    }
    WriteFile(install + "/bin/ZODED.ini", "[DirLocations]\nStartDir=" + install +
                                              "\nBinDirectory=" + install + "/bin\nTempDir=" +
                                              install + "/temp\nPersonalityDir=" + install +
                                              "/personality\n");
    kit.out = root + "/out";
    std::string via = "-op \"" + kit.out + "\"\n-maxerrors 0\n";
    for (const std::string& folder : includeFolders) {
        via += "-i \"" + folder + "\"\n";
        kit.includes.push_back("-I" + folder);
    }
    WriteFile(root + "/sources.via", via);
    std::string list = "-via \"" + root + "/sources.via\"\n";
    for (const std::string& file : files) list += "\"" + file + "\"\n";
    WriteFile(root + "/sources.lst", list);
    return kit;
}

/// tavk ZODED -list over the kit's list under `root` with `engines` (TAVK_KIT_ENGINES) and
/// `jobs`, with the engine's cache or without it (TAVK_KIT_CACHE).
Command TavkOverKit(Bench& bench, const std::string& root, const KitBench& kit,
                    const std::string& engines, const std::string& jobs, bool cache = true) {
    return Command{{bench.Program("tavk"), "ZODED", "-list", root + "/sources.lst", "-ip",
                    "bench", "-jobs", jobs},
                   root,
                   {{"YVCPPPATH", kit.install},
                    {"TMP", root},
                    {"TAVK_KIT_ENGINES", engines},
                    {"TAVK_KIT_CACHE", cache ? "yes" : "no"}}};
}

/// cppcheck on `file` with the options the kit's analyser gives it; with the cache folder
/// `cacheFolder` unless it is empty, as the kit's analyser gives it one of its own for each
/// source.
Command DirectCppcheck(const std::string& root, const KitBench& kit, const std::string& file,
                       const std::string& cacheFolder) {
    Command run{{"cppcheck", "-q", "--enable=warning", "--max-configs=1",
                 "--suppress=toomanyconfigs", "--language=c++",
                 "--template={line}\\t{column}\\t{severity}\\t{id}\\t{file}\\t{message}",
                 "--output-file=" + root + "/direct.report"},
                kit.install + "/temp",
                {}};
    if (!cacheFolder.empty()) run.argv.push_back("--cppcheck-build-dir=" + cacheFolder);
    run.argv.insert(run.argv.end(), kit.includes.begin(), kit.includes.end());
    run.argv.push_back(file);
    return run;
}

/// The direct runs' cache folders under `root`, one for each of `count` sources, made anew
/// and empty, as the kit's are at the start of a round; none without `cache`.
std::vector<std::string> FreshDirectCaches(const std::string& root, size_t count, bool cache) {
    const std::string top = root + "/direct-cache";
    fs::remove_all(top);
    std::vector<std::string> folders(count);
    if (!cache) return folders;
    for (size_t i = 0; i < count; ++i) {
        folders[i] = top + "/" + std::to_string(i);
        fs::create_directories(folders[i]);
    }
    return folders;
}

/// The clang static analyzer on `file` with the options the kit's analyser gives it.
Command DirectClang(const std::string& root, const KitBench& kit, const std::string& file) {
    Command run{{"clang", "--analyze", "--analyzer-output", "sarif", "-x", "c++"},
                kit.install + "/temp",
                {}};
    run.argv.insert(run.argv.end(), kit.includes.begin(), kit.includes.end());
    run.argv.insert(run.argv.end(), {"-o", root + "/direct.sarif", file});
    return run;
}

/// tavk ZODED -list over `files` with the kit installed under `root` (every step on),
/// against cppcheck run directly on each file with the options the kit's analyser gives it:
/// both with the engine's cache or both without it (`cache`). Each round starts tavk from an
/// empty output folder, and each direct run from an empty cache folder, so that the cache,
/// which keeps the findings of unchanged sources, never answers for the engine; the direct
/// runs go one after the other, before tavk in every second round. Adds the row `label`.
void KitAgainstEngine(Bench& bench, const std::string& root, const std::string& label,
                      const std::vector<std::string>& files,
                      const std::vector<std::string>& includeFolders, int rounds,
                      double target, bool cache) {
    const KitBench kit = SetUpKit(bench, root, files, includeFolders);
    const std::string& out = kit.out;
    const Command tavk = TavkOverKit(bench, root, kit, "cppcheck", "1", cache);
    const std::vector<std::string> caches = FreshDirectCaches(root, files.size(), cache);
    std::vector<Command> direct;
    for (size_t i = 0; i < files.size(); ++i) {
        direct.push_back(DirectCppcheck(root, kit, files[i], caches[i]));
    }
    std::vector<double> tavkSeconds, directSeconds, ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(out);
        FreshDirectCaches(root, files.size(), cache);
        // The side that runs first alternates, so that a machine growing busier or quieter
        // within a round weighs on both sides alike.
        const bool tavkFirst = round % 2 == 0;
        Measurement ours;
        if (tavkFirst) ours = RunChecked(tavk);
        double sum = 0, cpuSum = 0;
        for (const Command& run : direct) {
            const Measurement theirs = RunChecked(run);
            sum += theirs.seconds;
            cpuSum += theirs.cpuSeconds;
        }
        if (!tavkFirst) ours = RunChecked(tavk);
        tavkSeconds.push_back(ours.seconds);
        directSeconds.push_back(sum);
        ratios.push_back(ours.seconds / sum);
        cpuRatios.push_back(ours.cpuSeconds / cpuSum);
    }
    const double ratio = Median(ratios);
    bench.rows.push_back({label, "tavk + kit " + Fixed(Median(tavkSeconds), 2) + " s",
                          "cppcheck directly " + Fixed(Median(directSeconds), 2) + " s",
                          "ratio " + Fixed(ratio, 3) + " (CPU time ratio " +
                              Fixed(Median(cpuRatios), 3) + ")",
                          "ratio <= " + Fixed(target, 2), Verdict(ratio <= target)});
}

/// The googletest and googlemock sources (.cc) that Debian ships, less the two that include
/// all the others, by size and then by name.
std::vector<std::string> GoogletestSourcesBySize() {
    std::vector<std::pair<uintmax_t, std::string>> sized;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kGoogletest)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".cc" &&
            name.find("-all.cc") == std::string::npos) {
            sized.emplace_back(entry.file_size(), entry.path().string());
        }
    }
    std::sort(sized.begin(), sized.end());
    std::vector<std::string> files;
    for (const auto& entry : sized) files.push_back(entry.second);
    return files;
}

std::vector<std::string> GoogletestIncludeFolders() {
    const std::string top = kGoogletest;
    return {top + "/googletest/include", top + "/googletest", top + "/googlemock/include",
            top + "/googlemock"};
}

}  // namespace

/// Benchmark 8: tavk and the open analyser kit over the googletest sources that Debian ships,
/// every step on, against cppcheck run directly on each source with the options the kit's
/// analyser gives it.
void KitOverhead(Bench& bench) {
    const std::string sources = std::string(kGoogletest) + "/googletest";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources + "/src")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".cc" && name != "gtest-all.cc") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    KitAgainstEngine(bench, bench.work + "/kit",
                     "8. Kit: googletest, " + std::to_string(files.size()) +
                         " sources, every step on",
                     files, {sources + "/include", sources}, bench.Runs(5), kKitRatioTarget,
                     true);
}

/// Benchmark 8, by size: googletest's largest 20 sources (long annotated pages, many
/// findings) and its smallest 40 (the most process starts for the engine's work), both
/// sides with the engine's cache or both without it.
void KitOverheadBySize(Bench& bench, bool largest, bool cache) {
    const std::vector<std::string> all = GoogletestSourcesBySize();
    const size_t count = largest ? 20 : 40;
    const std::vector<std::string> files =
        largest ? std::vector<std::string>(all.end() - static_cast<long>(count), all.end())
                : std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(count));
    KitAgainstEngine(bench,
                     bench.work + (largest ? "/kit-largest" : "/kit-smallest") +
                         (cache ? "" : "-uncached"),
                     std::string("8. Kit: googletest's ") + (largest ? "largest " : "smallest ") +
                         std::to_string(count) + " sources, every step on, " +
                         (cache ? "both with the engine's cache" : "both without a cache"),
                     files, GoogletestIncludeFolders(), bench.Runs(3), kSizedRatioTarget, cache);
}

/// Benchmark 8e: both engines through tavk and the kit over the googletest sources that clang
/// analyses in seconds, against cppcheck and clang run directly one after the other on each,
/// and tavk with -jobs 2 against -jobs 1. Each tavk run starts from an empty output folder.
void KitEngines(Bench& bench) {
    const std::string sources = std::string(kGoogletest) + "/googletest";
    const char* const kSlow[] = {"gtest-all.cc", "gtest.cc", "gtest-death-test.cc"};
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources + "/src")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".cc" &&
            std::find(std::begin(kSlow), std::end(kSlow), name) == std::end(kSlow)) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    const std::string root = bench.work + "/kit-engines";
    const KitBench kit = SetUpKit(bench, root, files, {sources + "/include", sources});
    const Command one = TavkOverKit(bench, root, kit, "cppcheck,clang", "1");
    const Command two = TavkOverKit(bench, root, kit, "cppcheck,clang", "2");
    const std::vector<std::string> caches = FreshDirectCaches(root, files.size(), true);
    std::vector<Command> direct;
    for (size_t i = 0; i < files.size(); ++i) {
        direct.push_back(DirectCppcheck(root, kit, files[i], caches[i]));
        direct.push_back(DirectClang(root, kit, files[i]));
    }
    std::vector<double> oneSeconds, twoSeconds, directSeconds, ratios, speedups;
    for (int round = 0; round < bench.Runs(3); ++round) {
        FreshDirectCaches(root, files.size(), true);
        fs::remove_all(kit.out);
        const double first = RunChecked(one).seconds;
        fs::remove_all(kit.out);
        const double second = RunChecked(two).seconds;
        double sum = 0;
        for (const Command& run : direct) sum += RunChecked(run).seconds;
        oneSeconds.push_back(first);
        twoSeconds.push_back(second);
        directSeconds.push_back(sum);
        ratios.push_back(first / sum);
        speedups.push_back(first / second);
    }
    const double ratio = Median(ratios);
    const double speedup = Median(speedups);
    const std::string label = "8e. Kit, both engines: googletest, " +
                              std::to_string(files.size()) + " sources";
    bench.rows.push_back({label, "tavk + kit " + Fixed(Median(oneSeconds), 2) + " s",
                          "cppcheck and clang directly " + Fixed(Median(directSeconds), 2) + " s",
                          "ratio " + Fixed(ratio, 3), "ratio <= " + Fixed(kEnginesRatioTarget, 2),
                          Verdict(ratio <= kEnginesRatioTarget)});
    bench.rows.push_back({label + ", -jobs 2", "-jobs 2 " + Fixed(Median(twoSeconds), 2) + " s",
                          "-jobs 1 " + Fixed(Median(oneSeconds), 2) + " s",
                          "speed-up " + Fixed(speedup, 2) + "x",
                          "speed-up >= " + Fixed(kEnginesJobsTarget, 1) + "x",
                          Verdict(speedup >= kEnginesJobsTarget)});
}
