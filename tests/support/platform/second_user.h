#pragma once

#include <string>
#include <vector>

/// Other accounts on this machine, for the tests in which a second, unprivileged user
/// attacks a run or shares an installation with it. POSIX only: the tests that need one are
/// skipped elsewhere, and when the test process is not root (it cannot create or become
/// another user).

/// An unprivileged account made for the tests.
struct TestUser {
    std::string name;
    unsigned uid = 0;
    unsigned gid = 0;
};

/// The test account number `index` (1 or 2), "tavktest<index>", created without a home
/// folder or a login shell when it does not exist yet. False, with `why` saying so, when the
/// test process is not root or the account cannot be created.
bool GetTestUser(int index, TestUser& user, std::string& why);

/// The program and arguments that run `program` with `arguments` as `user` (its own user
/// and group, no supplementary groups), for RunCaptured: the first text is the program.
std::vector<std::string> CommandAsUser(const TestUser& user, const std::string& program,
                                       const std::vector<std::string>& arguments);

/// Makes `path` and every folder above it searchable by every user (adds the execute bits
/// of group and others to folders that lack them), so that another account can reach the
/// programs and files a test made below it. False when a folder cannot be changed.
bool OpenPathToEveryone(const std::string& path);
