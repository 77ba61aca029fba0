#include "driver/pipeline.h"

#include <iostream>
#include <string>

#include "driver/command_line.h"
#include "driver/settings.h"
#include "platform/run_files.h"

namespace {

void WriteLine(std::ostream& stream, const std::string& text) {
    stream << text << "\n" << std::flush;
}

/// The status of a run that lacks an input: 2 with `fatalMessage` when g_failMessage is
/// empty, otherwise 0 with g_failMessage.
int MissingInput(const char* fatalMessage) {
    if (g_failMessage.empty()) {
        WriteLine(std::cerr, fatalMessage);
        return 2;
    }
    WriteLine(std::cerr, g_failMessage);
    return 0;
}

}  // namespace

// The command line and its checks, until the installation environment is in place.
int RunTavk(int argc, char** argv) {
    int parsed = ParseCommandLine(argv, argc);
    if (parsed > 0) PrintUsage();
    if (parsed < 0) return 1;

    if (g_resetArgs && !g_argsFile.empty()) DeleteRunFile(g_argsFile);

    if (!g_targetIntegration) return MissingInput("Fatal: No target Integration specified.");
    if (!g_sourceFile && !g_listFile) {
        return MissingInput("Fatal: No source file or file list specified.");
    }
    return 0;
}
