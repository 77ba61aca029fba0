/*
 * Turns benchmark figures into the text of the results table and the report. Number, Fixed and
 * Signed format figures for the cells, and Table joins the Rows into a Markdown table.
 * MachineDescription and Today give the report's machine lines and its time stamp.
 * MachineDescription reads Linux /proc files, through FirstValue and ReadFile.
 */
#include "report.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include <sys/utsname.h>
#include <unistd.h>

#include "installation.h"

#ifndef TAVK_BENCH_COMPILER
#define TAVK_BENCH_COMPILER "unknown"
#endif

namespace {

// Returns the text after the colon of the first line that starts with `key`, with leading spaces
// and tabs dropped. A matching line without a colon is skipped. A colon with nothing after it
// gives an empty string. No match, or an unreadable file, gives "unknown".
std::string FirstValue(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) continue;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? "" : line.substr(start);
    }
    return "unknown";
}

}  // namespace

std::string Number(long value) {
    std::string digits = std::to_string(value);
    // Inserts commas from the right, every three digits: 1234567 has seven digits, so at is 4 and
    // then 1, giving "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
    return digits;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Signed(double value, int decimals) {
    char text[64];
    // The "+" flag also prints a plus sign: 1.5 with 1 decimal gives "+1.5".
    std::snprintf(text, sizeof text, "%+.*f", decimals, value);
    return text;
}

std::vector<std::string> MachineDescription() {
    utsname names{};
    uname(&names);
    std::string load = ReadFile("/proc/loadavg");
    // Drops the trailing newline, so that the load stays on one line of the machine list.
    if (!load.empty() && load.back() == '\n') load.pop_back();
    return {"Processors (nproc): " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)),
            "CPU: " + FirstValue("/proc/cpuinfo", "model name"),
            "Memory: " + FirstValue("/proc/meminfo", "MemTotal"),
            std::string("Kernel: ") + names.sysname + " " + names.release + " " + names.machine,
            std::string("Compiler: ") + TAVK_BENCH_COMPILER + ", Release build",
            "Load average at the start (1, 5, 15 min; runnable/all; last pid): " + load};
}

std::string Table(const std::vector<Row>& rows) {
    std::string table =
        "| Benchmark | Measured | Reference | Result | Target | Met |\n"
        "|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        table += "| " + row.benchmark + " | " + row.measured + " | " + row.reference + " | " +
                 row.result + " | " + row.target + " | " + row.met + " |\n";
    }
    return table;
}

std::string Today() {
    std::time_t now = std::time(nullptr);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}
