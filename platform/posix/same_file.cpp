#include "platform/same_file.h"

#include <sys/stat.h>

bool SameOpenFile(std::FILE* a, std::FILE* b) {
    if (a == nullptr || b == nullptr) return false;
    struct stat first;
    struct stat second;
    if (fstat(fileno(a), &first) != 0 || fstat(fileno(b), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
