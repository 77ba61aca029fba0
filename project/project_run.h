#pragma once

#include <string>
#include <vector>

/// tavkproject: from a compilation database to one warning listing of the whole project.
///
///     tavkproject [-o <folder>] [-jobs <n>] [-engines <list>] <compile_commands.json>
///
/// Reads the database, writes the via files and list files of its sources into the folder
/// (default "tavk-report" in the current folder, see project_files.h), runs Tavk once per
/// product that has sources (ZAR for C, ZODED for C++) with `-jobs` passed on, and then
/// kafnel.exe once over both products' sources, which leaves warnings.txt, warnings.html and
/// warnings.sarif in the folder. Tavk is the one beside tavkproject; the kit is the
/// installation that YVCPATH (ZAR) or YVCPPPATH (ZODED) names, else the one installed with
/// them (<prefix>/lib/tavk-kit/<product>). `-engines` (cppcheck, clang or cppcheck,clang)
/// chooses the kit's engines for the run instead of the installation (TAVK_KIT_ENGINES);
/// the -std that most C and most C++ sources name reaches the clang static analyzer
/// (TAVK_KIT_STD_C, TAVK_KIT_STD_CXX). Messages go to standard error behind
/// "tavkproject: "; Tavk prints each finding on standard output as the analyser finds it.

/// Exit statuses of tavkproject.
constexpr int kProjectDone = 0;         ///< a complete run, whatever it found
constexpr int kProjectBadDatabase = 1;  ///< database missing, unreadable or malformed, or
                                        ///< without any C or C++ source: nothing written
constexpr int kProjectBadCommandLine = 2;  ///< a word or value that cannot be used
constexpr int kProjectRunFailed = 3;    ///< Tavk or the kit missing, or a run of theirs failed

/// Runs tavkproject with the words of its command line after the program name.
int RunProject(const std::vector<std::string>& words);
