/*
 * Windows forms of the second-user helpers: no test account can be had, CommandAsUser returns the
 * program and arguments unchanged, and OpenPathToEveryone changes nothing and reports success.
 */
#include "support/platform/second_user.h"

bool GetTestUser(int, TestUser&, std::string& why) {
    why = "a second user is made for the tests on POSIX only";
    return false;
}

std::vector<std::string> CommandAsUser(const TestUser&, const std::string& program,
                                       const std::vector<std::string>& arguments) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

bool OpenPathToEveryone(const std::string&) { return true; }
