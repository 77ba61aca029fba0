/*
 * Drives ReadPostAnalysisSettings, RemoveChar and ExpandShellParams through tables of inputs and
 * checks either the global shell settings or the returned text. Before each reader case the test
 * resets the process state and sets g_shellFile, so a kept value can be told apart from a newly
 * read one. The block cases show that the reader works by line position. After the exact opening
 * line it takes the next line as the program, then an optional ShellFile line, then the parameter
 * line, and it cuts each value by dropping a fixed number of leading characters rather than by
 * matching the prefix.
 */
#include "driver/post_analysis.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/process_state.h"

namespace {

class PostAnalysisTest : public ProcessStateTest {};

struct BlockCase {
    const char* what;
    std::string viaFile;
    std::string shellExe;
    std::string shellFile;  ///< g_shellFile starts as "earlier.txt"
    std::string shellParams;
};

// The prefix lengths can be worked out from the cases: "-rem ShellExe=" has 14 characters, "-rem
// ShellFile=" 15 and "-rem ShellParams=" 17. So "ABCDEFGHIJKLMNOPQparams" gives "params", and a
// parameter line reading "-rem EnablePostAnalysis=1" gives "alysis=1". Quotes are removed from the
// lines and a CR before the LF is dropped before any comparison, which is why the quoted opening
// line still opens a block.
const BlockCase kBlockCases[] = {
    {"block with a ShellFile line",
     "-w3\n-rem EnablePostAnalysis=1\n-rem ShellExe=C:\\t\\post.exe\n"
     "-rem ShellFile=rep.txt\n-rem ShellParams=-f %F -s %S\n-i inc\n",
     "C:\\t\\post.exe", "rep.txt", "-f %F -s %S"},
    {"block without a ShellFile line keeps the earlier shell file",
     "-rem EnablePostAnalysis=1\n-rem ShellExe=post.exe\n-rem ShellParams=%F\n",
     "post.exe", "earlier.txt", "%F"},
    {"quoted paths keep their blanks and lose their quotes",
     "\"-rem EnablePostAnalysis=1\"\n-rem ShellExe=\"C:\\Program Files\\p.exe\"\n"
     "-rem ShellFile=\"my rep.txt\"\n-rem ShellParams=\"%F\" -x \"a b\"\n",
     "C:\\Program Files\\p.exe", "my rep.txt", "%F -x a b"},
    {"CR LF lines", "-rem EnablePostAnalysis=1\r\n-rem ShellExe=p.exe\r\n"
     "-rem ShellParams=%F\r\n", "p.exe", "earlier.txt", "%F"},
    {"ShellFile is found anywhere in the line; 15 characters are dropped",
     "-rem EnablePostAnalysis=1\n-rem ShellExe=p.exe\nxx-rem ShellFile=r.txt\n"
     "-rem ShellParams=%S\n", "p.exe", "e=r.txt", "%S"},
    {"program and parameter lines are not compared",
     "-rem EnablePostAnalysis=1\nABCDEFGHIJKLMNprog\nABCDEFGHIJKLMNOPQparams\n",
     "prog", "earlier.txt", "params"},
    {"an empty program line asks for no post-analysis",
     "-rem EnablePostAnalysis=1\n-rem ShellExe=\n-rem ShellParams=%F\n",
     "", "earlier.txt", "%F"},
    {"lines shorter than their prefixes give empty values",
     "-rem EnablePostAnalysis=1\n-rem Shell\n-rem ShellPar\n", "", "earlier.txt", ""},
    {"a block cut off after its program line", "-rem EnablePostAnalysis=1\n-rem ShellExe=p.exe",
     "p.exe", "earlier.txt", ""},
    {"a block cut off after its opening line", "-rem EnablePostAnalysis=1\n", "", "earlier.txt",
     ""},
    {"a block cut off after its ShellFile line",
     "-rem EnablePostAnalysis=1\n-rem ShellExe=p.exe\n-rem ShellFile=r.txt\n", "p.exe", "r.txt",
     ""},
    {"two blocks: the later wins, the earlier ShellFile stays",
     "-rem EnablePostAnalysis=1\n-rem ShellExe=one.exe\n-rem ShellFile=one.txt\n"
     "-rem ShellParams=1\n-w1\n-rem EnablePostAnalysis=1\n-rem ShellExe=two.exe\n"
     "-rem ShellParams=2\n",
     "two.exe", "one.txt", "2"},
    {"the parameter line is not taken as an opening line",
     "-rem EnablePostAnalysis=1\n-rem ShellExe=p.exe\n-rem EnablePostAnalysis=1\n"
     "-rem ShellExe=q.exe\n-rem ShellParams=q\n",
     "p.exe", "earlier.txt", "alysis=1"},
};

TEST_F(PostAnalysisTest, ReadsTheBlockOfAPersonalityViaFile) {
    // Each case starts with g_shellFile set to "earlier.txt". A case that expects "earlier.txt"
    // therefore shows that no ShellFile line was recognised, not that the value was cleared.
    for (const BlockCase& test : kBlockCases) {
        ResetProcessState();
        g_shellFile = "earlier.txt";
        std::istringstream in(test.viaFile);
        // The reader consumes the whole stream even after a block ends, which is why a second
        // block later in the file replaces the program and parameters of the first.
        ReadPostAnalysisSettings(in);
        EXPECT_TRUE(in.eof()) << test.what;  // read to the end of the file
        EXPECT_EQ(g_shellExe, test.shellExe) << test.what;
        EXPECT_EQ(g_shellFile, test.shellFile) << test.what;
        EXPECT_EQ(g_shellParams, test.shellParams) << test.what;
    }
}

TEST_F(PostAnalysisTest, OnlyTheExactOpeningLineOpensABlock) {
    // Any difference from the exact text leaves the following ShellExe and ShellParams lines
    // unread as settings, so both stay empty. This covers a trailing or leading blank, a change in
    // letter case and an extra digit.
    const char* const kNotOpening[] = {
        "-rem EnablePostAnalysis=1 ", "-rem EnablePostAnalysis=0", " -rem EnablePostAnalysis=1",
        "-rem enablepostanalysis=1", "-REM EnablePostAnalysis=1", "-rem EnablePostAnalysis=10",
    };
    for (const char* opening : kNotOpening) {
        ResetProcessState();
        std::istringstream in(std::string(opening) +
                              "\n-rem ShellExe=p.exe\n-rem ShellParams=%F\n");
        ReadPostAnalysisSettings(in);
        EXPECT_TRUE(in.eof()) << opening;
        EXPECT_EQ(g_shellExe, "") << opening;
        EXPECT_EQ(g_shellParams, "") << opening;
    }
}

TEST_F(PostAnalysisTest, AFileWithoutABlockChangesNothing) {
    // Values set before reading must survive a file that has a ShellExe line but no opening line,
    // and that ends with an empty line.
    g_shellExe = "p.exe";
    g_shellFile = "r.txt";
    g_shellParams = "%F";
    std::istringstream in("-w3\n-rem ShellExe=other.exe\n\n");
    ReadPostAnalysisSettings(in);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(g_shellExe, "p.exe");
    EXPECT_EQ(g_shellFile, "r.txt");
    EXPECT_EQ(g_shellParams, "%F");
}

TEST_F(PostAnalysisTest, RemovesEveryOccurrenceOfTheCharacter) {
    struct {
        const char* text;
        char c;
        const char* expected;
    } const kCases[] = {
        {"\"a b\"", '"', "a b"}, {"a\"\"\"b\"", '"', "ab"}, {"abc", '"', "abc"},
        {"", '"', ""},           {"xxx", 'x', ""},          {"a-b-c", '-', "abc"},
    };
    for (const auto& test : kCases) {
        std::string text = test.text;
        RemoveChar(text, test.c);
        EXPECT_EQ(text, test.expected) << test.text;

        // Builds a writable copy one byte longer than the text so that it includes the terminating
        // zero. The char* overload is then checked on the same inputs as the std::string one.
        std::vector<char> buffer(test.text, test.text + std::string(test.text).size() + 1);
        RemoveChar(buffer.data(), test.c);
        EXPECT_STREQ(buffer.data(), test.expected) << test.text;
    }
}

TEST_F(PostAnalysisTest, BufferFormWritesOnlyWhenSomethingWasRemoved) {
    // Behind the terminating zero lies a marker that a rewrite of the buffer would not keep.
    char buffer[] = {'a', 'b', '\0', '"', '\0'};
    RemoveChar(buffer, '"');
    EXPECT_EQ(buffer[3], '"');
    // Passes a null buffer. The test only requires that the call returns.
    RemoveChar(static_cast<char*>(nullptr), '"');
}

struct ExpansionCase {
    const char* what;
    std::string parameterTemplate;
    std::string file;
    std::string expected;
};

TEST_F(PostAnalysisTest, ExpandsTheFirstOccurrenceOfEachPlaceholder) {
    // ExpandShellParams takes the template, the source file, the shell file, the product and the
    // run via path, in that order. %F/%f, %S/%s and %P/%p insert their value in double quotes,
    // while %Q/%q inserts the product followed by two blanks and no quotes. Only the first
    // occurrence of each letter is replaced, and the upper-case form is used whenever it is
    // present, so in "%f%F" only %F changes.
    const ExpansionCase kCases[] = {
        {"all four placeholders", "-f %F -s %S -q %Q -p %P", "src\\a.c",
         "-f \"src\\a.c\" -s \"rep.txt\" -q ZAR   -p \"C:\\T\\_Tavk1ZAR.via\""},
        {"lower-case forms", "%f %s %q %p", "a.c",
         "\"a.c\" \"rep.txt\" ZAR   \"C:\\T\\_Tavk1ZAR.via\""},
        {"only the first of two", "%f%f", "a.c", "\"a.c\"%f"},
        {"upper case wins over lower case", "%f%F", "a.c", "%f\"a.c\""},
        {"upper case first, lower case stays", "%F%f", "a.c", "\"a.c\"%f"},
        {"product id with two blanks", "%q", "a.c", "ZAR  "},
        {"a placeholder inside the inserted file name is expanded", "-x %F", "a%P.c",
         "-x \"a\"C:\\T\\_Tavk1ZAR.via\".c\""},
        {"an inserted %F is not expanded again", "%F %F", "%F", "\"%F\" %F"},
        {"other letters stay", "%x %%F %", "a.c", "%x %\"a.c\" %"},
        {"no placeholder", "-w3 plain", "a.c", "-w3 plain"},
        {"empty template", "", "a.c", ""},
    };
    for (const ExpansionCase& test : kCases) {
        // Trace of the nested case: "-x %F" with file "a%P.c" first becomes -x "a%P.c". The %P
        // inside the inserted name is then the first %P in the text, so it receives the quoted via
        // path, which gives the doubled quotes in the expected text.
        EXPECT_EQ(ExpandShellParams(test.parameterTemplate, test.file, "rep.txt", "ZAR",
                                    "C:\\T\\_Tavk1ZAR.via"),
                  test.expected)
            << test.what;
    }
}

TEST_F(PostAnalysisTest, EmptyValuesStillGiveTheirQuotes) {
    // With every value empty, each quoted placeholder still yields a pair of quote marks, and %Q
    // yields only its two blanks.
    EXPECT_EQ(ExpandShellParams("%F|%S|%Q|%P", "", "", "", ""), "\"\"|\"\"|  |\"\"");
}

}  // namespace
