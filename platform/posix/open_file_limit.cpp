#include "platform/open_file_limit.h"

#include <sys/resource.h>

namespace {

/// Enough for the longest chains of files; the started tools inherit the limit, and some
/// programs spend time per possible descriptor, so it is not raised without end.
constexpr rlim_t kEnoughOpenFiles = 8192;

}  // namespace

void RaiseOpenFileLimit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kEnoughOpenFiles) return;
    limit.rlim_cur = limit.rlim_max < kEnoughOpenFiles ? limit.rlim_max : kEnoughOpenFiles;
    setrlimit(RLIMIT_NOFILE, &limit);
}
