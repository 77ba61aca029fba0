#pragma once

#include <istream>
#include <string>

/// The post-analysis settings: the program that a personality via file asks Tavk to run
/// after the analysis of each file, and the expansion of that program's parameter template.

/// Path of the post-analysis program; when not empty, the run has a post-analysis step.
extern std::string g_shellExe;
/// The file that "%S" (or "%s") in the parameter template stands for; may be empty.
extern std::string g_shellFile;
/// The parameter template of the post-analysis program.
extern std::string g_shellParams;

/// Reads a personality via file, from where `in` stands to its end, looking for the
/// post-analysis block: the line "-rem EnablePostAnalysis=1" (exactly, after removing its
/// double quotes), then "-rem ShellExe=<program>", optionally a line holding
/// "-rem ShellFile=<file>", and "-rem ShellParams=<template>". Double quotes are removed
/// from every line before its prefix is dropped. Each block found sets g_shellExe and
/// g_shellParams, and g_shellFile when it has a ShellFile line; a value line shorter than its
/// prefix, or missing because the stream ended, gives the empty text. Always true; writes
/// no message.
bool ReadPostAnalysisSettings(std::istream& in);

/// Removes every `c` from `text`.
void RemoveChar(std::string& text, char c);
/// The same in place on a zero-terminated buffer, which is written only when a `c` was found.
/// Part of the interface that callers of the driver's helpers may use; Tavk itself does not
/// call it.
void RemoveChar(char* text, char c);

/// The parameters of the post-analysis program for one file: `parameterTemplate` with, in
/// this order, the first "%F" (or, when there is none, the first "%f") replaced by `file` in
/// double quotes, then likewise "%S"/"%s" by `shellFile` in double quotes, "%Q"/"%q" by
/// `productId` followed by two blanks, and "%P"/"%p" by `runViaFileName` in double quotes.
/// Each search runs over the text as the earlier replacements left it, so a placeholder
/// inside an inserted value is expanded by a later rule; other placeholders stay as written.
std::string ExpandShellParams(const std::string& parameterTemplate, const std::string& file,
                              const std::string& shellFile, const std::string& productId,
                              const std::string& runViaFileName);

/// Empties the three settings again. For tests, which read many via files in one process.
void ResetPostAnalysisSettings();
