#pragma once

#include <string>

/// Writes "<program>: <problem>" and a line end on standard error, as every message of the
/// kit's programs (and of tavkproject) is written.
void ReportProblem(const std::string& program, const std::string& problem);
