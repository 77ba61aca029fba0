#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "environment/products.h"
#include "kit/engine.h"
#include "kit/engine_cache.h"
#include "kit/kit_files.h"
#include "kit/kit_tools.h"
#include "kit/repeated_findings.h"

namespace {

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
    const std::string report = findingsFile + ".engine";
    const bool cplusplus = std::string(g_products[g_currentProduct].id) == "ZODED";
    std::vector<std::string> arguments = EngineArguments(configuration, cplusplus, path, report);
    std::string cacheNotice;
    const std::string cache =
        EngineCacheFolder(configuration.outputFolder, engine, arguments, path, cacheNotice);
    if (!cache.empty()) arguments.insert(arguments.begin(), "--cppcheck-build-dir=" + cache);
    if (!cacheNotice.empty()) ReportProblem(program, "note: " + cacheNotice);
    const EngineOutcome outcome = RunEngine(engine, arguments);
    if (!outcome.started) {
        ReportProblem(program, "the analysis engine " + engine + " could not be started (error " +
                            std::to_string(outcome.errorNumber) +
                            "); reinstall cppcheck (on Debian: apt-get install cppcheck)");
        return kStatusNoEngine;
    }
    std::string reportText;
    const bool haveReport = ReadFileText(report, reportText);
    std::remove(report.c_str());
    if (outcome.status != 0 || !haveReport) {
        std::remove(findingsFile.c_str());
        ReportProblem(program, "the analysis engine failed on '" + source + "' (status " +
                            std::to_string(outcome.status) + "); no findings were written");
        return kStatusEngineFailed;
    }
    std::vector<Finding> findings = ParseEngineReport(reportText, path);
    DropRepeats(findings);
    KeepWanted(configuration, findings);
    std::string writeProblem;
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
    const std::string engine = FindEngine();
    if (engine.empty()) {
        ReportProblem(program, std::string("the analysis engine ") + kEngineName +
                            " is not on the PATH; install it (on Debian: apt-get install " +
                            "cppcheck); no source can be analysed");
        return kStatusNoEngine;
    }
    std::string problem;
    if (!MakeFolder(configuration.outputFolder, problem)) {
        ReportProblem(program, problem);
        return kStatusBadOptions;
    }
    int status = kStatusDone;
    for (const std::string& source : configuration.words) {
        const int result = AnalyseSource(program, engine, configuration, source);
        if (result == kStatusNoEngine) return result;
        if (status == kStatusDone) status = result;
    }
    return status;
}
