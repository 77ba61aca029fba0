// tavkproject [-o <folder>] [-jobs <n>] <compile_commands.json>: one warning listing of a
// whole project from its build's compilation database.

#include "project/project_run.h"

int main(int argc, char** argv) {
    return RunProject(std::vector<std::string>(argv + 1, argv + argc));
}
