/*
 * Creates a new file with given contents under a random hidden name in a folder, and reads a
 * regular file whole within a size limit. Creation tries fresh names from getrandom while a name
 * is taken, never writes into an existing file, and removes a file it could not finish writing.
 * Reading refuses anything that is not a regular file and stays within the limit even if the file
 * grows while it is read.
 */
#include "platform/shared_folder_files.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;
const char kNameLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

/// ".tavk-" and twelve letters and digits from the system's random source, or empty when it
/// gives none.
std::string UnpredictableName() {
    unsigned char bytes[12];
    size_t have = 0;
    while (have < sizeof bytes) {
        const ssize_t got = getrandom(bytes + have, sizeof bytes - have, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::string();
        }
        have += static_cast<size_t>(got);
    }
    std::string name = ".tavk-";
    // Each random byte picks one of the 36 letters and digits by its remainder, giving twelve
    // characters.
    for (unsigned char byte : bytes) name += kNameLetters[byte % (sizeof kNameLetters - 1)];
    return name;
}

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t result = write(fd, text.data() + written, text.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

}  // namespace

bool CreateNewFile(const std::string& folder, const std::string& text, std::string& path,
                   uint32_t& errorNumber) {
    // A folder without a trailing slash gets one; an empty folder leaves the name relative to the
    // current folder.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = UnpredictableName();
        if (name.empty()) {
            errorNumber = static_cast<uint32_t>(errno);
            return false;
        }
        const std::string candidate = prefix + name;
        // O_EXCL with O_NOFOLLOW makes the open fail on any existing name or link, so only a file
        // made here is written.
        const int fd = open(candidate.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            errorNumber = static_cast<uint32_t>(errno);
            return false;
        }
        const bool written = WriteAll(fd, text);
        // errno is saved before close can overwrite it; when the write succeeded but close failed,
        // close's errno is reported instead.
        const int writeError = errno;
        if (close(fd) != 0 || !written) {
            errorNumber = static_cast<uint32_t>(written ? errno : writeError);
            unlink(candidate.c_str());
            return false;
        }
        path = candidate;
        return true;
    }
    // Every attempt met a name that was already taken.
    errorNumber = EEXIST;
    return false;
}

RegularFileRead ReadRegularFile(const std::string& path, bool followLinks, uint64_t sizeLimit,
                                std::string& text) {
    text.clear();
    // O_NONBLOCK keeps a pipe without a writer from blocking the open.
    const int fd = open(path.c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        return errno == ELOOP ? RegularFileRead::kNotRegular : RegularFileRead::kMissing;
    }
    struct stat status {};
    RegularFileRead result = RegularFileRead::kRead;
    if (fstat(fd, &status) != 0) {
        result = RegularFileRead::kMissing;
    } else if (!S_ISREG(status.st_mode)) {
        result = RegularFileRead::kNotRegular;
    } else if (static_cast<uint64_t>(status.st_size) > sizeLimit) {
        result = RegularFileRead::kTooLarge;
    } else {
        // The file may grow while it is read: never more than the limit is taken.
        text.resize(static_cast<size_t>(status.st_size));
        size_t have = 0;
        for (;;) {
            // The buffer grows past the size fstat gave only while the limit is not yet exceeded.
            // With limit 100 and size 100, the read takes 100 bytes, the buffer grows to 4196, and
            // a zero read ends with kRead; if 5 bytes were appended meanwhile, have becomes 105
            // and the result is kTooLarge.
            if (have == text.size()) {
                if (text.size() > sizeLimit) break;
                text.resize(text.size() + 4096);
            }
            const ssize_t got = read(fd, &text[have], text.size() - have);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result = RegularFileRead::kMissing;
                break;
            }
            if (got == 0) break;
            have += static_cast<size_t>(got);
        }
        text.resize(have);
        if (result == RegularFileRead::kRead && have > sizeLimit) {
            result = RegularFileRead::kTooLarge;
        }
    }
    close(fd);
    if (result != RegularFileRead::kRead) text.clear();
    return result;
}
