/*
 * Exercises TextFileWriter as the writer of a run list file: OpenReplacing opens a path, WriteLine
 * adds one line ended by TextFileLineEnd, and Close or the destructor ends the writing. The tests
 * read the file with ReadWholeFile while the writer still holds it, so every check relies on each
 * line reaching the file as soon as it is written. Refused opens are checked to leave whatever
 * stood at the path untouched. The optional second argument of OpenReplacing, a callback, shows
 * whether the writer had to wait for another holder of the file.
 */
#include "platform/run_files.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/path_separator.h"
#include "support/platform/captured_run.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Reads happen between writes, so a line still waiting in a buffer would show up as a shorter
// text; an empty WriteLine yields a bare line end.
TEST(RunListFileWriter, WritesEachLineThroughAtOnce) {
    ScratchDirectory scratch("list_file_lines");
    const std::string path = scratch / "_Tavklist.lst";
    const std::string eol = TextFileLineEnd();
    TextFileWriter writer;
    ASSERT_TRUE(writer.OpenReplacing(path));
    writer.WriteLine("-op \"out dir\"");
    // A reader started now sees the whole line, though the file is still open.
    EXPECT_EQ(ReadWholeFile(path), "-op \"out dir\"" + eol);
    writer.WriteLine("");
    writer.WriteLine("\"a.c\"");
    EXPECT_EQ(ReadWholeFile(path), "-op \"out dir\"" + eol + eol + "\"a.c\"" + eol);
}

TEST(RunListFileWriter, TruncatesAnExistingFile) {
    ScratchDirectory scratch("list_file_truncate");
    // The older text is longer than the new one, so any byte left past the new line would show
    // that the file was not truncated.
    const std::string path = scratch.WriteFile("_Tavklist.lst", "an older and longer list\n");
    TextFileWriter writer;
    ASSERT_TRUE(writer.OpenReplacing(path));
    writer.WriteLine("x");
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(ReadWholeFile(path), std::string("x") + TextFileLineEnd());
}

TEST(RunListFileWriter, RefusesWhatIsNoWritableFile) {
    ScratchDirectory scratch("list_file_refused");
    fs::create_directory(scratch / "folder.lst");
    scratch.WriteFile("plain", "keep");
    // A folder at the path, a path below a missing folder, and one below a regular file; WriteLine
    // on the refused writer must do nothing, which the checks after the loop confirm.
    for (const char* name : {"folder.lst", "missing-folder/x.lst", "plain/x.lst"}) {
        TextFileWriter writer;
        EXPECT_FALSE(writer.OpenReplacing(scratch / name)) << name;
        EXPECT_FALSE(writer.IsOpen()) << name;
        writer.WriteLine("lost");
    }
    EXPECT_TRUE(fs::is_directory(scratch / "folder.lst"));
    EXPECT_EQ(ReadWholeFile(scratch / "plain"), "keep");
}

TEST(RunListFileWriter, NeverFollowsASymbolicLink) {
    ScratchDirectory scratch("list_file_link");
    const std::string target = scratch.WriteFile("target.txt", "precious");
    std::error_code error;
    fs::create_symlink(target, scratch / "to-file.lst", error);
    if (error) GTEST_SKIP() << "symbolic links cannot be made here";
    // Made without an error code: once the first link worked, this one is expected to as well. Its
    // target does not exist, so opening through it would create created.txt.
    fs::create_symlink(scratch / "created.txt", scratch / "dangling.lst");

    for (const char* link : {"to-file.lst", "dangling.lst"}) {
        TextFileWriter writer;
        EXPECT_FALSE(writer.OpenReplacing(scratch / link)) << link;
        EXPECT_TRUE(fs::is_symlink(scratch / link)) << link;
    }
    EXPECT_EQ(ReadWholeFile(target), "precious");
    EXPECT_FALSE(fs::exists(scratch / "created.txt"));
}

TEST(RunListFileWriter, APipeWithoutReaderDoesNotBlock) {
    ScratchDirectory scratch("list_file_pipe");
    const std::string pipe = scratch / "_Tavklist.lst";
    // A failing mkfifo through the shell skips the test.
    if (std::system(("mkfifo '" + pipe + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "no named pipes here";
    }
    TextFileWriter writer;
    // With no reader, an open that waited for one would hang the test; the writer must give up
    // instead.
    EXPECT_FALSE(writer.OpenReplacing(pipe));
}

TEST(RunListFileWriter, FlushingEveryLineStaysCheap) {
    ScratchDirectory scratch("list_file_many");
    const std::string path = scratch / "_Tavklist.lst";
    constexpr int kEntries = 100000;
    const auto start = std::chrono::steady_clock::now();
    {
        TextFileWriter writer;
        ASSERT_TRUE(writer.OpenReplacing(path));
        // 200,000 lines, each flushed; the inner scope makes the destructor close the file before
        // the time is taken.
        for (int i = 0; i < kEntries; ++i) {
            writer.WriteLine("-op \"C:\\results\\out\"");
            writer.WriteLine("\"src\\module" + std::to_string(i) + ".c\"");
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // About a tenth of a second natively; the bound leaves room for sanitizers and Wine.
    EXPECT_LT(elapsed, std::chrono::seconds(10));
    // With LF line ends the pairs add up to 10×37 + 90×38 + 900×39 + 9000×40 + 90000×41 =
    // 4,088,890 bytes, so a file over 4,000,000 bytes holds every line; CR LF only adds to it.
    EXPECT_GT(fs::file_size(path), static_cast<uintmax_t>(kEntries) * 40);
}

TEST(RunListFileWriter, IsHeldByOneWriterAtATime) {
    ScratchDirectory scratch("list_file_held");
    const std::string path = scratch / "_Tavklist.lst";
    TextFileWriter first;
    ASSERT_TRUE(first.OpenReplacing(path));
    first.WriteLine("first");

    std::atomic<bool> toldToWait(false);
    std::atomic<bool> opened(false);
    std::thread second([&] {
        TextFileWriter writer;
        // The callback is how the test learns that the second writer found the file held and is
        // waiting; opened changes only once OpenReplacing returns.
        opened = writer.OpenReplacing(path, [&] { toldToWait = true; });
        writer.WriteLine("second");
    });
    // While the first writer holds the file, the second neither opens nor truncates it.
    while (!toldToWait) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(opened);
    EXPECT_EQ(ReadWholeFile(path), std::string("first") + TextFileLineEnd());
    // Closing is what lets the waiting open go through; join comes before the checks so that
    // opened and the file content are final.
    first.Close();
    second.join();
    EXPECT_TRUE(opened);
    EXPECT_EQ(ReadWholeFile(path), std::string("second") + TextFileLineEnd());
}

// A run list file that others may open (an older run made it 0644) can be held, locked, by
// anyone who opened it: the writer puts a new file of its own in its place instead of
// waiting, and the holder keeps only the old one.
TEST(RunListFileWriter, ReplacesAFileOthersMayOpenInsteadOfWaitingForIt) {
    if (kPathSeparator != '/') GTEST_SKIP() << "file modes exist on POSIX only";
    ScratchDirectory scratch("list_file_open_to_others");
    const std::string path = scratch / "_Tavklist.lst";
    TextFileWriter holder;
    ASSERT_TRUE(holder.OpenReplacing(path));
    // 0600: a fresh run list file is readable and writable by its owner only; the next line widens
    // it to 0644.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "a new run list file is its user's alone";
    fs::permissions(path, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);

    std::atomic<bool> toldToWait(false);
    TextFileWriter writer;
    ASSERT_TRUE(writer.OpenReplacing(path, [&] { toldToWait = true; }));
    EXPECT_FALSE(toldToWait) << "the writer waited for the holder of the old file";
    writer.WriteLine("mine");
    // The holder still writes into the old file, which no longer stands at the path, so only the
    // new writer's line is read there.
    holder.WriteLine("the holder's");
    EXPECT_EQ(ReadWholeFile(path), std::string("mine") + TextFileLineEnd());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Exactly one entry in the scratch folder: the new file, now under the list's name.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1)
        << "the new file's first name is left behind";
}

}  // namespace
