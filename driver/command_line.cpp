/*
 * Parses Tavk's driver options into the shared settings. ParseCommandLine checks the product named
 * by argv[1], then walks the later words from last to first, looks each dash word up in
 * g_driverOptions and passes the word after it to that option's handler. Handlers store into the
 * settings globals; the file-name handlers strip quotes and refuse names holding line breaks. The
 * same table drives FindDriverOption, the args-file lines and the usage listing. A flag lets the
 * version banner print once per process.
 */
#include "driver/command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include "driver/exit_status.h"
#include "driver/file_lists.h"
#include "driver/settings.h"
#include "environment/products.h"
#include "platform/ascii_case.h"

namespace {

constexpr const char* kCommandForm =
    "Tavk <product> -ip <ti> [<options>] {[-source <filename>]|[-list <filelist>]}";
constexpr const char* kVersionBanner = "Tavk Utility 1.3 for Windows 95/98/NT/2K/XP\n";

// Set by PrintVersionBanner and cleared only by ResetVersionBanner, so -ver given twice prints one
// banner.
bool g_versionBannerPrinted = false;

/// The handler of an option with a text value: makes `setting` present and gives it the
/// argument; for file names (`stripQuotes`) the quote rule is applied to the stored text.
template <std::optional<std::string>* setting, bool stripQuotes>
bool SetText(const char* argument) {
    *setting = argument;
    // stripQuotes is a template argument, so each instantiation keeps or drops this step; with it,
    // a value "out.txt" in quotes is stored as out.txt.
    if (stripQuotes) StripQuotes(**setting);
    return true;
}

bool HandleSource(const char* argument) {
    std::string name = argument;
    StripQuotes(name);
    if (!AcceptFileName(name)) return false;
    // The parse runs backwards, so of several -source options the first on the line is handled
    // last and is the one kept.
    g_sourceFile = name;
    return true;
}

bool HandleVia(const char* argument) {
    std::string name = argument;
    StripQuotes(name);
    if (!AcceptFileName(name)) return false;
    // Pushing to the front undoes the backward walk: "-via a -via b" handles b, then a, leaving
    // the list a, b.
    g_viaFiles.push_front(name);
    return true;
}
bool HandleFailMessage(const char* argument) {
    // Stored as given; unlike the file names, no quotes are stripped.
    g_failMessage = argument;
    return true;
}
bool HandleVer(const char*) {
    PrintVersionBanner();
    return true;
}

/// The handler of a flag option: ignores its argument and moves `flag` to `value`, away from
/// its initial value, so that giving the option twice changes nothing more.
template <bool* flag, bool value>
bool SetFlag(const char*) {
    *flag = value;
    return true;
}

}  // namespace

bool AcceptFileName(const std::string& name) {
    if (name.find_first_of("\r\n") == std::string::npos) return true;
    std::string shown;
    for (char c : name) {
        // A name "a" LF "b" is shown as a\nb, so the break stays visible on one message line.
        shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    std::cerr << "Fatal: A file name holds a line break: " << shown << "\n" << std::flush;
    return false;
}

bool HandleJobs(const char* argument) {
    const std::string text = argument;
    // At most three digits keeps stoul from overflowing and rejects signs, blanks and empty text;
    // anything else becomes kMaxJobs + 1 to reach the error below.
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    const unsigned value = digits ? static_cast<unsigned>(std::stoul(text)) : kMaxJobs + 1;
    if (value > kMaxJobs) {
        std::cerr << "Invalid -jobs value: " << text << " (a whole number from 0 to " << kMaxJobs
                  << ", 0 for one per processor)\n"
                  << std::flush;
        return false;
    }
    // hardware_concurrency may return 0 when it cannot tell, so at least one job is assumed; "0"
    // then gives the processor count, capped at kMaxJobs.
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    g_jobs = value != 0 ? value : std::min(processors, kMaxJobs);
    return true;
}

// The record with null fields ends every walk over the table.
const DriverOption g_driverOptions[20] = {
    {"source", HandleSource, "Source file to process."},
    {"output", SetText<&g_outputFile, true>, "Output file for annotated results."},
    {"args", ReadArgsFile, "Command line arguments file for Tavk."},
    {"via", HandleVia, "Process arguments file as per the tool. Gets passed to the tools."},
    {"debug", SetFlag<&g_debug, true>, "Outputs debugging information."},
    {"list", ReadListFile, "List of files to process."},
    {"noanalyse", SetFlag<&g_analyse, false>, "Don't perform the analysis."},
    {"novudmir", SetFlag<&g_runVudmir, false>, "Don't execute vudmir."},
    {"nokafnel", SetFlag<&g_runKafnel, false>, "Don't execute kafnel."},
    {"msgbrowser", SetFlag<&g_msgBrowser, true>, "Show results in the Message Browser."},
    {"nohtml", SetFlag<&g_html, false>,
     "If we are going to display something, do we want it in HTML?\n\t\t   "
     "We only display something if -output has been specified."},
    {"ip", SetText<&g_targetIntegration, false>, "Specify the target integration."},
    {"ver", HandleVer, "Print out the version."},
    {"messages", SetFlag<&g_messages, true>, "Turns on information messages."},
    {"display", SetFlag<&g_display, true>, "Displays the annotated results."},
    {"pversion", SetText<&g_productVersion, false>,
     "Specifies which major version of the YV product to use."},
    {"resetargs", SetFlag<&g_resetArgs, true>,
     "Tells it to delete the args file when finished."},
    {"failmessage", HandleFailMessage,
     "Specifies the message to be displayed once there is a failure of opening the "
     "arguments file."},
    {"jobs", HandleJobs, "Number of files to process at once (0: one per processor)."},
    {nullptr, nullptr, nullptr},
};

const DriverOption* FindDriverOption(const std::string& name) {
    // An exact, case-sensitive match; callers lower-case the name first.
    for (const DriverOption* option = g_driverOptions; option->name != nullptr; ++option) {
        if (name == option->name) return option;
    }
    return nullptr;
}

int ParseCommandLine(char** argv, int argc) {
    // Fewer than three words leave no product to check; exactly three leave no word that could
    // have an argument, so nothing is parsed.
    if (argc <= 2) return 1;
    if (!FindProduct(argv[1])) return 1;
    if (argc <= 3) return 0;
    // Backwards, so that the first occurrence of an option on the line is handled last.
    for (int i = argc - 1; i >= 2; --i) {
        char* word = argv[i];
        if (word == nullptr || word[0] != '-') continue;
        // This rewrites argv itself, so later readers of argv see the option in lower case.
        LowerCaseInPlace(word);
        const DriverOption* option = FindDriverOption(word + 1);
        if (option == nullptr) continue;
        // An option needs a following argument, flags included.
        if (i + 1 >= argc || argv[i + 1] == nullptr) continue;
        // The first failing handler ends the parse; options earlier on the line are then not
        // handled.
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
    std::exit(kExitNotStarted);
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
        // One quote keeps the text after it: x"abc gives abc.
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
