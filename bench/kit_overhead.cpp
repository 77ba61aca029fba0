// Benchmark 8: tavk with the open analyser kit against the engine run directly.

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
const char kGoogletest[] = "/usr/src/googletest";

/// tavk ZODED -list over `files` with the kit installed under `root` (every step on),
/// against cppcheck run directly on each file with the options the kit's analyser gives it.
/// Each round starts tavk from an empty output folder, so that the engine's cache, which
/// keeps the findings of unchanged sources, never answers for the engine, and then runs
/// the direct runs one after the other. Adds the row `label`.
void KitAgainstEngine(Bench& bench, const std::string& root, const std::string& label,
                      const std::vector<std::string>& files,
                      const std::vector<std::string>& includeFolders, int rounds,
                      double target) {
    const std::string install = root + "/YV/ZODED";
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
    const std::string out = root + "/out";
    std::string via = "-op \"" + out + "\"\n-maxerrors 0\n";
    std::vector<std::string> includes;
    for (const std::string& folder : includeFolders) {
        via += "-i \"" + folder + "\"\n";
        includes.push_back("-I" + folder);
    }
    WriteFile(root + "/sources.via", via);
    std::string list = "-via \"" + root + "/sources.via\"\n";
    for (const std::string& file : files) list += "\"" + file + "\"\n";
    WriteFile(root + "/sources.lst", list);

    const Command tavk{
        {bench.Program("tavk"), "ZODED", "-list", root + "/sources.lst", "-ip", "bench"},
        root,
        {{"YVCPPPATH", install}, {"TMP", root}}};
    std::vector<Command> direct;
    for (const std::string& file : files) {
        Command run{{"cppcheck", "-q", "--enable=warning", "--max-configs=1",
                     "--suppress=toomanyconfigs", "--language=c++",
                     "--template={line}\\t{column}\\t{severity}\\t{id}\\t{file}\\t{message}",
                     "--output-file=" + root + "/direct.report"},
                    install + "/temp",
                    {}};
        run.argv.insert(run.argv.end(), includes.begin(), includes.end());
        run.argv.push_back(file);
        direct.push_back(run);
    }
    std::vector<double> tavkSeconds, directSeconds, ratios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(out);
        const Measurement ours = RunChecked(tavk);
        double sum = 0, cpuSum = 0;
        for (const Command& run : direct) {
            const Measurement theirs = RunChecked(run);
            sum += theirs.seconds;
            cpuSum += theirs.cpuSeconds;
        }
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
                     files, {sources + "/include", sources}, bench.Runs(5), kKitRatioTarget);
}

/// Benchmark 8, by size: googletest's largest 20 sources (long annotated pages, many
/// findings) and its smallest 40 (the most process starts for the engine's work).
void KitOverheadBySize(Bench& bench, bool largest) {
    const std::vector<std::string> all = GoogletestSourcesBySize();
    const size_t count = largest ? 20 : 40;
    const std::vector<std::string> files =
        largest ? std::vector<std::string>(all.end() - static_cast<long>(count), all.end())
                : std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(count));
    KitAgainstEngine(bench, bench.work + (largest ? "/kit-largest" : "/kit-smallest"),
                     std::string("8. Kit: googletest's ") + (largest ? "largest " : "smallest ") +
                         std::to_string(count) + " sources, every step on",
                     files, GoogletestIncludeFolders(), bench.Runs(3), kSizedRatioTarget);
}
