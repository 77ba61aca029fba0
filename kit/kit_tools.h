#pragma once

#include <string>
#include <vector>

/// The work of the kit's programs, each given the words of its command line after the
/// program name and returning the program's exit status. Messages go to standard error
/// behind "<program>: ".

/// Writes "<program>: <problem>" and a line end on standard error.
void ReportProblem(const std::string& program, const std::string& problem);

/// Exit statuses shared by the programs.
constexpr int kStatusDone = 0;
constexpr int kStatusBadSource = 1;   ///< a source (or a findings or run list file) unusable
constexpr int kStatusBadOptions = 2;  ///< an option or value unusable, an output unwritable
constexpr int kStatusEngineFailed = 3;  ///< the engine ended with an error on a source
constexpr int kStatusNoEngine = 99;   ///< the engine cannot run at all: the run should end
/// An interrupted analyser ends by the signal itself: 128 + its number (129, 130, 143).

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
