/*
 * Tests the checked file readers: OpenRegularFileForReading returns a FILE* only for a regular
 * file, and ReadWholeRegularFile fills its text only when every line fits the limit. Folders,
 * missing paths, an endless device and a named pipe with no writer are all refused. In the pipe
 * case the call must also come back instead of waiting. Each test works in its own
 * ScratchDirectory.
 */
#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

/// A device that reads without end (Windows, where program files end in ".exe", names its
/// null device so).
const std::string kZero = std::string(ProgramFileSuffix()).empty() ? "/dev/zero" : "\\\\.\\NUL";

TEST(OpenRegularFileForReading, OpensOnlyARegularFile) {
    ScratchDirectory scratch("open_regular_file");
    const std::string file = scratch.WriteFile("file.txt", "text");
    fs::create_directory(scratch / "folder");
    std::FILE* opened = OpenRegularFileForReading(file, false);
    ASSERT_NE(opened, nullptr);
    std::fclose(opened);
    // kZero is a device that reads without end, so it must be refused just like the folder and the
    // missing path.
    for (const std::string& path : {scratch / "folder", scratch / "missing", kZero}) {
        EXPECT_EQ(OpenRegularFileForReading(path, false), nullptr) << path;
    }
}

TEST(OpenRegularFileForReading, APipeWithoutWriterDoesNotBlock) {
    ScratchDirectory scratch("open_regular_pipe");
    const std::string pipe = scratch / "pipe";
    // Where mkfifo is missing or fails, the test is skipped rather than failed. The path is
    // single-quoted for the shell.
    if (std::system(("mkfifo '" + pipe + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "no named pipes here";
    }
    // Opening a FIFO for reading normally waits for a writer, so getting nullptr here also shows
    // that the call returned.
    EXPECT_EQ(OpenRegularFileForReading(pipe, false), nullptr);
}

TEST(ReadWholeRegularFile, ReadsAFileWholeUnlessALineIsTooLong) {
    struct Case {
        const char* what;
        std::string content;
        size_t lineLimit;
        WholeFileResult result;
    };
    // A 5000-byte run makes lines that cross read blocks. In "a\n"+block+block the second line is
    // 10000 bytes, over the 8000 limit. In the next case each line is exactly 5000, so it is
    // within the limit.
    const std::string block(5000, 'x');
    const Case cases[] = {
        {"short lines", "ab\ncd\n", 2, WholeFileResult::kRead},
        {"a CR before the line feed is not counted", "ab\r\ncd", 2, WholeFileResult::kRead},
        {"a line over the limit", "ab\nabcd\nx\n", 2, WholeFileResult::kLineTooLong},
        {"a last line without end over the limit", "ab\nabcd", 2, WholeFileResult::kLineTooLong},
        {"a line over the limit across blocks", "a\n" + block + block, 8000,
         WholeFileResult::kLineTooLong},
        {"long lines within the limit across blocks", block + "\n" + block, 5000,
         WholeFileResult::kRead},
        {"zero bytes are text", std::string("a\0b\n", 4), 4, WholeFileResult::kRead},
    };
    ScratchDirectory scratch("read_whole_file");
    for (const Case& test : cases) {
        const std::string path = scratch.WriteFile("file.txt", test.content);
        // The text starts non-empty to show that a refused read leaves it empty rather than
        // keeping the old content.
        std::string text = "left over";
        EXPECT_EQ(ReadWholeRegularFile(path, test.lineLimit, text), test.result) << test.what;
        EXPECT_EQ(text, test.result == WholeFileResult::kRead ? test.content : "") << test.what;
    }
    std::string text;
    // The device and the folder both give kCannotOpen before any line is measured, although the
    // device never ends a line.
    EXPECT_EQ(ReadWholeRegularFile(kZero, 100, text), WholeFileResult::kCannotOpen);
    EXPECT_EQ(ReadWholeRegularFile(scratch.Path(), 100, text), WholeFileResult::kCannotOpen);
}

}  // namespace
