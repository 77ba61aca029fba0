/*
 * Tests the run-file helpers. TextFileWriter creates a file only when its name is free and writes
 * text with the platform line end. TemporaryNameDirectory picks a folder for temporary names, and
 * RemoveFile deletes a file. CreateExclusively comes before Write. A refused create leaves the
 * writer closed, and a later Write must then change nothing on disk.
 */
#include "platform/run_files.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

TEST(TextFileWriter, CreatesANewFileAndWritesTextLineEnds) {
    ScratchDirectory scratch("run_files_new");
    TextFileWriter writer;
    ASSERT_EQ(writer.CreateExclusively(scratch / "new.via"), CreationResult::kCreated);
    writer.Write("-via \"a\"\n-via \"b\"\n");
    writer.Close();
    // Each \n given to Write comes out as TextFileLineEnd(), so the expected text is built from
    // it.
    const std::string eol = TextFileLineEnd();
    EXPECT_EQ(ReadWholeFile(scratch / "new.via"), "-via \"a\"" + eol + "-via \"b\"" + eol);
}

TEST(TextFileWriter, NeverOpensWhatExists) {
    ScratchDirectory scratch("run_files_taken");
    scratch.WriteFile("file.via", "keep");
    fs::create_directory(scratch / "folder.via");
    // A file or a folder already under the name gives kNameTaken, while a missing parent folder
    // gives kFailed.
    struct {
        const char* name;
        CreationResult expected;
    } const cases[] = {
        {"file.via", CreationResult::kNameTaken},
        {"folder.via", CreationResult::kNameTaken},
        {"missing-folder/x.via", CreationResult::kFailed},
    };
    for (const auto& testCase : cases) {
        TextFileWriter writer;
        EXPECT_EQ(writer.CreateExclusively(scratch / testCase.name), testCase.expected)
            << testCase.name;
        EXPECT_FALSE(writer.IsOpen());
        // A Write on a writer that never opened must do nothing; the check after the loop shows
        // the existing file kept its content.
        writer.Write("lost");
    }
    EXPECT_EQ(ReadWholeFile(scratch / "file.via"), "keep");
}

TEST(TextFileWriter, NeverFollowsASymbolicLink) {
    ScratchDirectory scratch("run_files_link");
    const std::string target = scratch.WriteFile("target.txt", "precious");
    std::error_code error;
    fs::create_symlink(target, scratch / "to-file.via", error);
    // Skipped where symbolic links cannot be made.
    if (error) GTEST_SKIP() << "symbolic links cannot be made here";
    // A dangling link: its target does not exist, so an exclusive create must not make that target
    // through the link.
    fs::create_symlink(scratch / "created.txt", scratch / "dangling.via");

    for (const char* link : {"to-file.via", "dangling.via"}) {
        TextFileWriter writer;
        EXPECT_EQ(writer.CreateExclusively(scratch / link), CreationResult::kNameTaken) << link;
        // The link itself must still be there afterward.
        EXPECT_TRUE(PathExists(scratch / link)) << link;
    }
    EXPECT_EQ(ReadWholeFile(target), "precious");
    EXPECT_FALSE(fs::exists(scratch / "created.txt"));
}

TEST(TextFileWriter, RefusesANameTooLongForAPath) {
    ScratchDirectory scratch("run_files_long");
    TextFileWriter writer;
    // A single 300-character name part is too long for one part of a path and must give
    // kNameTooLong rather than kFailed.
    EXPECT_EQ(writer.CreateExclusively(scratch / (std::string(300, 'x') + ".via")),
              CreationResult::kNameTooLong);
}

TEST(TemporaryNameDirectory, TakesTmpOnlyWhenItNamesADirectory) {
    ScratchDirectory scratch("run_files_tmp");
    {
        ScopedVariable tmp("TMP", scratch.Path());
        // TMP naming an existing folder is returned exactly as given.
        EXPECT_EQ(TemporaryNameDirectory(), scratch.Path());
    }
    ScopedVariable tmp("TMP", scratch / "missing");
    // With TMP naming a missing folder, another folder is chosen, and that folder exists.
    const std::string directory = TemporaryNameDirectory();
    EXPECT_NE(directory, scratch / "missing");
    EXPECT_TRUE(PathExists(directory)) << directory;
}

TEST(RemoveFile, DeletesAFileAndReportsAMissingOne) {
    ScratchDirectory scratch("run_files_delete");
    const std::string path = scratch.WriteFile("run.via", "x");
    EXPECT_TRUE(RemoveFile(path));
    EXPECT_FALSE(PathExists(path));
    // A second removal reports false, since the file is already gone.
    EXPECT_FALSE(RemoveFile(path));
}

}  // namespace
