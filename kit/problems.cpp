/*
 * Writes one problem line to standard error and flushes it at once.
 */
#include "kit/problems.h"

#include <iostream>

void ReportProblem(const std::string& program, const std::string& problem) {
    std::cerr << program << ": " << problem << "\n" << std::flush;
}
