// Benchmark 7: the speed-up of -jobs over -jobs 1, with an analyser that works on the
// processor and one that sleeps.

#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace {

constexpr double kCpuBoundSpeedUpTarget = 1.8;
constexpr double kSleepingSpeedUpTarget = 12.0;
constexpr int kParallelSources = 200;

/// Benchmark 7: 200 sources whose analyser works about 50 ms, with -jobs 1 against -jobs
/// `jobs`; the speed-up is the median of the ratios of runs made next to each other.
void ParallelSpeedUp(Bench& bench, const std::string& label, const std::string& analyser,
                     const std::string& jobs, double target) {
    const std::string root = bench.work + "/parallel-" + analyser;
    Installation installation(root, PathView{});
    installation.InstallTools(bench.Program("exit_zero"));
    installation.InstallAnalyser(bench.Program(analyser));
    std::string list;
    for (int i = 1; i <= kParallelSources; ++i) {
        list += root + "/src/file" + std::to_string(1000 + i) + ".c\n";
    }
    WriteFile(root + "/files.lst", list);
    auto tavk = [&](const std::string& count) {
        return installation.Tavk(bench.Program("tavk"),
                                 {"-jobs", count, "-list", root + "/files.lst"}, root);
    };
    std::vector<std::vector<Measurement>> measured =
        Interleave({tavk("1"), tavk(jobs)}, bench.Runs(3));
    const double speedUp = MedianRatio(measured[0], measured[1]);
    bench.rows.push_back({label, "-jobs " + jobs + " " + Fixed(MedianSeconds(measured[1]), 2) +
                                     " s",
                          "-jobs 1 " + Fixed(MedianSeconds(measured[0]), 2) + " s",
                          "x" + Fixed(speedUp, 2) + " faster", ">= x" + Fixed(target, 1),
                          Verdict(speedUp >= target)});
}

}  // namespace

void Parallel(Bench& bench) {
    ParallelSpeedUp(bench, "7. -jobs 2: 200 sources, a 50 ms processor-bound analyser",
                    "busy_analyser", "2", kCpuBoundSpeedUpTarget);
    ParallelSpeedUp(bench, "7. -jobs 16: 200 sources, an analyser that sleeps 50 ms",
                    "sleepy_analyser", "16", kSleepingSpeedUpTarget);
    PerFileOverhead(bench, "7. -jobs 1: per-file overhead as in row 1", {"-jobs", "1"});
}
