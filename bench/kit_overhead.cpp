// Benchmark 8: tavk with the open analyser kit against the engine run directly; 8e: with
// both engines, against both run directly, and its speed-up with -jobs 2.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace fs = std::filesystem;

constexpr double kKitRatioTarget = 1.05;
constexpr double kEnginesRatioTarget = 1.03;
constexpr double kEnginesJobsTarget = 1.8;

/// A ZODED installation of the kit under <work>/kit with a via file and a list file of
/// `files` (googletest sources), and the include options a direct engine run takes.
struct KitBench {
    std::string root;
    std::string install;
    std::vector<std::string> includes;  ///< -I options, as the via file gives them
};

const char kGoogletest[] = "/usr/src/googletest/googletest";

/// The googletest sources, less the one that includes all the others; with `small`, only
/// those clang analyses in seconds (gtest.cc alone takes it more than a minute).
std::vector<std::string> GoogletestSources(bool small) {
    const char* const kSlow[] = {"gtest-all.cc", "gtest.cc", "gtest-death-test.cc"};
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(std::string(kGoogletest) + "/src")) {
        const std::string name = entry.path().filename().string();
        const bool slow = std::find(std::begin(kSlow), std::end(kSlow), name) != std::end(kSlow);
        if (entry.path().extension() == ".cc" && name != kSlow[0] && !(small && slow)) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

KitBench SetUpKit(Bench& bench, const std::vector<std::string>& files) {
    KitBench kit;
    const std::string sources = kGoogletest;
    kit.root = bench.work + "/kit";
    kit.install = kit.root + "/YV/ZODED";
    const std::string& root = kit.root;
    const std::string& install = kit.install;
    for (const char* folder : {"/bin", "/help", "/temp", "/personality", "/out"}) {
        fs::create_directories(install + folder);
    }
    for (const char* program : {"ZODED", "vudmir.exe", "kafnel.exe"}) {
        CopyProgram(bench.build + "/kit/bin/" + program, install + "/bin/" + program);
    }
    WriteFile(install + "/bin/ZODED.ini", "[DirLocations]\nStartDir=" + install +
                                              "\nBinDirectory=" + install + "/bin\nTempDir=" +
                                              install + "/temp\nPersonalityDir=" + install +
                                              "/personality\n");
    kit.includes = {"-I" + sources + "/include", "-I" + sources};
    WriteFile(root + "/gtest.via", "-op \"" + root + "/out\"\n-maxerrors 0\n-i \"" + sources +
                                       "/include\"\n-i \"" + sources + "\"\n");
    std::string list = "-via \"" + root + "/gtest.via\"\n";
    for (const std::string& file : files) list += "\"" + file + "\"\n";
    WriteFile(root + "/gtest.lst", list);
    return kit;
}

/// tavk over the kit's list with `engines` (TAVK_KIT_ENGINES; empty for the installation's
/// choice) and `jobs`.
Command TavkOverKit(Bench& bench, const KitBench& kit, const std::string& engines,
                    const std::string& jobs) {
    return Command{{bench.Program("tavk"), "ZODED", "-list", kit.root + "/gtest.lst", "-ip",
                    "bench", "-jobs", jobs},
                   kit.root,
                   {{"YVCPPPATH", kit.install}, {"TMP", kit.root}, {"TAVK_KIT_ENGINES", engines}}};
}

/// cppcheck on `file` as the kit's analyser runs it.
Command DirectCppcheck(const KitBench& kit, const std::string& file) {
    Command direct{{"cppcheck", "-q", "--enable=warning", "--max-configs=1",
                    "--suppress=toomanyconfigs", "--language=c++",
                    "--template={line}\\t{column}\\t{severity}\\t{id}\\t{file}\\t{message}",
                    "--output-file=" + kit.root + "/direct.report"},
                   kit.install + "/temp",
                   {}};
    direct.argv.insert(direct.argv.end(), kit.includes.begin(), kit.includes.end());
    direct.argv.push_back(file);
    return direct;
}

/// The clang static analyzer on `file` as the kit's analyser runs it.
Command DirectClang(const KitBench& kit, const std::string& file) {
    Command direct{{"clang", "--analyze", "--analyzer-output", "sarif", "-x", "c++"},
                   kit.install + "/temp",
                   {}};
    direct.argv.insert(direct.argv.end(), kit.includes.begin(), kit.includes.end());
    direct.argv.insert(direct.argv.end(), {"-o", kit.root + "/direct.sarif", file});
    return direct;
}

/// Benchmark 8: tavk and the open analyser kit over the googletest sources that Debian ships,
/// every step on, against cppcheck run directly on each source with the options the kit's
/// analyser gives it. Each round runs tavk once and then the direct runs one after the other.
void KitOverhead(Bench& bench) {
    const std::vector<std::string> files = GoogletestSources(false);
    const KitBench kit = SetUpKit(bench, files);
    std::vector<Command> commands = {TavkOverKit(bench, kit, "cppcheck", "1")};
    for (const std::string& file : files) commands.push_back(DirectCppcheck(kit, file));
    std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(5));
    std::vector<double> tavk, direct, ratios, cpuRatios;
    for (size_t round = 0; round < measured[0].size(); ++round) {
        double sum = 0, cpuSum = 0;
        for (size_t i = 1; i < measured.size(); ++i) {
            sum += measured[i][round].seconds;
            cpuSum += measured[i][round].cpuSeconds;
        }
        tavk.push_back(measured[0][round].seconds);
        direct.push_back(sum);
        ratios.push_back(measured[0][round].seconds / sum);
        cpuRatios.push_back(measured[0][round].cpuSeconds / cpuSum);
    }
    const double ratio = Median(ratios);
    bench.rows.push_back({"8. Kit: googletest, " + std::to_string(files.size()) +
                              " sources, every step on",
                          "tavk + kit " + Fixed(Median(tavk), 2) + " s",
                          "cppcheck directly " + Fixed(Median(direct), 2) + " s",
                          "ratio " + Fixed(ratio, 3) + " (CPU time ratio " +
                              Fixed(Median(cpuRatios), 3) + ")",
                          "ratio <= " + Fixed(kKitRatioTarget, 2), Verdict(ratio <= kKitRatioTarget)});
}

/// Benchmark 8e: both engines through tavk and the kit over the googletest sources that clang
/// analyses in seconds, against cppcheck and clang run directly one after the other on each,
/// and tavk with -jobs 2 against -jobs 1.
void KitEngines(Bench& bench) {
    const std::vector<std::string> files = GoogletestSources(true);
    const KitBench kit = SetUpKit(bench, files);
    std::vector<Command> commands = {TavkOverKit(bench, kit, "cppcheck,clang", "1"),
                                     TavkOverKit(bench, kit, "cppcheck,clang", "2")};
    for (const std::string& file : files) {
        commands.push_back(DirectCppcheck(kit, file));
        commands.push_back(DirectClang(kit, file));
    }
    const std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(3));
    std::vector<double> ratios, speedups, one, two, direct;
    for (size_t round = 0; round < measured[0].size(); ++round) {
        double sum = 0;
        for (size_t i = 2; i < measured.size(); ++i) sum += measured[i][round].seconds;
        one.push_back(measured[0][round].seconds);
        two.push_back(measured[1][round].seconds);
        direct.push_back(sum);
        ratios.push_back(measured[0][round].seconds / sum);
        speedups.push_back(measured[0][round].seconds / measured[1][round].seconds);
    }
    const double ratio = Median(ratios);
    const double speedup = Median(speedups);
    const std::string label = "8e. Kit, both engines: googletest, " +
                              std::to_string(files.size()) + " sources";
    bench.rows.push_back({label, "tavk + kit " + Fixed(Median(one), 2) + " s",
                          "cppcheck and clang directly " + Fixed(Median(direct), 2) + " s",
                          "ratio " + Fixed(ratio, 3), "ratio <= " + Fixed(kEnginesRatioTarget, 2),
                          Verdict(ratio <= kEnginesRatioTarget)});
    bench.rows.push_back({label + ", -jobs 2", "-jobs 2 " + Fixed(Median(two), 2) + " s",
                          "-jobs 1 " + Fixed(Median(one), 2) + " s",
                          "speed-up " + Fixed(speedup, 2) + "x",
                          "speed-up >= " + Fixed(kEnginesJobsTarget, 1) + "x",
                          Verdict(speedup >= kEnginesJobsTarget)});
}
