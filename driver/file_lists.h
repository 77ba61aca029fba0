#pragma once

#include <optional>
#include <string>

/// The -args handler: reads driver options from an args file, one per line. False when the
/// file cannot be opened (after writing the failure message) or holds a line too long
/// (after "Error: line too long in '<file>'"); then none of its lines is handled. An args
/// file named while args files are being handled is handled by the outermost call, before
/// the rest of the file that named it, so a chain of any depth needs no more stack.
bool ReadArgsFile(const char* fileName);

/// The first line of the via file `name` that begins with "-op"; nothing when the file cannot
/// be opened or has no such line (or one too long comes first, after "Error: line too long
/// in '<file>'").
std::optional<std::string> FirstOpLine(const std::string& name);

/// The -list handler: reads source files and via lines from a list file into the file list;
/// a line ends at its first zero byte. False when the name holds a line break, the file
/// cannot be opened (after writing "Cannot open File: ") or it holds a line too long (after
/// "Error: line too long in '<file>'"; the entries of the lines before it stay).
bool ReadListFile(const char* fileName);
