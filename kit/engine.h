#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/findings.h"
#include "kit/kit_configuration.h"

/// The analysis engine, cppcheck: finding it, the command line the configuration maps to,
/// and reading back what it reports.

/// The program's name on the PATH.
constexpr const char* kEngineName = "cppcheck";

/// The engine's full path from the folders of PATH, or the empty text when none holds it.
std::string FindEngine();

/// The engine's arguments for one source: "-q", "--enable=warning", "--max-configs=1" (only
/// the configuration the defines give is checked), "--suppress=toomanyconfigs" (the notice
/// that says so), the language ("c" or "c++"), the report
/// form and the form of the notes that lead to a finding, "--output-file=" `reportFile`, then -D for each -d, -I for each -i, --include= for
/// -forceinclude, and `source`.
std::vector<std::string> EngineArguments(const KitConfiguration& configuration, bool cplusplus,
                                         const std::string& source,
                                         const std::string& reportFile);

/// How one engine run ended.
struct EngineOutcome {
    bool started = false;
    uint32_t status = 0;       ///< its exit status, once started
    uint32_t errorNumber = 0;  ///< the platform's error number when not started
};

/// Runs `engine` with `arguments` in the current folder and waits for it. The engine leads
/// a process group of its own: an interruption of the analyser is passed on to it and
/// everything it started, which are killed when they have not ended within the grace.
EngineOutcome RunEngine(const std::string& engine, const std::vector<std::string>& arguments);

/// The findings of an engine report in the form EngineArguments asks for, each with its
/// message number and the notes that follow it as the steps of its path (without the last
/// when it only names the finding's own place). A finding or note without a file is given
/// `source`; lines that are no finding or note are skipped.
std::vector<Finding> ParseEngineReport(const std::string& report, const std::string& source);
