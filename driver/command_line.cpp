#include "driver/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "driver/file_lists.h"
#include "driver/settings.h"
#include "environment/products.h"

namespace {

constexpr const char* kCommandForm =
    "Tavk <product> -ip <ti> [<options>] {[-source <filename>]|[-list <filelist>]}";
constexpr const char* kVersionBanner = "Tavk Utility 1.3 for Windows 95/98/NT/2K/XP\n";

bool g_versionBannerPrinted = false;

/// Makes `setting` present and gives it `argument`; with `stripQuotes` the quote rule is
/// applied to the stored text.
void SetOptionalText(std::optional<std::string>& setting, const char* argument,
                     bool stripQuotes) {
    setting = argument;
    if (stripQuotes) StripQuotes(*setting);
}

bool HandleSource(const char* argument) {
    SetOptionalText(g_sourceFile, argument, true);
    return true;
}
bool HandleOutput(const char* argument) {
    SetOptionalText(g_outputFile, argument, true);
    return true;
}
bool HandleVia(const char* argument) {
    std::string name = argument;
    StripQuotes(name);
    g_viaFiles.push_front(name);
    return true;
}
bool HandleIp(const char* argument) {
    SetOptionalText(g_targetIntegration, argument, false);
    return true;
}
bool HandlePversion(const char* argument) {
    SetOptionalText(g_productVersion, argument, false);
    return true;
}
bool HandleFailMessage(const char* argument) {
    g_failMessage = argument;
    return true;
}
bool HandleVer(const char*) {
    PrintVersionBanner();
    return true;
}

// The flag options ignore their argument; each only ever moves its flag away from its
// initial value.
bool HandleDebug(const char*) {
    g_debug = true;
    return true;
}
bool HandleNoAnalyse(const char*) {
    g_analyse = false;
    return true;
}
bool HandleNoVudmir(const char*) {
    g_runVudmir = false;
    return true;
}
bool HandleNoKafnel(const char*) {
    g_runKafnel = false;
    return true;
}
bool HandleMsgBrowser(const char*) {
    g_msgBrowser = true;
    return true;
}
bool HandleNoHtml(const char*) {
    g_html = false;
    return true;
}
bool HandleMessages(const char*) {
    g_messages = true;
    return true;
}
bool HandleDisplay(const char*) {
    g_display = true;
    return true;
}
bool HandleResetArgs(const char*) {
    g_resetArgs = true;
    return true;
}

void LowerCaseInPlace(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
    }
}

const DriverOption* FindDriverOption(const char* name) {
    for (const DriverOption* option = g_driverOptions; option->name != nullptr; ++option) {
        if (strcmp(option->name, name) == 0) return option;
    }
    return nullptr;
}

}  // namespace

const DriverOption g_driverOptions[19] = {
    {"source", HandleSource, "Source file to process."},
    {"output", HandleOutput, "Output file for annotated results."},
    {"args", ReadArgsFile, "Command line arguments file for Tavk."},
    {"via", HandleVia, "Process arguments file as per the tool. Gets passed to the tools."},
    {"debug", HandleDebug, "Outputs debugging information."},
    {"list", ReadListFile, "List of files to process."},
    {"noanalyse", HandleNoAnalyse, "Don't perform the analysis."},
    {"novudmir", HandleNoVudmir, "Don't execute vudmir."},
    {"nokafnel", HandleNoKafnel, "Don't execute kafnel."},
    {"msgbrowser", HandleMsgBrowser, "Show results in the Message Browser."},
    {"nohtml", HandleNoHtml,
     "If we are going to display something, do we want it in HTML?\n\t\t   "
     "We only display something if -output has been specified."},
    {"ip", HandleIp, "Specify the target integration."},
    {"ver", HandleVer, "Print out the version."},
    {"messages", HandleMessages, "Turns on information messages."},
    {"display", HandleDisplay, "Displays the annotated results."},
    {"pversion", HandlePversion, "Specifies which major version of the YV product to use."},
    {"resetargs", HandleResetArgs, "Tells it to delete the args file when finished."},
    {"failmessage", HandleFailMessage,
     "Specifies the message to be displayed once there is a failure of opening the "
     "arguments file."},
    {nullptr, nullptr, nullptr},
};

int ParseCommandLine(char** argv, int argc) {
    if (argc <= 2) return 1;
    if (!FindProduct(argv[1])) return 1;
    if (argc <= 3) return 0;
    // Backwards, so that the first occurrence of an option on the line is handled last.
    for (int i = argc - 1; i >= 2; --i) {
        char* word = argv[i];
        if (word == nullptr || word[0] != '-') continue;
        LowerCaseInPlace(word);
        const DriverOption* option = FindDriverOption(word + 1);
        if (option == nullptr) continue;
        // An option needs a following argument, flags included.
        if (i + 1 >= argc || argv[i + 1] == nullptr) continue;
        if (!option->handler(argv[i + 1])) return -1;
    }
    return 0;
}

void WriteUsage(std::ostream& out) {
    out << "usage: " << kCommandForm << "\n";
    out << "\nwhere <product> is one of: ";
    for (const ProductRecord* product = g_products; product->id != nullptr; ++product) {
        out << product->id << " ";
    }
    out << "\n" << "Valid options are: " << std::endl;
    for (const DriverOption* option = g_driverOptions; option->name != nullptr; ++option) {
        out << "-" << option->name << "  \t-- " << option->description << std::endl;
    }
}

void PrintUsage() {
    WriteUsage(std::cerr);
    std::exit(1);
}

void PrintVersionBanner() {
    if (g_versionBannerPrinted) return;
    std::fputs(kVersionBanner, stdout);
    std::fflush(stdout);
    g_versionBannerPrinted = true;
}

void ResetVersionBanner() { g_versionBannerPrinted = false; }

void StripQuotes(std::string& text) {
    size_t first = text.find('"');
    if (first == std::string::npos) return;
    size_t last = text.rfind('"');
    if (last > first) {
        text = text.substr(first + 1, last - first - 1);
    } else {
        text.erase(0, first + 1);
    }
}

void StripQuotes(char* text) {
    if (text == nullptr) return;
    std::string stripped = text;
    StripQuotes(stripped);
    // The result is never longer than the text, so it fits the buffer it came from.
    if (stripped.size() < strlen(text)) {
        memcpy(text, stripped.c_str(), stripped.size() + 1);
    }
}
