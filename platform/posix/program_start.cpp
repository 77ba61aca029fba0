/*
 * Starts programs from an argument list through SpawnProgram, either waiting for them to end
 * (RunProgram) or not (StartProgram), and finds this program's own executable path. A relative
 * program name is made absolute against the current folder before the spawn, because the child
 * enters its working folder first.
 */
#include "platform/program_start.h"

#include <cerrno>
#include <climits>

#include <unistd.h>

#include "platform/posix/spawn.h"

namespace {

/// Starts `arguments[0]` as RunProgram describes, waiting as SpawnProgram does with `wait`.
ProcessOutcome StartFromArguments(const std::vector<std::string>& arguments,
                                  const std::string& workingDirectory, bool wait,
                                  const std::vector<std::string>* environment) {
    // An empty argument list or empty program name is reported as ENOENT, and nothing is spawned.
    if (arguments.empty() || arguments[0].empty()) {
        ProcessOutcome outcome;
        outcome.errorNumber = ENOENT;
        return outcome;
    }
    // The child changes to the working folder before it starts the program.
    std::string program = arguments[0];
    // For example "bin/tool" started from /home/u becomes "/home/u/bin/tool"; when getcwd fails,
    // the name is passed on unchanged.
    if (program[0] != '/') {
        char folder[PATH_MAX];
        if (getcwd(folder, sizeof folder) != nullptr) program = std::string(folder) + "/" + program;
    }
    return SpawnProgram(program, arguments, workingDirectory, wait, environment);
}

}  // namespace

ProcessOutcome RunProgram(const std::vector<std::string>& arguments,
                          const std::string& workingDirectory,
                          const std::vector<std::string>* environment) {
    return StartFromArguments(arguments, workingDirectory, true, environment);
}

ProcessOutcome StartProgram(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory) {
    return StartFromArguments(arguments, workingDirectory, false, nullptr);
}

std::string OwnProgramPath() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", &path[0], path.size());
    // readlink does not terminate the text, and a length that fills the whole buffer may have been
    // cut short, so it counts as a failure like an error does.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
    path.resize(static_cast<size_t>(length));
    return path;
}
