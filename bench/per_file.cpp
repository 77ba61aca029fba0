// Benchmark 1 (natively and, as row 1w, the Windows build under Wine): the per-file
// overhead of tavk against a baseline that starts the same processes and nothing else.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "benchmarks.h"
#include "installation.h"
#include "measure.h"
#include "report.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPerFileRatioTarget = 1.10;
constexpr int kPerFileSources = 500;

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

}  // namespace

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
