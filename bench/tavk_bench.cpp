// tavk_bench: measures Tavk's own cost next to the cost of the programs it starts, and how
// that cost grows with the work. scripts/bench builds it and runs it; it prints one table and
// writes it, with a description of the machine, to the results file.
//
//   tavk_bench --build DIR [--windows-build DIR] --work DIR --results FILE [--rounds N]
//              [--only LIST]
//
// --build names the native build folder (tavk, tavkopts, standin, exit_zero, spawn_baseline);
// --windows-build a MinGW build folder with the same programs as .exe, run under Wine (the
// Windows row is left out without it); --work a scratch folder, emptied first; --rounds
// multiplies the number of runs of every benchmark (default 1; 0 runs each once, to try the
// harness); --only runs only the benchmarks named by their numbers (1 to 9, w for Wine).
//
// Every program is timed as a whole process, from its creation to the end of wait4, with its
// standard output and error sent to /dev/null; the peak memory is wait4's ru_maxrss. A
// figure is the median of several runs; a ratio is the median of the ratios of runs made
// next to each other, so that the load of a shared machine touches both sides alike.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TAVK_BENCH_COMPILER
#define TAVK_BENCH_COMPILER "unknown"
#endif

extern char** environ;

namespace fs = std::filesystem;

namespace {

// ---- Targets

constexpr double kPerFileRatioTarget = 1.10;
constexpr double kKitRatioTarget = 1.05;
constexpr double kMessageFilterRatioTarget = 1.5;
constexpr double kGrowthTarget = 12.0;
constexpr double kBytesPerEntryTarget = 300.0;
constexpr double kStartUpTargetMs = 2.0;

constexpr double kCpuBoundSpeedUpTarget = 1.8;
constexpr double kSleepingSpeedUpTarget = 12.0;

constexpr int kPerFileSources = 500;
constexpr int kParallelSources = 200;
constexpr long kOptionFileBytes = 50L * 1024 * 1024;
constexpr int kFilteredFindings = 100000;

// ---- Running and measuring programs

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

Measurement Run(const Command& command) {
    std::vector<std::string> environment = Environment(command.variables);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command.argv;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, command.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!command.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, command.cwd.c_str());

    Measurement measurement;
    const double start = Now();
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::cerr << "tavk_bench: cannot start " << command.argv[0] << ": " << std::strerror(error)
                  << "\n";
        return measurement;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    measurement.seconds = Now() - start;
    measurement.peakKiB = static_cast<double>(usage.ru_maxrss);
    measurement.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) *
                                 1e-6;
    measurement.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return measurement;
}

/// Runs `command` and stops the benchmark when it does not end with status 0.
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
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// Runs every command once per round, one after the other, and gives each command's runs.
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

/// The median of the ratios of the runs of `a` and `b` made in the same round.
double MedianRatio(const std::vector<Measurement>& a, const std::vector<Measurement>& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ratios.push_back(a[i].seconds / b[i].seconds);
    }
    return Median(ratios);
}

// ---- Files

void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) {
        std::cerr << "tavk_bench: cannot write " << path << "\n";
        std::exit(1);
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void CopyProgram(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::add);
}

std::string Number(long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

/// With its sign, also a plus.
std::string Signed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.*f", decimals, value);
    return text;
}

// ---- The installation

/// How the programs under test see paths: natively, or as Windows paths under Wine.
struct PathView {
    bool windows = false;
    std::string operator()(const std::string& path) const {
        if (!windows) return path;
        std::string translated = "Z:" + path;
        std::replace(translated.begin(), translated.end(), '/', '\\');
        return translated;
    }
};

/// A ZAR installation under `root`: YV/ZAR with bin (ZAR.ini), help, temp and personality,
/// and a tmp folder that TMP names.
struct Installation {
    std::string root, install, bin, temp, personality, tmp;
    PathView view;

    Installation(const std::string& rootFolder, PathView pathView)
        : root(rootFolder),
          install(root + "/YV/ZAR"),
          bin(install + "/bin"),
          temp(install + "/temp"),
          personality(install + "/personality"),
          tmp(root + "/tmp"),
          view(pathView) {
        for (const std::string& folder : {bin, install + "/help", temp, personality, tmp}) {
            fs::create_directories(folder);
        }
        const char separator = view.windows ? '\\' : '/';
        WriteFile(bin + "/ZAR.ini", "[DirLocations]\nStartDir=" + view(install) + separator +
                                        "\nBinDirectory=" + view(bin) + "\nTempDir=" +
                                        view(temp) + "\nPersonalityDir=" +
                                        view(personality) + "\n");
    }

    /// Installs `program` as the analyser, vudmir.exe and kafnel.exe.
    void InstallTools(const std::string& program) const {
        InstallAnalyser(program);
        CopyProgram(program, bin + "/vudmir.exe");
        CopyProgram(program, bin + "/kafnel.exe");
    }

    void InstallAnalyser(const std::string& program) const {
        CopyProgram(program, bin + (view.windows ? "/ZAR.exe" : "/ZAR"));
    }

    std::map<std::string, std::string> Variables() const {
        return {{"YVCPATH", view(install)}, {"TMP", view(tmp)}, {"TAVK_STANDIN_LOG", ""},
                {"TAVK_STANDIN_ENV", ""}};
    }

    /// tavk for ZAR with `arguments`, in `cwd`. The target integration comes last: an option
    /// needs a word after it, flags included, so the last of `arguments` has one.
    Command Tavk(const std::string& tavk, const std::vector<std::string>& arguments,
                 const std::string& cwd) const {
        Command command{{tavk, "zar"}, cwd, Variables()};
        command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
        command.argv.push_back("-ip");
        command.argv.push_back("bench");
        return command;
    }
};

// ---- The table

struct Row {
    std::string benchmark, measured, reference, result, target, met;
};

std::string Verdict(bool met) { return met ? "yes" : "NO"; }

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

/// The stand-in log without the lines that show file contents: a run via file exists only
/// while tavk runs, so only the invocations themselves are compared.
std::string InvocationsOnly(const std::string& log) {
    std::istringstream in(log);
    std::string line, kept;
    while (std::getline(in, line)) {
        if (line.rfind("file", 0) == 0 || line.rfind("line=", 0) == 0) continue;
        kept += line + "\n";
    }
    return kept;
}

size_t CountInvocations(const std::string& log) {
    size_t count = 0;
    for (size_t at = log.find("[invocation]"); at != std::string::npos;
         at = log.find("[invocation]", at + 1)) {
        ++count;
    }
    return count;
}

struct PerFileFigures {
    double tavkSeconds, baselineSeconds, ratio, cpuRatio;
    double extraPerProcess;  ///< seconds: the median of the runs' differences, per process
};

/// Benchmark 1, natively or under Wine: tavk over a list of 500 sources against the baseline
/// that starts the same processes. The processes are taken from a run of tavk with the
/// stand-in tool as every tool; the baseline, run once with the stand-in too, must start
/// exactly the same ones.
PerFileFigures MeasurePerFile(const Bench& bench, const std::string& folder,
                              const std::string& programs, const std::string& suffix,
                              PathView view, const std::vector<std::string>& launcher,
                              const std::map<std::string, std::string>& extraVariables,
                              int runs, const std::vector<std::string>& tavkOptions = {}) {
    Installation installation(bench.work + "/" + folder, view);
    const std::string& root = installation.root;
    std::string list = "-via \"" + view(root + "/proj.via") + "\"\n";
    for (int i = 1; i <= kPerFileSources; ++i) {
        list += view(root + "/src/file" + std::to_string(1000 + i) + ".c") + "\n";
    }
    WriteFile(root + "/files.lst", list);
    WriteFile(root + "/proj.via", "-maxerrors 12\n-op \"" + view(root + "/out") + "\"\n");

    auto withLauncher = [&](Command command) {
        command.argv.insert(command.argv.begin(), launcher.begin(), launcher.end());
        for (const auto& [name, value] : extraVariables) command.variables[name] = value;
        return command;
    };
    const std::string planLog = root + "/plan.log";
    const std::string checkLog = root + "/check.log";
    std::vector<std::string> arguments = tavkOptions;
    arguments.push_back("-list");
    arguments.push_back(view(root + "/files.lst"));
    Command tavk =
        withLauncher(installation.Tavk(programs + "/tavk" + suffix, arguments, root));
    Command baseline = withLauncher(
        Command{{programs + "/spawn_baseline" + suffix, view(installation.bin), view(planLog)},
                root,
                installation.Variables()});

    installation.InstallTools(programs + "/standin" + suffix);
    fs::remove(planLog);
    fs::remove(checkLog);
    Command planRun = tavk;
    planRun.variables["TAVK_STANDIN_LOG"] = view(planLog);
    RunChecked(planRun);
    Command checkRun = baseline;
    checkRun.variables["TAVK_STANDIN_LOG"] = view(checkLog);
    RunChecked(checkRun);
    const std::string plan = ReadFile(planLog);
    if (CountInvocations(plan) != 2 * kPerFileSources + 1 ||
        InvocationsOnly(plan) != InvocationsOnly(ReadFile(checkLog))) {
        std::cerr << "tavk_bench: the baseline does not start what tavk starts: compare "
                  << planLog << " with " << checkLog << "\n";
        std::exit(1);
    }

    installation.InstallTools(programs + "/exit_zero" + suffix);
    std::vector<std::vector<Measurement>> measured = Interleave({tavk, baseline}, runs);
    std::vector<double> cpuRatios, differences;
    for (size_t i = 0; i < measured[0].size(); ++i) {
        cpuRatios.push_back(measured[0][i].cpuSeconds / measured[1][i].cpuSeconds);
        differences.push_back(measured[0][i].seconds - measured[1][i].seconds);
    }
    return {MedianSeconds(measured[0]), MedianSeconds(measured[1]),
            MedianRatio(measured[0], measured[1]), Median(cpuRatios),
            Median(differences) / (2 * kPerFileSources + 1)};
}

/// The row of benchmark 1 (`label`), natively, with `tavkOptions` before the list.
void PerFileOverhead(Bench& bench, const std::string& label,
                     const std::vector<std::string>& tavkOptions) {
    PerFileFigures figures = MeasurePerFile(bench, "per-file", bench.build, "", PathView{}, {},
                                            {}, bench.Runs(9), tavkOptions);
    bench.rows.push_back({label,
                          "tavk " + Fixed(figures.tavkSeconds * 1e3, 1) + " ms",
                          "spawn_baseline " + Fixed(figures.baselineSeconds * 1e3, 1) + " ms",
                          "ratio " + Fixed(figures.ratio, 3) + " (" +
                              Signed(figures.extraPerProcess * 1e6, 1) +
                              " us per process; CPU time ratio " + Fixed(figures.cpuRatio, 3) +
                              ")",
                          "ratio <= " + Fixed(kPerFileRatioTarget, 2),
                          Verdict(figures.ratio <= kPerFileRatioTarget)});
}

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

void Parallel(Bench& bench) {
    ParallelSpeedUp(bench, "7. -jobs 2: 200 sources, a 50 ms processor-bound analyser",
                    "busy_analyser", "2", kCpuBoundSpeedUpTarget);
    ParallelSpeedUp(bench, "7. -jobs 16: 200 sources, an analyser that sleeps 50 ms",
                    "sleepy_analyser", "16", kSleepingSpeedUpTarget);
    PerFileOverhead(bench, "7. -jobs 1: per-file overhead as in row 1", {"-jobs", "1"});
}

/// Benchmark 4, first, since benchmark 2 counts memory above its start-up figure.
void StartUp(Bench& bench) {
    const std::string root = bench.work + "/start-up";
    Installation installation(root, PathView{});
    WriteFile(root + "/a.c", "int a;\n");
    Command tavk = installation.Tavk(
        bench.Program("tavk"), {"-source", "a.c", "-noanalyse", "-novudmir", "-nokafnel"}, root);
    Command nothing{{bench.Program("exit_zero")}, root, {}};
    std::vector<std::vector<Measurement>> measured = Interleave({tavk, nothing}, bench.Runs(61));
    std::vector<double> differences;
    for (size_t i = 0; i < measured[0].size(); ++i) {
        differences.push_back(measured[0][i].seconds - measured[1][i].seconds);
    }
    const double differenceMs = Median(differences) * 1e3;
    bench.startUpPeakKiB = MedianPeakKiB(measured[0]);
    bench.rows.push_back({"4. Start-up: one source, every step off",
                          "tavk " + Fixed(MedianSeconds(measured[0]) * 1e3, 2) + " ms, " +
                              Fixed(bench.startUpPeakKiB / 1024, 1) + " MiB peak",
                          "exit_zero " + Fixed(MedianSeconds(measured[1]) * 1e3, 2) + " ms",
                          Signed(differenceMs, 2) + " ms",
                          "< " + Fixed(kStartUpTargetMs, 1) + " ms",
                          Verdict(differenceMs < kStartUpTargetMs)});
}

/// Benchmark 2: -list over 10,000, 100,000 and 1,000,000 entries, every step off. A via line
/// (naming one of four via files, each with an -op line) stands before every 1,000 sources.
void ListGrowth(Bench& bench) {
    const std::string root = bench.work + "/list-growth";
    Installation installation(root, PathView{});
    for (int v = 0; v < 4; ++v) {
        WriteFile(root + "/via/project" + std::to_string(v) + ".via",
                  "-maxerrors 12\n-op \"" + root + "/out/project" + std::to_string(v) + "\"\n");
    }
    const long sizes[] = {10000, 100000, 1000000};
    std::vector<Command> commands;
    for (long size : sizes) {
        const std::string path = root + "/files" + std::to_string(size) + ".lst";
        std::ofstream list(path, std::ios::binary);
        char line[128];
        for (long i = 0; i < size; ++i) {
            if (i % 1000 == 0) {
                list << "-via \"" << root << "/via/project" << (i / 1000) % 4 << ".via\"\n";
            }
            std::snprintf(line, sizeof line, "src/module%04ld/file%07ld.c\n", i / 1000, i);
            list << line;
        }
        commands.push_back(installation.Tavk(
            bench.Program("tavk"), {"-list", path, "-noanalyse", "-novudmir", "-nokafnel"},
            root));
    }
    std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(5));
    std::vector<double> seconds, aboveStartKiB;
    for (size_t i = 0; i < commands.size(); ++i) {
        seconds.push_back(MedianSeconds(measured[i]));
        aboveStartKiB.push_back(std::max(0.0, MedianPeakKiB(measured[i]) - bench.startUpPeakKiB));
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
    const double memoryGrowth = aboveStartKiB[2] / std::max(1.0, aboveStartKiB[1]);
    bench.rows.push_back({"2. List growth: 1,000,000 against 100,000", "time x" +
                              Fixed(timeGrowth, 2), "memory above start-up x" +
                              Fixed(memoryGrowth, 2), "",
                          "<= x" + Fixed(kGrowthTarget, 0),
                          Verdict(timeGrowth <= kGrowthTarget && memoryGrowth <= kGrowthTarget)});
}

/// Benchmark 3: 2,000 and 20,000 via files, nested (each names the next) and flat (all named
/// on the command line, by one via file, or by the via lines of a list file). Each via file
/// holds two option lines besides its nested line; tavk runs in the personality folder, so
/// that the via scan and the -op search both read every file.
void ViaGrowth(Bench& bench) {
    const std::string root = bench.work + "/via-growth";
    Installation installation(root, PathView{});
    const std::string& folder = installation.personality;
    WriteFile(folder + "/a.c", "int a;\n");
    auto name = [](const char* kind, long count, long i) {
        char text[64];
        std::snprintf(text, sizeof text, "%s%ld_%06ld.via", kind, count, i);
        return std::string(text);
    };
    const long counts[] = {2000, 20000};
    const std::string options = "-maxerrors 12\n-d FOO\n";
    for (long count : counts) {
        std::string all, list;
        for (long i = 0; i < count; ++i) {
            const std::string next = i + 1 < count ? "-via " + name("n", count, i + 1) + "\n" : "";
            WriteFile(folder + "/" + name("n", count, i), options + next);
            WriteFile(folder + "/" + name("f", count, i), options);
            all += "-via " + name("f", count, i) + "\n";
            list += "-via \"" + name("f", count, i) + "\"\nsrc" + std::to_string(i) + ".c\n";
        }
        WriteFile(folder + "/" + name("all", count, 0), all);
        WriteFile(folder + "/" + name("list", count, 0), list);
    }

    using Arguments = std::vector<std::string>;
    struct Layout {
        const char* label;
        std::function<Arguments(long)> arguments;
    };
    const Layout layouts[] = {
        {"nested", [&](long count) {
             return Arguments{"-source", "a.c", "-via", name("n", count, 0)};
         }},
        {"flat, command line", [&](long count) {
             Arguments arguments = {"-source", "a.c"};
             for (long i = 0; i < count; ++i) {
                 arguments.push_back("-via");
                 arguments.push_back(name("f", count, i));
             }
             return arguments;
         }},
        {"flat, one via file", [&](long count) {
             return Arguments{"-source", "a.c", "-via", name("all", count, 0)};
         }},
        {"flat, list file", [&](long count) { return Arguments{"-list", name("list", count, 0)}; }},
    };
    const Arguments stepsOff = {"-noanalyse", "-novudmir", "-nokafnel"};
    for (const Layout& layout : layouts) {
        std::vector<Command> commands;
        for (long count : counts) {
            Arguments arguments = layout.arguments(count);
            arguments.insert(arguments.end(), stepsOff.begin(), stepsOff.end());
            commands.push_back(installation.Tavk(bench.Program("tavk"), arguments, folder));
        }
        std::vector<std::vector<Measurement>> measured = Interleave(commands, bench.Runs(5));
        const double small = MedianSeconds(measured[0]), large = MedianSeconds(measured[1]);
        bench.rows.push_back({std::string("3. Via growth: ") + layout.label,
                              "20,000: " + Fixed(large * 1e3, 1) + " ms",
                              "2,000: " + Fixed(small * 1e3, 1) + " ms",
                              "x" + Fixed(large / small, 2), "<= x" + Fixed(kGrowthTarget, 0),
                              Verdict(large / small <= kGrowthTarget)});
    }
}

/// Benchmark 5: tavkopts over a 50 MiB via file of option lines.
void OptionReader(Bench& bench) {
    const std::string root = bench.work + "/option-reader";
    const std::string path = root + "/big.via";
    fs::create_directories(root);
    {
        const std::string line = "-maxerrors 12 -nomsg 1,2 -d FOO\n";
        std::ofstream via(path, std::ios::binary);
        std::string block;
        while (block.size() + line.size() <= 1 << 20) block += line;
        long written = 0;
        while (written + static_cast<long>(block.size()) <= kOptionFileBytes) {
            via << block;
            written += static_cast<long>(block.size());
        }
        while (written + static_cast<long>(line.size()) <= kOptionFileBytes) {
            via << line;
            written += static_cast<long>(line.size());
        }
    }
    const double mebibytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
    Command tavkopts{{bench.Program("tavkopts"), "ZAR", "-via", path}, root, {{"HOME", root}}};
    std::vector<std::vector<Measurement>> measured = Interleave({tavkopts}, bench.Runs(3));
    const double seconds = MedianSeconds(measured[0]);
    bench.rows.push_back({"5. Option reader: tavkopts over a " + Fixed(mebibytes, 0) +
                              " MiB via file",
                          Fixed(seconds * 1e3, 0) + " ms, " +
                              Fixed(MedianPeakKiB(measured[0]) / 1024, 1) + " MiB peak",
                          "", Fixed(mebibytes / seconds, 1) + " MiB/s", "(none)", ""});
}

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

/// The per-file overhead of the Windows build under Wine, with a wineserver of its own.
void WindowsPerFile(Bench& bench) {
    if (bench.windowsBuild.empty()) return;
    // Beside the work folder, which every run empties: a new prefix takes long to make.
    const std::string prefix = (fs::path(bench.work).parent_path() / "wineprefix").string();
    const std::map<std::string, std::string> wine = {{"WINEPREFIX", prefix},
                                                     {"WINEDEBUG", "-all"},
                                                     {"WINEDLLOVERRIDES", "mscoree,mshtml="},
                                                     {"WINEARCH", "win32"}};
    Run(Command{{"wineboot", "-i"}, bench.work, wine});
    Run(Command{{"wineserver", "-p"}, bench.work, wine});
    PerFileFigures figures = MeasurePerFile(bench, "per-file-windows", bench.windowsBuild,
                                            ".exe", PathView{true}, {"wine"}, wine,
                                            bench.Runs(3));
    Run(Command{{"wineserver", "-k"}, bench.work, wine});
    bench.rows.push_back({"1w. Per-file overhead under Wine (Windows build)",
                          "tavk.exe " + Fixed(figures.tavkSeconds, 2) + " s",
                          "spawn_baseline.exe " + Fixed(figures.baselineSeconds, 2) + " s",
                          "ratio " + Fixed(figures.ratio, 3) + " (" +
                              Signed(figures.extraPerProcess * 1e3, 2) + " ms per process)",
                          "(none)", ""});
}

// ---- The machine and the report

std::string FirstValue(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? "" : line.substr(start);
    }
    return "unknown";
}

std::vector<std::string> MachineDescription() {
    utsname names{};
    uname(&names);
    std::string load = ReadFile("/proc/loadavg");
    if (!load.empty() && load.back() == '\n') load.pop_back();
    return {"Processors (nproc): " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)),
            "CPU: " + FirstValue("/proc/cpuinfo", "model name"),
            "Memory: " + FirstValue("/proc/meminfo", "MemTotal"),
            std::string("Kernel: ") + names.sysname + " " + names.release + " " + names.machine,
            std::string("Compiler: ") + TAVK_BENCH_COMPILER + ", Release build",
            "Load average at the start (1, 5, 15 min; runnable/all; last pid): " + load};
}

std::string Table(const std::vector<Row>& rows) {
    std::string table =
        "| Benchmark | Measured | Reference | Result | Target | Met |\n"
        "|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        table += "| " + row.benchmark + " | " + row.measured + " | " + row.reference + " | " +
                 row.result + " | " + row.target + " | " + row.met + " |\n";
    }
    return table;
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

const char kExplanation[] =
    "What the rows measure (every figure a median; each program timed as a whole process,\n"
    "from its creation until wait4 returns, its output sent to /dev/null; peak memory is\n"
    "wait4's ru_maxrss):\n"
    "\n"
    "1. tavk over a list file of 500 sources (with one via line), every step on, in an\n"
    "   installation whose ZAR, vudmir.exe and kafnel.exe are bench/exit_zero; against\n"
    "   bench/spawn_baseline, which creates and waits for the same 1,001 processes (same\n"
    "   program, arguments and working directory, checked with the stand-in tool before the\n"
    "   timing) with posix_spawn and waitpid and does nothing else. The ratio is the median of\n"
    "   the ratios of runs made next to each other. 1w: the same with the Windows build, the\n"
    "   MinGW stand-ins and CreateProcessA under Wine.\n"
    "2. tavk -list over 10,000, 100,000 and 1,000,000 entries (a via line before every 1,000)\n"
    "   with -noanalyse -novudmir -nokafnel; bytes per entry are the peak memory above the\n"
    "   start-up figure of row 4, divided by the entries.\n"
    "3. tavk -source with 2,000 and 20,000 via files, every step off, run in the personality\n"
    "   folder so that the via scan and the -op search read every file.\n"
    "4. tavk -source with every step off, against bench/exit_zero, which does nothing; the\n"
    "   result is the median of the differences of runs made next to each other.\n"
    "5. tavkopts ZAR -via over a generated via file of lines\n"
    "   \"-maxerrors 12 -nomsg 1,2 -d FOO\".\n"
    "6. tavkopts ZAR -via over chains of 500 and 5,000 via files, each naming the next; every\n"
    "   file stays open while the ones it names are read.\n"
    "7. tavk -list over 200 sources, every step on, vudmir.exe and kafnel.exe being\n"
    "   bench/exit_zero, the analyser bench/busy_analyser (about 50 ms of processor time) or\n"
    "   bench/sleepy_analyser (asleep 50 ms); -jobs 2 or 16 against -jobs 1, the speed-up\n"
    "   being the median of the ratios of runs made next to each other. The third row is\n"
    "   row 1 with -jobs 1 given. On a shared machine other work takes processor time from\n"
    "   the -jobs 2 row above all: it needs both processors to itself.\n"
    "8. tavk ZODED -list over the googletest sources of /usr/src/googletest (less\n"
    "   gtest-all.cc) with the open analyser kit installed, every step on (analyser, vudmir.exe,\n"
    "   kafnel.exe); against cppcheck run directly on each source, one process per file, with\n"
    "   the options the kit's analyser passes it. The ratio is the median of the rounds' ratios\n"
    "   of tavk's time to the sum of the direct runs.\n"
    "9. The kit's analyser ZAR -maxerrors 0 over one source for which a stand-in engine\n"
    "   reports 100,000 findings, with -nomsg 200-1000000 against no -nomsg: the filter by\n"
    "   message number must cost about the same whatever the width of the range.\n";

}  // namespace

int main(int argc, char** argv) {
    Bench bench;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--build") {
            bench.build = fs::absolute(value).string();
        } else if (option == "--windows-build") {
            bench.windowsBuild = fs::absolute(value).string();
        } else if (option == "--work") {
            bench.work = fs::absolute(value).string();
        } else if (option == "--results") {
            bench.results = value;
        } else if (option == "--only") {
            bench.only = value;
        } else if (option == "--rounds") {
            bench.rounds = std::max(0, std::atoi(value.c_str()));
        }
    }
    if (bench.build.empty() || bench.work.empty() || bench.results.empty()) {
        std::cerr << "usage: tavk_bench --build DIR [--windows-build DIR] --work DIR "
                     "--results FILE [--rounds N] [--only LIST]\n";
        return 2;
    }
    const std::vector<std::string> machine = MachineDescription();
    fs::remove_all(bench.work);
    fs::create_directories(bench.work);

    // Start-up first: the list growth counts memory above its peak.
    if (bench.Selected('4') || bench.Selected('2')) StartUp(bench);
    if (bench.Selected('1')) {
        PerFileOverhead(bench, "1. Per-file overhead: list of 500 sources, 1,001 processes", {});
    }
    if (bench.Selected('2')) ListGrowth(bench);
    if (bench.Selected('3')) ViaGrowth(bench);
    if (bench.Selected('5')) OptionReader(bench);
    if (bench.Selected('6')) OptionReaderNesting(bench);
    if (bench.Selected('7')) Parallel(bench);
    if (bench.Selected('8')) KitOverhead(bench);
    if (bench.Selected('9')) MessageFilter(bench);
    if (bench.Selected('w')) WindowsPerFile(bench);

    // In the order of their numbers, whatever order they ran in.
    std::stable_sort(bench.rows.begin(), bench.rows.end(), [](const Row& a, const Row& b) {
        return a.benchmark[0] < b.benchmark[0];
    });
    const std::string table = Table(bench.rows);
    std::cout << table << std::flush;
    std::string report = "# Tavk benchmarks\n\nA run of scripts/bench on " + Today() +
                         ". Run scripts/bench again on a quiet machine to refresh it.\n\n"
                         "## Machine\n\n";
    for (const std::string& line : machine) report += "- " + line + "\n";
    report += "\n## Results\n\n" + table + "\n## How to read them\n\n" + kExplanation;
    WriteFile(bench.results, report);
    std::cout << "written to " << bench.results << "\n";
    return 0;
}
