#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What the analyser found in one source, and the findings file that carries it to
/// vudmir.exe, kafnel.exe and selvot.exe.
///
/// A findings file is text with LF line ends: the line "# Tavk kit findings 1", one line per
/// finding with seven fields separated by tabs (file, line, column, message number, check
/// id, severity, message), and the line "# end <number of findings>". In the texts a
/// backslash is written "\\", a tab "\t", a line feed "\n", a carriage return "\r" and a
/// zero byte "\0"; the numbers are unsigned.
///
/// When a finding names its engine or has a path, the file begins "# Tavk kit findings 2"
/// instead: each finding line has four fields more (its engine, and the engine, message
/// number and check id of the same defect as another engine reported it, empty or 0 when
/// none), and the steps of its path follow it, one line each, with an empty first field and
/// then file, line, column and message. Files of the first form are still read.

/// One step of the path that leads to a finding: where it is and what happens there.
struct PathStep {
    std::string file;
    int32_t line = 0;
    int32_t column = 0;  ///< 0 when the engine gave no column
    std::string message;
};

/// A check of one engine: the engine's name, the message number and the check id.
struct EngineCheck {
    std::string engine;  ///< empty when there is none
    int32_t number = 0;
    std::string checkId;
};

struct Finding {
    std::string file;
    int32_t line = 0;
    int32_t column = 0;  ///< 0 when the engine gave no column
    int32_t number = 0;
    std::string checkId;
    std::string severity;  ///< the engine's: error, warning, style, performance, ...
    std::string message;
    /// The engine that reported it ("cppcheck", "clang"); empty when only one engine ran.
    std::string engine;
    /// The same defect as the other engine reported it, when both did.
    EngineCheck alsoReportedBy;
    std::vector<PathStep> steps;  ///< the path that leads to it, in the order taken
};

/// The start of the names of `source`'s output files, the same in every run and different
/// for two sources of the same file name in different folders: its file name, a dash and
/// the first 8 hex digits of the 64-bit FNV-1a hash of its absolute path (made absolute
/// against the current folder), such as "main.c-1a2b3c4d".
std::string OutputNameStem(const std::string& source);

/// The findings file of `source` in `outputFolder`: its OutputNameStem + ".findings".
std::string FindingsFileName(const std::string& outputFolder, const std::string& source);

/// The annotated source of `source` in `outputFolder`: its OutputNameStem + ".html".
std::string AnnotatedSourceName(const std::string& outputFolder, const std::string& source);

/// The whole text of a findings file holding `findings`.
std::string FormatFindings(const std::vector<Finding>& findings);

/// Reads the text of a findings file into `findings`. False, with `problem` naming the first
/// bad line, when the text is not a complete findings file; `findings` is then empty.
bool ParseFindings(const std::string& text, std::vector<Finding>& findings,
                   std::string& problem);

/// Reads the findings file `path`. False, with `problem` ("missing or unreadable" or what
/// ParseFindings says), when it cannot be read or is not a complete findings file.
bool ReadFindingsFile(const std::string& path, std::vector<Finding>& findings,
                      std::string& problem);

/// `text` with each zero byte written as the two characters "\0", as the listings and
/// pages show it.
std::string ShowZeroBytes(const std::string& text);

/// How a finding of the engine's `severity` shows in a diagnostic line: "error" for errors,
/// "note" for information, "warning" for every other severity.
const char* DiagnosticKind(const std::string& severity);

/// The finding as a diagnostic line in the compilers' form, without a line end:
/// "path:line:column: kind: message [number check-id]" (no column part when it is 0; line
/// ends in the message written as blanks, zero bytes as "\0"). A finding that names its
/// engine has it after the check id ("[147 memleak cppcheck]"); one that two engines
/// reported names both ("[152 nullPointer cppcheck, 2004 core.NullDereference clang]").
std::string DiagnosticLine(const Finding& finding);

/// The finding's diagnostic line and, after it, one line per step of its path in the form
/// "path:line:column: note: (n) message", each ended by a line feed.
std::string DiagnosticLines(const Finding& finding);

/// Orders `findings` by line and then column, keeping the order of equal ones.
void SortByLine(std::vector<Finding>& findings);
