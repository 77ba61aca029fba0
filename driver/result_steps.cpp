#include "driver/result_steps.h"

// Placeholder steps until the result steps are written.
void RunPostAnalysisCommand(const FileEntry&, const std::string&, EnvironmentRecord&) {}
void AnnotatedSourceStep(const FileEntry&, const std::string&, const EnvironmentRecord&) {}
bool WarningListingStep(const std::string&, const EnvironmentRecord&) { return true; }
void DisplayStep(const EnvironmentRecord&) {}
