#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/findings.h"
#include "kit/kit_configuration.h"

/// The second analysis engine, the clang static analyzer: finding it, the command line the
/// configuration maps to, and reading back its report with the path that leads to each
/// finding. clang only analyses: it is never asked to compile or to link.

/// The program's name on the PATH.
constexpr const char* kClangName = "clang";

/// clang's full path from the folders of PATH, or the empty text when none holds it.
std::string FindClang();

/// The variables through which tavkproject gives the C and the C++ standard a compilation
/// database names ("c11", "gnu++17"): clang then analyses in that standard.
constexpr const char* kCStandardVariable = "TAVK_KIT_STD_C";
constexpr const char* kCxxStandardVariable = "TAVK_KIT_STD_CXX";

/// The standard of the language from the variable of `cplusplus`'s language, or the empty
/// text (clang's own default) when it is not set or is not a name of letters, digits, "+"
/// and "_".
std::string ClangStandard(bool cplusplus);

/// clang's arguments for one source: "--analyze", "--analyzer-output", "sarif", the
/// language ("-x c" or "-x c++"), "-std=" `standard` when it is not empty, -D for each -d,
/// -I for each -i, "-include" and the forced include, "-o" `reportFile`, and `source`.
std::vector<std::string> ClangArguments(const KitConfiguration& configuration, bool cplusplus,
                                        const std::string& standard, const std::string& source,
                                        const std::string& reportFile);

/// Runs `clang` with `arguments` as RunEngine runs cppcheck (a process group of its own that
/// an interruption reaches), its standard error written to `errorFile` (absolute, created
/// by the caller). Returns the exit status in `status`; false, with the platform's error
/// number in `errorNumber`, when it could not be started.
bool RunClang(const std::string& clang, const std::vector<std::string>& arguments,
              const std::string& errorFile, uint32_t& status, uint32_t& errorNumber);

/// The findings of a report clang wrote in SARIF, each with its message number (see
/// message_numbers.h), the severity "warning" unless the report gives a level, and its path
/// (steps) from the first code flow, without a last step that only repeats the finding; no
/// engine is named. A location's file is its URI made a path ("file://" removed,
/// "%XX" decoded); a finding without one is given `source`. False, with `problem`, when
/// the text is no SARIF log; results without a rule or a line are skipped.
bool ParseClangReport(const std::string& report, const std::string& source,
                      std::vector<Finding>& findings, std::string& problem);

/// The first error in what clang wrote to its standard error ("file:line:col: fatal error:
/// ..." or "...: error: ..."), else its first line that is not empty, else the empty text.
std::string ClangFirstError(const std::string& errorText);
