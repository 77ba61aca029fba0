#include "driver/settings.h"

#include "driver/command_line.h"

namespace {

constexpr const char* kDefaultFailMessage = "FATAL ERROR: Cannot open file: ";

}  // namespace

std::optional<std::string> g_sourceFile;
std::optional<std::string> g_outputFile;
std::optional<std::string> g_targetIntegration;
std::optional<std::string> g_productVersion;
std::optional<std::string> g_listFile;
std::string g_failMessage = kDefaultFailMessage;
std::string g_argsFile;

std::deque<std::string> g_viaFiles;
std::deque<FileEntry> g_fileList;

bool g_analyse = true;
bool g_runVudmir = true;
bool g_runKafnel = true;
bool g_html = true;
bool g_msgBrowser = false;
bool g_display = false;
bool g_debug = false;
bool g_messages = false;
bool g_resetArgs = false;
unsigned g_jobs = 1;

void ResetDriverSettings() {
    g_sourceFile.reset();
    g_outputFile.reset();
    g_targetIntegration.reset();
    g_productVersion.reset();
    g_listFile.reset();
    g_failMessage = kDefaultFailMessage;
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
