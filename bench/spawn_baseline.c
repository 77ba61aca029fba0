/* spawn_baseline BIN-FOLDER STAND-IN-LOG
 *
 * The floor under Tavk's per-file cost: creates and waits for exactly the processes that one
 * run of Tavk started, one after the other, in the same order, with the same arguments and
 * working directory, and does nothing else.
 *
 * The processes are read from the log that the stand-in tool wrote while Tavk ran (one
 * "[invocation]" record per process: program=, cwd=, arg= lines and, on Windows, the raw
 * commandline=). Everything is read and prepared before the first process starts.
 *
 * POSIX: posix_spawn of BIN-FOLDER/program with the logged arguments, the working directory
 * as a spawn file action, then waitpid. Windows: CreateProcessA of the logged command line in
 * the logged working directory, then one WaitForSingleObject until it ends.
 *
 * Exit status: 0 when every process started and ended with 0, else 1. */

#ifndef _WIN32
#define _GNU_SOURCE /* posix_spawn_file_actions_addchdir_np */
#endif

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

struct Process {
    char* program;     /* the file-name part of argv[0] */
    char* cwd;
    char* commandLine; /* Windows only */
    char** args;       /* argv[1..]; NULL-terminated */
    size_t argCount;
};

static void* Grow(void* block, size_t count, size_t size) {
    void* grown = realloc(block, count * size);
    if (grown == NULL) {
        fputs("spawn_baseline: out of memory\n", stderr);
        exit(2);
    }
    return grown;
}

/* A copy of the value with every "\xHH" the stand-in wrote turned back into its byte. */
static char* Unescape(const char* value) {
    size_t length = strlen(value);
    char* text = Grow(NULL, length + 1, 1);
    size_t out = 0;
    for (size_t i = 0; i < length; ++i) {
        if (value[i] == '\\' && value[i + 1] == 'x' && value[i + 2] != '\0' &&
            value[i + 3] != '\0') {
            char hex[3] = {value[i + 2], value[i + 3], 0};
            text[out++] = (char)strtol(hex, NULL, 16);
            i += 3;
        } else {
            text[out++] = value[i];
        }
    }
    text[out] = '\0';
    return text;
}

static char* ReadWholeFile(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == NULL) return NULL;
    size_t size = 0, capacity = 1 << 16;
    char* text = Grow(NULL, capacity, 1);
    size_t got;
    while ((got = fread(text + size, 1, capacity - size - 1, file)) > 0) {
        size += got;
        if (capacity - size - 1 == 0) text = Grow(text, capacity *= 2, 1);
    }
    fclose(file);
    text[size] = '\0';
    return text;
}

static const char* ValueOf(const char* line, const char* key) {
    size_t length = strlen(key);
    return strncmp(line, key, length) == 0 ? line + length : NULL;
}

/* The processes of the log, in order; *count receives their number. */
static struct Process* ReadPlan(char* log, size_t* count) {
    struct Process* plan = NULL;
    size_t used = 0;
    struct Process* current = NULL;
    for (char* line = strtok(log, "\n"); line != NULL; line = strtok(NULL, "\n")) {
        const char* value;
        if (strcmp(line, "[invocation]") == 0) {
            plan = Grow(plan, used + 1, sizeof *plan);
            current = &plan[used++];
            memset(current, 0, sizeof *current);
            current->args = Grow(NULL, 1, sizeof(char*));
            current->args[0] = NULL;
        } else if (current == NULL) {
            continue;
        } else if ((value = ValueOf(line, "program=")) != NULL) {
            current->program = Unescape(value);
        } else if ((value = ValueOf(line, "cwd=")) != NULL) {
            current->cwd = Unescape(value);
        } else if ((value = ValueOf(line, "commandline=")) != NULL) {
            current->commandLine = Unescape(value);
        } else if ((value = ValueOf(line, "arg=")) != NULL) {
            current->args = Grow(current->args, current->argCount + 2, sizeof(char*));
            current->args[current->argCount++] = Unescape(value);
            current->args[current->argCount] = NULL;
        }
    }
    *count = used;
    return plan;
}

#ifdef _WIN32

static int RunAll(const char* binFolder, struct Process* plan, size_t count) {
    (void)binFolder;
    STARTUPINFOA startup;
    GetStartupInfoA(&startup);
    DWORD priorityClass = GetPriorityClass(GetCurrentProcess());
    int failed = 0;
    for (size_t i = 0; i < count; ++i) {
        PROCESS_INFORMATION created;
        if (!CreateProcessA(NULL, plan[i].commandLine, NULL, NULL, TRUE, priorityClass, NULL,
                            plan[i].cwd, &startup, &created)) {
            failed = 1;
            continue;
        }
        WaitForSingleObject(created.hProcess, INFINITE);
        DWORD code = 1;
        GetExitCodeProcess(created.hProcess, &code);
        if (code != 0) failed = 1;
        CloseHandle(created.hProcess);
        CloseHandle(created.hThread);
    }
    return failed;
}

#else

static int RunAll(const char* binFolder, struct Process* plan, size_t count) {
    /* argv[0] and the program file: the bin folder, a separator and the program. */
    char*** argvs = Grow(NULL, count, sizeof(char**));
    for (size_t i = 0; i < count; ++i) {
        size_t length = strlen(binFolder) + 1 + strlen(plan[i].program) + 1;
        char* path = Grow(NULL, length, 1);
        snprintf(path, length, "%s/%s", binFolder, plan[i].program);
        char** argv = Grow(NULL, plan[i].argCount + 2, sizeof(char*));
        argv[0] = path;
        memcpy(argv + 1, plan[i].args, (plan[i].argCount + 1) * sizeof(char*));
        argvs[i] = argv;
    }
    int failed = 0;
    for (size_t i = 0; i < count; ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, plan[i].cwd);
        pid_t child;
        int error = posix_spawn(&child, argvs[i][0], &actions, NULL, argvs[i], environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            failed = 1;
            continue;
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = 1;
    }
    return failed;
}

#endif

int main(int argc, char** argv) {
    if (argc != 3) {
        fputs("usage: spawn_baseline BIN-FOLDER STAND-IN-LOG\n", stderr);
        return 2;
    }
    char* log = ReadWholeFile(argv[2]);
    if (log == NULL) {
        fprintf(stderr, "spawn_baseline: cannot read %s\n", argv[2]);
        return 2;
    }
    size_t count = 0;
    struct Process* plan = ReadPlan(log, &count);
    if (count == 0) {
        fprintf(stderr, "spawn_baseline: no process in %s\n", argv[2]);
        return 2;
    }
    return RunAll(argv[1], plan, count);
}
