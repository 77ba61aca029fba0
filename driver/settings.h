#pragma once

#include <deque>
#include <optional>
#include <string>

#include "driver/shared_text.h"

/// The driver settings: one set per process, filled by the driver options of the command
/// line and of args files, read throughout the run.

/// One source file to analyse. The source files that follow one via line of a list file
/// share its via line and -op line.
struct FileEntry {
    std::string file;    ///< the source file name, quotes stripped
    SharedText viaLine;  ///< the last "-via" line before it in the list file, or empty
    SharedText opLine;   ///< the first "-op" line of that via file, or empty
};

extern std::optional<std::string> g_sourceFile;
extern std::optional<std::string> g_outputFile;
extern std::optional<std::string> g_targetIntegration;
extern std::optional<std::string> g_productVersion;
extern std::optional<std::string> g_listFile;
extern std::string g_failMessage;
extern std::string g_argsFile;

/// Via file names; the -via handler puts each at the front, the via scan adds at the back.
extern std::deque<std::string> g_viaFiles;
/// Files to analyse; new entries go to the front, the run walks it from the front.
extern std::deque<FileEntry> g_fileList;

extern bool g_analyse;
extern bool g_runVudmir;
extern bool g_runKafnel;
extern bool g_html;
extern bool g_msgBrowser;
extern bool g_display;
extern bool g_debug;
extern bool g_messages;
extern bool g_resetArgs;

/// The most file units a run may have at once.
constexpr unsigned kMaxJobs = 64;
/// How many file units (analyser, post-analysis, annotated source of one file) run at once,
/// 1 to kMaxJobs; -jobs sets it, 1 by default.
extern unsigned g_jobs;

/// Gives every driver setting its initial value: before main runs, and again for tests,
/// which run many parses in one process.
void ResetDriverSettings();
