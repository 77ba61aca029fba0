#pragma once

// Running and measuring programs: each is timed as a whole process, from its creation to
// the end of wait4, and a figure is the median of several runs.

#include <map>
#include <string>
#include <vector>

struct Command {
    std::vector<std::string> argv;
    std::string cwd;
    std::map<std::string, std::string> variables;  ///< set for the run; "" removes one
    std::string output = "/dev/null";              ///< standard output and error
};

struct Measurement {
    double seconds = 0;
    double cpuSeconds = 0;  ///< user and system time of the process and of those it waited for
    double peakKiB = 0;
    int status = -1;
};

/// Runs `command` and waits for it: its time, CPU time, peak memory and status.
Measurement Run(const Command& command);

/// Runs `command` and stops the benchmark when it does not end with status 0.
Measurement RunChecked(const Command& command);

double Median(std::vector<double> values);

/// Runs every command once per round, one after the other, and gives each command's runs.
std::vector<std::vector<Measurement>> Interleave(const std::vector<Command>& commands,
                                                 int rounds);

double MedianSeconds(const std::vector<Measurement>& runs);
double MedianPeakKiB(const std::vector<Measurement>& runs);

/// The median of the ratios of the runs of `a` and `b` made in the same round.
double MedianRatio(const std::vector<Measurement>& a, const std::vector<Measurement>& b);
