#pragma once

/// The -args handler: reads driver options from an args file, one per line. False when the
/// file cannot be opened (after writing the failure message).
bool ReadArgsFile(const char* fileName);

/// The -list handler: reads source files and via lines from a list file into the file list.
/// False when the file cannot be opened (after writing "Cannot open File: ").
bool ReadListFile(const char* fileName);
