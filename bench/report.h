#pragma once

// The benchmark run, its table of results and the report that scripts/bench keeps.

#include <string>
#include <vector>

/// The growth that benchmarks 2, 3 and 6 allow for ten times the work.
constexpr double kGrowthTarget = 12.0;

struct Row {
    std::string benchmark, measured, reference, result, target, met;
};

inline std::string Verdict(bool met) { return met ? "yes" : "NO"; }

struct Bench {
    std::string build, windowsBuild, work, results;
    int rounds = 1;
    std::string only;  ///< the benchmarks to run (1 to 7, w), empty for all
    std::vector<Row> rows;
    std::vector<std::string> notes;
    double startUpPeakKiB = 0;

    std::string Program(const std::string& name) const { return build + "/" + name; }
    int Runs(int base) const { return rounds == 0 ? 1 : base * rounds; }
    bool Selected(char benchmark) const {
        return only.empty() || only.find(benchmark) != std::string::npos;
    }
};

/// `value` with a comma between each three digits.
std::string Number(long value);

/// `value` with `decimals` decimals.
std::string Fixed(double value, int decimals);

/// With its sign, also a plus.
std::string Signed(double value, int decimals);

/// The machine, one line per fact: processors, CPU, memory, kernel, compiler, load.
std::vector<std::string> MachineDescription();

/// `rows` as a Markdown table.
std::string Table(const std::vector<Row>& rows);

/// The date and time, in UTC.
std::string Today();
