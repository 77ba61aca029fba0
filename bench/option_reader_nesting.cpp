// Benchmark 6: tavkopts over chains of via files, each naming the next.

#include <filesystem>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace fs = std::filesystem;

/// Benchmark 6: tavkopts over a chain of via files, each naming the next: how the time grows
/// with the depth of the nesting, every open via file being checked against the new one.
void OptionReaderNesting(Bench& bench) {
    const std::string root = bench.work + "/option-nesting";
    fs::create_directories(root);
    const long counts[] = {500, 5000};
    auto name = [&root](long count, long i) {
        return root + "/c" + std::to_string(count) + "_" + std::to_string(i) + ".via";
    };
    std::vector<Command> commands;
    for (long count : counts) {
        for (long i = 0; i < count; ++i) {
            WriteFile(name(count, i),
                      "-maxerrors 12\n" + (i + 1 < count ? "-via " + name(count, i + 1) + "\n" : ""));
        }
        commands.push_back(
            {{bench.Program("tavkopts"), "ZAR", "-via", name(count, 0)}, root, {{"HOME", root}}});
    }
    std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(5));
    const double small = MedianSeconds(measured[0]), large = MedianSeconds(measured[1]);
    bench.rows.push_back({"6. Option reader nesting: tavkopts over a chain of via files",
                          "5,000: " + Fixed(large * 1e3, 1) + " ms",
                          "500: " + Fixed(small * 1e3, 1) + " ms",
                          "x" + Fixed(large / small, 2), "<= x" + Fixed(kGrowthTarget, 0),
                          Verdict(large / small <= kGrowthTarget)});
}
