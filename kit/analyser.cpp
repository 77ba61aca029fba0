#include "kit/analyser.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "environment/paths.h"
#include "environment/products.h"
#include "kit/clang_engine.h"
#include "kit/engine.h"
#include "kit/engine_cache.h"
#include "kit/engine_merge.h"
#include "kit/engine_selection.h"
#include "kit/kit_files.h"
#include "kit/exit_status.h"
#include "kit/kit_configuration.h"
#include "kit/problems.h"
#include "kit/repeated_findings.h"
#include "platform/environment_variables.h"
#include "platform/interrupt.h"
#include "platform/program_start.h"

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

/// Drops the findings whose message number -nomsg or -only leaves out. Each engine's
/// findings are filtered before they are merged, so that a finding left out never stands
/// beside another engine's.
void DropUnwanted(const KitConfiguration& configuration, std::vector<Finding>& findings) {
    std::vector<Finding> kept;
    for (const Finding& f : findings) {
        if (MessageWanted(configuration, f.number)) kept.push_back(f);
    }
    findings.swap(kept);
}

/// Sorts the findings by line and keeps the first -maxerrors of them (all when it is 0).
void KeepFirst(const KitConfiguration& configuration, std::vector<Finding>& findings) {
    SortByLine(findings);
    if (configuration.maxErrors > 0 &&
        findings.size() > static_cast<size_t>(configuration.maxErrors)) {
        findings.resize(static_cast<size_t>(configuration.maxErrors));
    }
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

/// Where one source is analysed and what its engines found.
struct SourceRun {
    std::string program;
    const KitConfiguration* configuration = nullptr;
    std::string source;  ///< as named
    std::string path;    ///< made absolute
    bool cplusplus = false;
};

/// Runs cppcheck on the source into `findings`, with its cache when `cache`; returns the
/// exit status of that part.
int RunCppcheckOn(const SourceRun& run, const std::string& engine, bool cache,
                  std::vector<Finding>& findings) {
    const KitConfiguration& configuration = *run.configuration;
    std::string report;
    std::string writeProblem;
    if (!CreateScratchFile(configuration.outputFolder, report, writeProblem)) {
        ReportProblem(run.program, writeProblem + "; '" + run.source + "' was not analysed");
        return kStatusBadOptions;
    }
    std::vector<std::string> arguments =
        EngineArguments(configuration, run.cplusplus, run.path, report);
    if (cache) {
        std::string cacheNotice;
        // The key leaves out the report file, whose name is new with every run.
        const std::string folder = EngineCacheFolder(
            configuration.outputFolder, engine,
            EngineArguments(configuration, run.cplusplus, run.path, std::string()), run.path,
            cacheNotice);
        if (!folder.empty()) arguments.insert(arguments.begin(), "--cppcheck-build-dir=" + folder);
        if (!cacheNotice.empty()) ReportProblem(run.program, "note: " + cacheNotice);
    }
    const EngineOutcome outcome = RunEngine(engine, arguments);
    std::string reportText;
    std::string readProblem;
    const bool haveReport = outcome.started && ReadFileText(report, true, reportText, readProblem);
    std::remove(report.c_str());
    ForgetOnInterruption();
    if (!outcome.started) {
        ReportProblem(run.program, "the analysis engine " + engine +
                                       " could not be started (error " +
                                       std::to_string(outcome.errorNumber) +
                                       "); reinstall cppcheck (on Debian: apt-get install cppcheck)");
        return kStatusNoEngine;
    }
    if (outcome.status != 0 || !haveReport) {
        ReportProblem(run.program, "the analysis engine failed on '" + run.source + "' (status " +
                                       std::to_string(outcome.status) + ")");
        return kStatusEngineFailed;
    }
    findings = ParseEngineReport(reportText, run.path);
    DropRepeats(findings);
    return kStatusDone;
}

/// Runs the clang static analyzer on the source into `findings`; returns the exit status of
/// that part. A source clang cannot parse is reported once, with clang's first error.
int RunClangOn(const SourceRun& run, const std::string& clang, std::vector<Finding>& findings) {
    const KitConfiguration& configuration = *run.configuration;
    std::string report;
    std::string errors;
    std::string problem;
    if (!CreateScratchFile(configuration.outputFolder, report, problem) ||
        !CreateScratchFile(configuration.outputFolder, errors, problem)) {
        if (!report.empty()) std::remove(report.c_str());
        ReportProblem(run.program, problem + "; '" + run.source + "' was not analysed");
        return kStatusBadOptions;
    }
    uint32_t status = 0;
    uint32_t errorNumber = 0;
    const bool started =
        RunClang(clang, ClangArguments(configuration, run.cplusplus, ClangStandard(run.cplusplus),
                                       run.path, report),
                 errors, status, errorNumber);
    std::string reportText;
    std::string errorText;
    const bool haveReport = started && ReadFileText(report, true, reportText, problem);
    if (started) ReadFileText(errors, true, errorText, problem);
    std::remove(report.c_str());
    std::remove(errors.c_str());
    ForgetOnInterruption();
    if (!started) {
        ReportProblem(run.program, std::string("the analysis engine ") + kClangName +
                                       " could not be started (error " +
                                       std::to_string(errorNumber) +
                                       "); reinstall clang (on Debian: apt-get install clang)");
        return kStatusNoEngine;
    }
    if (status != 0 || !haveReport || !ParseClangReport(reportText, run.path, findings, problem)) {
        const std::string first = ClangFirstError(errorText);
        ReportProblem(run.program, std::string(kClangName) + " cannot analyse '" + run.source +
                                       "' (status " + std::to_string(status) + ")" +
                                       (first.empty() ? std::string() : ": " + first));
        findings.clear();
        return kStatusEngineFailed;
    }
    DropRepeats(findings);
    return kStatusDone;
}

/// The engines found on the PATH for a run.
struct Engines {
    EngineSelection selection;
    bool cache = true;  ///< cppcheck keeps its cache
    std::string cppcheck;
    std::string clang;
};

/// Analyses one source with the selected engines; returns its exit status. When one of two
/// engines fails on it, the other's findings are written and the status says the failure.
int AnalyseSource(const std::string& program, const Engines& engines,
                  const KitConfiguration& configuration, const std::string& source) {
    SourceRun run;
    run.program = program;
    run.configuration = &configuration;
    run.source = source;
    run.path = AbsolutePath(source);
    run.cplusplus = std::string(g_products[g_currentProduct].id) == "ZODED";
    const std::string findingsFile = FindingsFileName(configuration.outputFolder, source);
    const std::string problem = SourceProblem(source, run.path);
    if (!problem.empty()) {
        std::remove(findingsFile.c_str());  // no stale findings for a source not analysed
        ReportProblem(program, "cannot analyse '" + source + "': " + problem);
        return kStatusBadSource;
    }
    std::vector<Finding> cppcheckFindings;
    std::vector<Finding> clangFindings;
    int cppcheckStatus = kStatusDone;
    int clangStatus = kStatusDone;
    if (engines.selection.cppcheck) {
        cppcheckStatus = RunCppcheckOn(run, engines.cppcheck, engines.cache, cppcheckFindings);
        if (cppcheckStatus == kStatusNoEngine || cppcheckStatus == kStatusBadOptions) {
            return cppcheckStatus;
        }
    }
    if (engines.selection.clang) {
        clangStatus = RunClangOn(run, engines.clang, clangFindings);
        if (clangStatus == kStatusNoEngine || clangStatus == kStatusBadOptions) return clangStatus;
    }
    const bool cppcheckFailed = engines.selection.cppcheck && cppcheckStatus != kStatusDone;
    const bool clangFailed = engines.selection.clang && clangStatus != kStatusDone;
    if ((cppcheckFailed || !engines.selection.cppcheck) &&
        (clangFailed || !engines.selection.clang)) {
        std::remove(findingsFile.c_str());
        ReportProblem(program, "no findings were written for '" + source + "'");
        return kStatusEngineFailed;
    }
    DropUnwanted(configuration, cppcheckFindings);
    DropUnwanted(configuration, clangFindings);
    std::vector<Finding> findings;
    if (engines.selection.Both()) {
        findings = MergeEngineFindings(cppcheckFindings, clangFindings);
        if (cppcheckFailed || clangFailed) {
            ReportProblem(program, std::string("note: the findings of ") +
                                       (cppcheckFailed ? kClangName : kEngineName) +
                                       " alone were written for '" + source + "'");
        }
    } else if (engines.selection.clang) {
        findings = clangFindings;
    } else {
        // cppcheck alone: its findings and listings stay as they were before a second engine,
        // one line each, without notes.
        findings = cppcheckFindings;
        for (Finding& f : findings) f.steps.clear();
    }
    KeepFirst(configuration, findings);  // -maxerrors counts the merged findings
    std::string writeProblem;
    if (!WriteWholeFile(findingsFile, FormatFindings(findings), writeProblem)) {
        ReportProblem(program, writeProblem);
        return kStatusBadOptions;
    }
    for (const Finding& f : findings) std::cout << DiagnosticLines(f);
    std::cout << std::flush;
    return cppcheckFailed || clangFailed ? kStatusEngineFailed : kStatusDone;
}

/// True when `path`, where the engine `name` was found, is not empty; else reports it.
bool OnPath(const std::string& program, const std::string& path, const char* name) {
    if (!path.empty()) return true;
    // The engines' Debian packages have the programs' names.
    ReportProblem(program, std::string("the analysis engine ") + name +
                               " is not on the PATH; install it (on Debian: apt-get install " +
                               name + "); no source can be analysed");
    return false;
}

/// The full paths of the engines `selection` names; false when one is not on the PATH,
/// which is reported.
bool FindEngines(const std::string& program, Engines& engines) {
    if (engines.selection.cppcheck) engines.cppcheck = FindEngine();
    if (engines.selection.clang) engines.clang = FindClang();
    return (!engines.selection.cppcheck || OnPath(program, engines.cppcheck, kEngineName)) &&
           (!engines.selection.clang || OnPath(program, engines.clang, kClangName));
}

/// The installation's INI file: <PRODUCT>.ini in the bin folder that Tavk's BIN variable
/// names, else in the analyser's own folder; empty when neither is known.
std::string InstallationIniFile() {
    const std::string id = g_products[g_currentProduct].id;
    std::string bin = ReadEnvironmentVariable(ProductVariablePrefix(id) + "BIN");
    if (bin.empty()) {
        const std::string program = OwnProgramPath();
        if (!program.empty()) bin = DirectoryPart(program);
    }
    return bin.empty() ? std::string() : JoinFolder(bin, id + ".ini");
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
    Engines engines;
    std::string selectionProblem;
    const std::string iniFile = InstallationIniFile();
    if (!SelectEngines(iniFile, engines.selection, selectionProblem) ||
        !SelectCache(iniFile, engines.cache, selectionProblem)) {
        ReportProblem(program, selectionProblem + "; nothing was analysed");
        return kStatusBadOptions;
    }
    if (!FindEngines(program, engines)) return kStatusNoEngine;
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
        const int result = AnalyseSource(program, engines, configuration, source);
        if (result == kStatusNoEngine) return result;
        if (status == kStatusDone) status = result;
    }
    return status;
}
