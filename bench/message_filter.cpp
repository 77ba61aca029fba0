// Benchmark 9: the kit's filter by message number over many findings.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace fs = std::filesystem;

constexpr double kMessageFilterRatioTarget = 1.5;
constexpr int kFilteredFindings = 100000;

/// Benchmark 9: the kit's analyser over one source for which a stand-in engine reports
/// 100,000 findings, with -nomsg over a wide range against no -nomsg: the cost of the
/// message-number filter, which must not grow with the width of the range.
void MessageFilter(Bench& bench) {
    const std::string root = bench.work + "/filter";
    fs::create_directories(root + "/bin");
    fs::create_directories(root + "/out");
    std::string report;
    for (int i = 1; i <= kFilteredFindings; ++i) {
        report += std::to_string(i) + "\t1\terror\tnullPointer\t" + root +
                  "/a.c\tNull pointer dereference\n";
    }
    WriteFile(root + "/report", report);
    WriteFile(root + "/a.c", "int x;\n");
    WriteFile(root + "/bin/cppcheck",
              "#!/bin/sh\nfor a; do case $a in --output-file=*) cat \"" + root +
                  "/report\" > \"${a#--output-file=}\";; esac; done\n");
    fs::permissions(root + "/bin/cppcheck", fs::perms::owner_all);
    const std::map<std::string, std::string> path = {{"PATH", root + "/bin:/usr/bin:/bin"}};
    const std::string analyser = bench.Program("kit/bin/ZAR");
    const std::vector<std::string> common = {"-maxerrors", "0", "-op", root + "/out",
                                             root + "/a.c"};
    Command plain{{analyser}, root, path};
    plain.argv.insert(plain.argv.end(), common.begin(), common.end());
    Command filtered = plain;
    filtered.argv.insert(filtered.argv.begin() + 1, {"-nomsg", "200-1000000"});
    const std::vector<std::vector<Measurement>> measured =
        Interleave({filtered, plain}, bench.Runs(5));
    const double ratio = MedianRatio(measured[0], measured[1]);
    bench.rows.push_back({"9. Kit message filter: " + Number(kFilteredFindings) +
                              " findings, -nomsg 200-1000000",
                          "ZAR " + Fixed(MedianSeconds(measured[0]) * 1000, 1) + " ms",
                          "without -nomsg " + Fixed(MedianSeconds(measured[1]) * 1000, 1) + " ms",
                          "ratio " + Fixed(ratio, 3),
                          "ratio <= " + Fixed(kMessageFilterRatioTarget, 2),
                          Verdict(ratio <= kMessageFilterRatioTarget)});
}
