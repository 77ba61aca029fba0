/*
 * Starts each command with posix_spawnp and times it from just before the spawn to the end of
 * wait4. CPU time and peak resident size come from the rusage that wait4 fills. Environment merges
 * the bench's own environment with a command's variables. RunChecked ends the whole benchmark on
 * any nonzero status. Interleave runs commands in rounds, and the Median helpers reduce those runs
 * to single figures.
 */
#include "measure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Returns NAME=value strings sorted by name: the inherited entries first, then each variable
// overriding them. An empty value removes the name, and inherited entries without '=' are dropped.
std::vector<std::string> Environment(const std::map<std::string, std::string>& variables) {
    std::map<std::string, std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : variables) {
        if (value.empty()) {
            all.erase(name);
        } else {
            all[name] = value;
        }
    }
    std::vector<std::string> environment;
    for (const auto& [name, value] : all) environment.push_back(name + "=" + value);
    return environment;
}

double Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

Measurement Run(const Command& command) {
    std::vector<std::string> environment = Environment(command.variables);
    std::vector<char*> envp;
    // These pointers point into `environment` and `arguments`, so both must live until
    // posix_spawnp returns; argv is copied because a const string gives no writable char*.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command.argv;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the output on descriptor 1 and then duplicates it onto 2, so standard error shares the
    // file. The open must come first. Standard input is /dev/null, so a tool never waits for
    // input.
    posix_spawn_file_actions_addopen(&actions, 1, command.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // An empty cwd leaves the child in the bench's own working folder.
    if (!command.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, command.cwd.c_str());

    Measurement measurement;
    const double start = Now();
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::cerr << "tavk_bench: cannot start " << command.argv[0] << ": " << std::strerror(error)
                  << "\n";
        // The status stays -1 here, so RunChecked stops the benchmark.
        return measurement;
    }
    int status = 0;
    rusage usage{};
    // Only an interrupted wait is retried; any other failure leaves status and usage at zero.
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    measurement.seconds = Now() - start;
    // On Linux ru_maxrss is in kilobytes, so it is stored unchanged.
    measurement.peakKiB = static_cast<double>(usage.ru_maxrss);
    measurement.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) *
                                 1e-6;
    // A child killed by a signal reports 128 plus its number; SIGKILL (9) gives 137.
    measurement.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return measurement;
}

Measurement RunChecked(const Command& command) {
    Measurement measurement = Run(command);
    if (measurement.status != 0) {
        std::cerr << "tavk_bench: " << command.argv[0] << " ended with status "
                  << measurement.status << " (output: " << command.output << ")\n";
        std::exit(1);
    }
    return measurement;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Needs at least one value. With {3, 1, 2, 4}, sorting gives 1, 2, 3, 4 and n = 4, so the
    // result is (2 + 3) / 2 = 2.5.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<std::vector<Measurement>> Interleave(const std::vector<Command>& commands,
                                                 int rounds) {
    std::vector<std::vector<Measurement>> runs(commands.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < commands.size(); ++i) runs[i].push_back(RunChecked(commands[i]));
    }
    return runs;
}

double MedianSeconds(const std::vector<Measurement>& runs) {
    std::vector<double> values;
    for (const Measurement& run : runs) values.push_back(run.seconds);
    return Median(values);
}

double MedianPeakKiB(const std::vector<Measurement>& runs) {
    std::vector<double> values;
    for (const Measurement& run : runs) values.push_back(run.peakKiB);
    return Median(values);
}

double MedianRatio(const std::vector<Measurement>& a, const std::vector<Measurement>& b) {
    std::vector<double> ratios;
    // Pairs runs by index, that is by round, and stops at the shorter list.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ratios.push_back(a[i].seconds / b[i].seconds);
    }
    return Median(ratios);
}
