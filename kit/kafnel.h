#pragma once

#include <string>
#include <vector>

/// kafnel.exe: `<product> -via <run via file> -list <run list file>`. Writes warnings.txt,
/// warnings.html and warnings.sarif into the run's output folder (the one the run via
/// file's options give, else the product's OUTPATH variable) and prints their paths and the
/// number of findings; the page's path goes into `written`. `withAnnotatedSources` (the
/// message browser, which Tavk starts instead of vudmir.exe) also writes each source's
/// annotated source. Returns the exit status (exit_status.h); messages go to standard
/// error behind "<program>: ".
int WriteWarningListing(const std::string& program, const std::vector<std::string>& words,
                        bool withAnnotatedSources, std::vector<std::string>& written);
