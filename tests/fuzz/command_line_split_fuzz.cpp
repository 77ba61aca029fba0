// The command-line splitter over arbitrary bytes, two ways:
// - any text splits without a sanitizer report, into at least the program;
// - arguments taken from the input (cut at its zero bytes), each quoted as a Windows command
//   line must hold it, come back from the split exactly as they were.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/command_line_split.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Check(!SplitCommandLine(input).empty());

    std::vector<std::string> arguments = {"\"C:\\yv\\bin\\ZAR.exe\""};
    std::string commandLine = arguments.front();
    size_t start = 0;
    for (;;) {
        const size_t end = input.find('\0', start);
        const std::string argument = input.substr(start, end - start);
        arguments.push_back(argument);
        commandLine += " " + QuoteCommandLineArgument(argument);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<std::string> split = SplitCommandLine(commandLine);
    arguments.front() = "C:\\yv\\bin\\ZAR.exe";
    Check(split == arguments);
    return 0;
}
