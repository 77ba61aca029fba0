#include "support/platform/shared_append.h"

#include <fcntl.h>
#include <unistd.h>

bool AppendWhole(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // O_APPEND moves to the end and writes as one step.
    const ssize_t written = write(fd, text.data(), text.size());
    const bool closed = close(fd) == 0;
    return written == static_cast<ssize_t>(text.size()) && closed;
}
