#pragma once

#include <optional>
#include <string>

/// The -args handler: reads driver options from an args file, one per line. False when the
/// file cannot be opened (after writing the failure message).
bool ReadArgsFile(const char* fileName);

/// The first line of the via file `name` that begins with "-op"; nothing when the file cannot
/// be opened or has no such line.
std::optional<std::string> FirstOpLine(const std::string& name);

/// The -list handler: reads source files and via lines from a list file into the file list.
/// False when the file cannot be opened (after writing "Cannot open File: ").
bool ReadListFile(const char* fileName);
