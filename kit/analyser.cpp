#include "kit/analyser.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "environment/products.h"
#include "kit/engine.h"
#include "kit/engine_cache.h"
#include "kit/kit_files.h"
#include "kit/exit_status.h"
#include "kit/kit_configuration.h"
#include "kit/problems.h"
#include "kit/repeated_findings.h"
#include "platform/interrupt.h"

namespace {

/// How long an interrupted analyser waits for the engine before it kills it.
constexpr int kEngineGraceMs = 1000;

/// Why `source` cannot be analysed, or the empty text when it can be read.
std::string SourceProblem(const std::string& source, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (std::filesystem::path(source).is_absolute()) return "no such file";
        return "no such file in " + AbsolutePath(".") +
               ", the folder the analyser runs in (the installation's TempDir); " +
               "give the source's full name";
    }
    if (std::filesystem::is_directory(path, error)) return "it is a folder, not a source file";
    if (!std::filesystem::is_regular_file(path, error)) return "it is not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be read (check its permissions)";
    if (path.find('"') != std::string::npos) {
        return "the engine cannot open a file whose name holds a double quote; rename it";
    }
    return std::string();
}

void KeepWanted(const KitConfiguration& configuration, std::vector<Finding>& findings) {
    std::vector<Finding> kept;
    for (const Finding& f : findings) {
        if (MessageWanted(configuration, f.number)) kept.push_back(f);
    }
    SortByLine(kept);
    if (configuration.maxErrors > 0 && kept.size() > static_cast<size_t>(configuration.maxErrors)) {
        kept.resize(static_cast<size_t>(configuration.maxErrors));
    }
    findings.swap(kept);
}

/// Why the engine cannot take the options of `configuration`, or the empty text. The forced
/// include must be a regular file: the engine would wait on a pipe and read a device
/// without end.
std::string EngineOptionProblem(const KitConfiguration& configuration) {
    for (const std::string& define : configuration.defines) {
        if (define.empty() || define[0] == '=') {
            return "-d needs a name (-d NAME or -d NAME=VALUE); '" + define + "' has none";
        }
    }
    if (configuration.forceInclude.empty()) return std::string();
    std::error_code error;
    const std::string path = AbsolutePath(configuration.forceInclude);
    if (!std::filesystem::exists(path, error)) {
        return "the forced include '" + configuration.forceInclude + "' does not exist";
    }
    if (!std::filesystem::is_regular_file(path, error)) {
        return "the forced include '" + configuration.forceInclude + "' is not a regular file";
    }
    return std::string();
}

/// Analyses one source; returns its exit status.
int AnalyseSource(const std::string& program, const std::string& engine,
                  const KitConfiguration& configuration, const std::string& source) {
    const std::string path = AbsolutePath(source);
    const std::string findingsFile = FindingsFileName(configuration.outputFolder, source);
    const std::string problem = SourceProblem(source, path);
    if (!problem.empty()) {
        std::remove(findingsFile.c_str());  // no stale findings for a source not analysed
        ReportProblem(program, "cannot analyse '" + source + "': " + problem);
        return kStatusBadSource;
    }
    std::string report;
    std::string writeProblem;
    if (!CreateScratchFile(configuration.outputFolder, report, writeProblem)) {
        ReportProblem(program, writeProblem + "; '" + source + "' was not analysed");
        return kStatusBadOptions;
    }
    const bool cplusplus = std::string(g_products[g_currentProduct].id) == "ZODED";
    std::vector<std::string> arguments = EngineArguments(configuration, cplusplus, path, report);
    std::string cacheNotice;
    // The key leaves out the report file, whose name is new with every run.
    const std::string cache = EngineCacheFolder(
        configuration.outputFolder, engine,
        EngineArguments(configuration, cplusplus, path, std::string()), path, cacheNotice);
    if (!cache.empty()) arguments.insert(arguments.begin(), "--cppcheck-build-dir=" + cache);
    if (!cacheNotice.empty()) ReportProblem(program, "note: " + cacheNotice);
    const EngineOutcome outcome = RunEngine(engine, arguments);
    std::string reportText;
    std::string readProblem;
    const bool haveReport = outcome.started && ReadFileText(report, true, reportText, readProblem);
    std::remove(report.c_str());
    ForgetOnInterruption();
    if (!outcome.started) {
        ReportProblem(program, "the analysis engine " + engine + " could not be started (error " +
                            std::to_string(outcome.errorNumber) +
                            "); reinstall cppcheck (on Debian: apt-get install cppcheck)");
        return kStatusNoEngine;
    }
    if (outcome.status != 0 || !haveReport) {
        std::remove(findingsFile.c_str());
        ReportProblem(program, "the analysis engine failed on '" + source + "' (status " +
                            std::to_string(outcome.status) + "); no findings were written");
        return kStatusEngineFailed;
    }
    std::vector<Finding> findings = ParseEngineReport(reportText, path);
    DropRepeats(findings);
    KeepWanted(configuration, findings);
    if (!WriteWholeFile(findingsFile, FormatFindings(findings), writeProblem)) {
        ReportProblem(program, writeProblem);
        return kStatusBadOptions;
    }
    for (const Finding& f : findings) std::cout << DiagnosticLine(f) << "\n";
    std::cout << std::flush;
    return kStatusDone;
}

}  // namespace

int RunAnalyser(const std::string& program, const std::vector<std::string>& words) {
    // Tavk gives its tools two seconds once interrupted: the engine must be gone before.
    SetInterruptionGrace(kEngineGraceMs);
    KitConfiguration configuration;
    if (!ReadKitConfiguration(g_products[g_currentProduct], program, words, configuration)) {
        ReportProblem(program, "the options could not be read; nothing was analysed");
        return kStatusBadOptions;
    }
    if (!configuration.unusedOptions.empty()) {
        std::string names;
        for (const std::string& name : configuration.unusedOptions) {
            names += (names.empty() ? "-" : ", -") + name;
        }
        ReportProblem(program, "note: the kit accepts but does not act on " + names);
    }
    if (configuration.words.empty()) {
        ReportProblem(program, "no source file was named; nothing was analysed");
        return kStatusBadOptions;
    }
    const std::string optionProblem = EngineOptionProblem(configuration);
    if (!optionProblem.empty()) {
        ReportProblem(program, optionProblem + "; nothing was analysed");
        return kStatusBadOptions;
    }
    const std::string engine = FindEngine();
    if (engine.empty()) {
        ReportProblem(program, std::string("the analysis engine ") + kEngineName +
                            " is not on the PATH; install it (on Debian: apt-get install " +
                            "cppcheck); no source can be analysed");
        return kStatusNoEngine;
    }
    std::string problem;
    std::string probe;
    if (!MakeFolder(configuration.outputFolder, problem) ||
        !CreateScratchFile(configuration.outputFolder, probe, problem)) {
        ReportProblem(program, problem + "; nothing was analysed");
        return kStatusBadOptions;
    }
    std::remove(probe.c_str());
    ForgetOnInterruption();
    int status = kStatusDone;
    for (const std::string& source : configuration.words) {
        const int result = AnalyseSource(program, engine, configuration, source);
        if (result == kStatusNoEngine) return result;
        if (status == kStatusDone) status = result;
    }
    return status;
}
