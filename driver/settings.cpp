#include "driver/settings.h"

#include "driver/command_line.h"

std::optional<std::string> g_sourceFile;
std::optional<std::string> g_outputFile;
std::optional<std::string> g_targetIntegration;
std::optional<std::string> g_productVersion;
std::optional<std::string> g_listFile;
std::string g_failMessage;
std::string g_argsFile;

std::deque<std::string> g_viaFiles;
std::deque<FileEntry> g_fileList;

bool g_analyse;
bool g_runVudmir;
bool g_runKafnel;
bool g_html;
bool g_msgBrowser;
bool g_display;
bool g_debug;
bool g_messages;
bool g_resetArgs;
unsigned g_jobs;

// The initial values, written once: here, where the settings get them before main runs and
// again whenever a test asks for them.
void ResetDriverSettings() {
    g_sourceFile.reset();
    g_outputFile.reset();
    g_targetIntegration.reset();
    g_productVersion.reset();
    g_listFile.reset();
    g_failMessage = "FATAL ERROR: Cannot open file: ";
    g_argsFile.clear();
    g_viaFiles.clear();
    g_fileList.clear();
    g_analyse = true;
    g_runVudmir = true;
    g_runKafnel = true;
    g_html = true;
    g_msgBrowser = false;
    g_display = false;
    g_debug = false;
    g_messages = false;
    g_resetArgs = false;
    g_jobs = 1;
    ResetVersionBanner();
}

namespace {

/// Gives the settings their initial values before main, after the definitions above.
[[maybe_unused]] const bool settingsInitialised = (ResetDriverSettings(), true);

}  // namespace
