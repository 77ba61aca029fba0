#pragma once

#include <string>
#include <vector>

#include "kit/exit_status.h"

/// The work of the kit's programs, each given the words of its command line after the
/// program name and returning the program's exit status. Messages go to standard error
/// behind "<program>: ".

/// Writes "<program>: <problem>" and a line end on standard error.
void ReportProblem(const std::string& program, const std::string& problem);

/// Selects the product `name` names (ZAR or ZODED, in any case) in g_products. False, with
/// a message, for any other.
bool SelectKitProduct(const std::string& program, const std::string& name);

/// The analyser: `<words>` are read as the product's configuration; every word that is no
/// option is a source to analyse. Writes each source's findings file into the output folder
/// and prints its findings as diagnostic lines on standard output.
int RunAnalyser(const std::string& program, const std::vector<std::string>& words);

/// vudmir.exe: `<product> -via<run via file> [<via line>] <source>`. Writes
/// "<source file name>-<hash>.html" (see OutputNameStem) into the source's output folder;
/// its path goes into `written`.
int WriteAnnotatedSources(const std::string& program, const std::vector<std::string>& words,
                          std::vector<std::string>& written);

/// kafnel.exe: `<product> -via <run via file> -list <run list file>`. Writes warnings.txt and
/// warnings.html into the run's output folder (the one the run via file's options give,
/// else the product's OUTPATH variable) and prints their paths and the number of findings;
/// the page's path goes into `written`. `withAnnotatedSources` (the message browser, which
/// Tavk starts instead of vudmir.exe) also writes each source's annotated source.
int WriteWarningListing(const std::string& program, const std::vector<std::string>& words,
                        bool withAnnotatedSources, std::vector<std::string>& written);

/// Shows `file` in the user's browser: starts xdg-open when the PATH holds it, otherwise
/// prints where the file is. True unless xdg-open could not be started.
bool ShowFile(const std::string& program, const std::string& file);
