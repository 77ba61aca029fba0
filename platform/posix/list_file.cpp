#include "platform/list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ListFileWriter::Open(const std::string& path) {
    Close();
    // O_NONBLOCK keeps a pipe without a reader from blocking the open; the descriptor is
    // made blocking again once it is known to be a regular file.
    int fd = open(path.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return false;
    struct stat status;
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return false;
    }
    file_ = fdopen(fd, "w");
    if (file_ == nullptr) {
        close(fd);
        return false;
    }
    return true;
}
