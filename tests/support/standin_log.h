#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The log that the stand-in tool appends to (TAVK_STANDIN_LOG): one record per invocation.

/// A file that the stand-in was pointed at ("-via", "-list" and the path, or "-via<path>").
struct StandinFile {
    std::string path;
    bool missing = false;            ///< it could not be opened
    std::vector<std::string> lines;  ///< its lines as the tool read them (CR kept)
};

/// One invocation of the stand-in, its values unescaped.
struct StandinInvocation {
    std::string program;                     ///< file-name part of argv[0]
    std::optional<std::string> commandLine;  ///< the raw command line (Windows only)
    std::optional<int> running;              ///< stand-ins running at its start, itself too
    std::string cwd;
    std::vector<std::string> arguments;      ///< after argv[0]
    /// The variables it was asked to report, in order; no value for an unset one.
    std::vector<std::pair<std::string, std::optional<std::string>>> variables;
    std::vector<StandinFile> files;
};

/// Reads a log's text. On a malformed record the result holds the records before it and
/// `problem` says what is wrong; otherwise `problem` is empty.
std::vector<StandinInvocation> ParseStandinLog(const std::string& text, std::string& problem);

/// The invocations written again as the log writes them, less the Windows-only commandline
/// line and the running line: a platform-neutral text to compare with an expectation.
std::string FormatInvocations(const std::vector<StandinInvocation>& invocations);

