// Benchmark 2: how time and memory grow with the entries of a list file.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

// Ceiling on the bytes each entry adds above the start-up peak; only the largest list is judged
// against it.
constexpr double kBytesPerEntryTarget = 300.0;

/// Benchmark 2: -list over 10,000, 100,000 and 1,000,000 entries, every step off. A via line
/// (naming one of four via files, each with an -op line) stands before every 1,000 sources.
void ListGrowth(Bench& bench) {
    const std::string root = bench.work + "/list-growth";
    Installation installation(root, PathView{});
    // Blocks of 1,000 sources cycle through these four via files; the block starting at entry
    // 5,000 names project(5000/1000)%4 = project1.
    for (int v = 0; v < 4; ++v) {
        WriteFile(root + "/via/project" + std::to_string(v) + ".via",
                  "-maxerrors 12\n-op \"" + root + "/out/project" + std::to_string(v) + "\"\n");
    }
    const long sizes[] = {10000, 100000, 1000000};
    std::vector<Command> commands;
    for (long size : sizes) {
        const std::string path = root + "/files" + std::to_string(size) + ".lst";
        // The stream is closed when each iteration ends, so the list is complete on disk before
        // Interleave runs tavk over it.
        std::ofstream list(path, std::ios::binary);
        char line[128];
        for (long i = 0; i < size; ++i) {
            if (i % 1000 == 0) {
                list << "-via \"" << root << "/via/project" << (i / 1000) % 4 << ".via\"\n";
            }
            // The module number is the block index, so entry 123,456 becomes
            // src/module0123/file0123456.c; 128 bytes hold the longest such line.
            std::snprintf(line, sizeof line, "src/module%04ld/file%07ld.c\n", i / 1000, i);
            list << line;
        }
        commands.push_back(installation.Tavk(
            bench.Program("tavk"), {"-list", path, "-noanalyse", "-novudmir", "-nokafnel"},
            root));
    }
    // Each round runs all three sizes in turn, so a machine growing busier or quieter weighs on
    // every size alike.
    std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(5));
    std::vector<double> seconds, aboveStartKiB;
    for (size_t i = 0; i < commands.size(); ++i) {
        seconds.push_back(MedianSeconds(measured[i]));
        // Subtracts the peak that StartUp recorded, so StartUp must run first; the result is
        // clamped at zero so that noise never yields negative memory.
        aboveStartKiB.push_back(std::max(0.0, MedianPeakKiB(measured[i]) - bench.startUpPeakKiB));
        // For example, 200,000 KiB above start-up over 1,000,000 entries gives 200,000 × 1024 /
        // 1,000,000 = 204.8 bytes per entry.
        const double bytesPerEntry = aboveStartKiB[i] * 1024 / static_cast<double>(sizes[i]);
        const bool last = i + 1 == commands.size();
        bench.rows.push_back(
            {"2. List growth: " + Number(sizes[i]) + " entries",
             Fixed(seconds[i] * 1e3, 1) + " ms, " +
                 Fixed(MedianPeakKiB(measured[i]) / 1024, 1) + " MiB peak",
             "start-up peak " + Fixed(bench.startUpPeakKiB / 1024, 1) + " MiB",
             Fixed(bytesPerEntry, 0) + " bytes per entry",
             last ? "<= " + Fixed(kBytesPerEntryTarget, 0) + " bytes" : "",
             last ? Verdict(bytesPerEntry <= kBytesPerEntryTarget) : ""});
    }
    const double timeGrowth = seconds[2] / seconds[1];
    // Indices 2 and 1 are the 1,000,000 and 100,000 lists, ten times as many entries; the divisor
    // is floored at 1 KiB in case the smaller list stays within start-up memory.
    const double memoryGrowth = aboveStartKiB[2] / std::max(1.0, aboveStartKiB[1]);
    bench.rows.push_back({"2. List growth: 1,000,000 against 100,000", "time x" +
                              Fixed(timeGrowth, 2), "memory above start-up x" +
                              Fixed(memoryGrowth, 2), "",
                          "<= x" + Fixed(kGrowthTarget, 0),
                          Verdict(timeGrowth <= kGrowthTarget && memoryGrowth <= kGrowthTarget)});
}
