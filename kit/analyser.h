#pragma once

#include <string>
#include <vector>

/// The analyser, installed under the product's name (ZAR or ZODED): `<words>` (its command
/// line after the program name) are read as the product's configuration; every word that
/// is no option is a source to analyse. Writes each source's findings file into the output
/// folder and prints its findings as diagnostic lines on standard output. Returns the exit
/// status (exit_status.h); messages go to standard error behind "<program>: ". The
/// product must be selected (SelectKitProduct).
int RunAnalyser(const std::string& program, const std::vector<std::string>& words);
