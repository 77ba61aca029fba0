/*
 * Opens a file for the user through xdg-open when that program is on PATH, and otherwise prints
 * the file's path. RunKitshow wraps this as the kitshow program: it accepts exactly one word and
 * maps ShowFile's result to an exit status.
 */
#include "kit/kitshow.h"

#include <iostream>

#include "kit/exit_status.h"
#include "kit/kit_files.h"
#include "kit/problems.h"
#include "platform/program_start.h"

bool ShowFile(const std::string& program, const std::string& file) {
    const std::string opener = FindOnPath("xdg-open");
    if (opener.empty()) {
        std::cout << "Open " << file << " in a browser (no xdg-open here to open it).\n"
                  << std::flush;
        return true;
    }
    // Only whether xdg-open started is checked; its exit is not waited for. It runs in the current
    // folder, made absolute.
    if (StartProgram({opener, file}, AbsolutePath(".")).started) return true;
    ReportProblem(program, "xdg-open could not be started; open " + file + " yourself");
    return false;
}

int RunKitshow(const std::vector<std::string>& words) {
    if (words.size() != 1) {
        std::cerr << "usage: kitshow <file>\n" << std::flush;
        return kStatusBadOptions;
    }
    return ShowFile("kitshow", words[0]) ? kStatusDone : kStatusBadSource;
}
