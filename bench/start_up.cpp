// Benchmark 4: tavk's start-up against a program that does nothing.

#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

// The upper bound, in milliseconds, on the median difference between tavk and exit_zero for the
// row to be met.
constexpr double kStartUpTargetMs = 2.0;

/// Benchmark 4, first, since benchmark 2 counts memory above its start-up figure.
void StartUp(Bench& bench) {
    const std::string root = bench.work + "/start-up";
    Installation installation(root, PathView{});
    WriteFile(root + "/a.c", "int a;\n");
    // One tiny source with analysis, vudmir and kafnel all turned off, so that the run times
    // little more than tavk starting and ending.
    Command tavk = installation.Tavk(
        bench.Program("tavk"), {"-source", "a.c", "-noanalyse", "-novudmir", "-nokafnel"}, root);
    Command nothing{{bench.Program("exit_zero")}, root, {}};
    std::vector<std::vector<Measurement>> measured = Interleave({tavk, nothing}, bench.Runs(61));
    std::vector<double> differences;
    // Takes the differences pair by pair, tavk's run i against exit_zero's run i as Interleave
    // returns them side by side. Their median is the result, rather than the difference of the two
    // medians.
    for (size_t i = 0; i < measured[0].size(); ++i) {
        differences.push_back(measured[0][i].seconds - measured[1][i].seconds);
    }
    const double differenceMs = Median(differences) * 1e3;
    // Kept for benchmark 2, which counts memory above this peak, so StartUp must run before it.
    bench.startUpPeakKiB = MedianPeakKiB(measured[0]);
    bench.rows.push_back({"4. Start-up: one source, every step off",
                          "tavk " + Fixed(MedianSeconds(measured[0]) * 1e3, 2) + " ms, " +
                              Fixed(bench.startUpPeakKiB / 1024, 1) + " MiB peak",
                          "exit_zero " + Fixed(MedianSeconds(measured[1]) * 1e3, 2) + " ms",
                          Signed(differenceMs, 2) + " ms",
                          "< " + Fixed(kStartUpTargetMs, 1) + " ms",
                          Verdict(differenceMs < kStartUpTargetMs)});
}
