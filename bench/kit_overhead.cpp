// Benchmark 8: tavk with the open analyser kit against the engine run directly.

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

/// Benchmark 8: tavk and the open analyser kit over the googletest sources that Debian ships,
/// every step on, against cppcheck run directly on each source with the options the kit's
/// analyser gives it. Each round runs tavk once and then the direct runs one after the other.
void KitOverhead(Bench& bench) {
    const std::string sources = "/usr/src/googletest/googletest";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources + "/src")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".cc" && name != "gtest-all.cc") {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    const std::string root = bench.work + "/kit";
    const std::string install = root + "/YV/ZODED";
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
    const std::vector<std::string> includes = {"-I" + sources + "/include", "-I" + sources};
    WriteFile(root + "/gtest.via", "-op \"" + root + "/out\"\n-maxerrors 0\n-i \"" + sources +
                                       "/include\"\n-i \"" + sources + "\"\n");
    std::string list = "-via \"" + root + "/gtest.via\"\n";
    for (const std::string& file : files) list += "\"" + file + "\"\n";
    WriteFile(root + "/gtest.lst", list);

    std::vector<Command> commands = {
        Command{{bench.Program("tavk"), "ZODED", "-list", root + "/gtest.lst", "-ip", "bench"},
                root,
                {{"YVCPPPATH", install}, {"TMP", root}}}};
    for (const std::string& file : files) {
        Command direct{{"cppcheck", "-q", "--enable=warning", "--max-configs=1",
                        "--suppress=toomanyconfigs", "--language=c++",
                        "--template={line}\\t{column}\\t{severity}\\t{id}\\t{file}\\t{message}",
                        "--output-file=" + root + "/direct.report"},
                       install + "/temp",
                       {}};
        direct.argv.insert(direct.argv.end(), includes.begin(), includes.end());
        direct.argv.push_back(file);
        commands.push_back(direct);
    }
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
