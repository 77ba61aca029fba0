/*
 * Provides the accounts tavktest<index> for tests that need a second user. Getting an account
 * needs root: it is looked up first and created with useradd only when missing. CommandAsUser
 * wraps a program in setpriv so that it runs with that account's uid and gid. OpenPathToEveryone
 * adds search permission along a path so that the account can reach it.
 */
#include "support/platform/second_user.h"

#include <cstdlib>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// user is changed only when the name is found.
bool LookUp(const std::string& name, TestUser& user) {
    const passwd* entry = getpwnam(name.c_str());
    if (entry == nullptr) return false;
    user.name = name;
    user.uid = entry->pw_uid;
    user.gid = entry->pw_gid;
    return true;
}

}  // namespace

bool GetTestUser(int index, TestUser& user, std::string& why) {
    if (geteuid() != 0) {
        why = "the test needs root to create and become a second user";
        return false;
    }
    // The same index always gives the same account, so later runs reuse it.
    const std::string name = "tavktest" + std::to_string(index);
    if (LookUp(name, user)) return true;
    const std::string command = "useradd --system --user-group --no-create-home --shell "
                                "/usr/sbin/nologin " + name + " >/dev/null 2>&1";
    // A nonzero useradd status counts as a failure only if the account still cannot be found.
    if (std::system(command.c_str()) != 0 && !LookUp(name, user)) {
        why = "the account " + name + " could not be created (useradd failed)";
        return false;
    }
    if (LookUp(name, user)) return true;
    why = "the account " + name + " was created but cannot be found";
    return false;
}

std::vector<std::string> CommandAsUser(const TestUser& user, const std::string& program,
                                       const std::vector<std::string>& arguments) {
    // Sets both real and effective ids; --clear-groups leaves no supplementary groups, only the
    // account's own gid.
    std::vector<std::string> command{"/usr/bin/setpriv",
                                     "--reuid=" + std::to_string(user.uid),
                                     "--regid=" + std::to_string(user.gid),
                                     "--clear-groups",
                                     "--",
                                     program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

bool OpenPathToEveryone(const std::string& path) {
    std::string folder = path;
    // Walks up from the path itself: "/a/b/c" checks /a/b/c, /a/b and /a but never "/"; "x/y"
    // checks x/y, then x.
    while (!folder.empty()) {
        struct stat status {};
        if (stat(folder.c_str(), &status) != 0) return false;
        // Only search permission for group and others is added; read permission is not granted,
        // and files other than directories keep their mode but must exist.
        const mode_t wanted = S_IXGRP | S_IXOTH;
        if (S_ISDIR(status.st_mode) && (status.st_mode & wanted) != wanted &&
            chmod(folder.c_str(), (status.st_mode & 07777) | wanted) != 0) {
            return false;
        }
        const size_t slash = folder.find_last_of('/');
        if (slash == std::string::npos || slash == 0) break;
        folder.erase(slash);
    }
    return true;
}
