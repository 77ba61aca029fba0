/*
 * Tests OverlayAssignments, which edits a block of NAME=value entries in place, and
 * EnvironmentWith, which returns the process environment with assignments laid over it. The table
 * covers replacing in place, adding at the end, removing by an empty value, case handling and
 * assignments that are skipped. The second test sets real variables with ScopedVariable and checks
 * that the returned block changes while the process's own values stay as they were.
 */
#include "platform/environment_variables.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scoped_variable.h"

namespace {

TEST(OverlayAssignmentsTest, ReplacesAddsAndRemoves) {
    const struct {
        const char* name;
        std::vector<std::string> block;
        std::vector<std::string> assignments;
        bool ignoreCase;
        std::vector<std::string> expected;
    } cases[] = {
        {"replaced in place", {"A=1", "B=2", "C=3"}, {"B=two"}, false, {"A=1", "B=two", "C=3"}},
        {"added at the end", {"A=1"}, {"B=2"}, false, {"A=1", "B=2"}},
        {"empty value removes", {"A=1", "B=2"}, {"A="}, false, {"B=2"}},
        {"removing a missing one", {"A=1"}, {"Z="}, false, {"A=1"}},
        {"value holding =", {"A=1"}, {"A=x=y"}, false, {"A=x=y"}},
        {"case kept apart", {"Path=1"}, {"PATH=2"}, false, {"Path=1", "PATH=2"}},
        {"case ignored", {"Path=1", "PATH=1"}, {"path=2"}, true, {"path=2"}},
        {"drive folders kept", {"=C:=C:\\x", "A=1"}, {"A=2"}, true, {"=C:=C:\\x", "A=2"}},
        {"no name or no = ignored", {"A=1"}, {"=x", "noequals"}, false, {"A=1"}},
        {"later wins", {}, {"A=1", "A=2"}, false, {"A=2"}},
    };
    // Later assignments act on the result of earlier ones: in "later wins" A=1 is added to the
    // empty block and then replaced by A=2. In "case ignored" both Path and PATH give way to the
    // single path=2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a copy, since OverlayAssignments changes the vector it is given.
        std::vector<std::string> block = c.block;
        OverlayAssignments(block, c.assignments, c.ignoreCase);
        EXPECT_EQ(block, c.expected);
    }
}

TEST(EnvironmentWithTest, LeavesTavksOwnEnvironmentAlone) {
    ScopedVariable kept("TAVK_OVERLAY_KEPT", "before");
    ScopedVariable removed("TAVK_OVERLAY_GONE", "here");
    const std::vector<std::string> block =
        EnvironmentWith({"TAVK_OVERLAY_KEPT=after", "TAVK_OVERLAY_GONE=", "TAVK_OVERLAY_NEW=1"});
    auto has = [&block](const std::string& text) {
        return std::find(block.begin(), block.end(), text) != block.end();
    };
    EXPECT_TRUE(has("TAVK_OVERLAY_KEPT=after"));
    EXPECT_TRUE(has("TAVK_OVERLAY_NEW=1"));
    EXPECT_FALSE(has("TAVK_OVERLAY_GONE=here"));
    EXPECT_FALSE(has("TAVK_OVERLAY_KEPT=before"));
    // The overlay changes only the returned block. The process still reads the old values, and NEW
    // reads as empty because it was never set in the process.
    EXPECT_EQ(ReadEnvironmentVariable("TAVK_OVERLAY_KEPT"), "before");
    EXPECT_EQ(ReadEnvironmentVariable("TAVK_OVERLAY_GONE"), "here");
    EXPECT_EQ(ReadEnvironmentVariable("TAVK_OVERLAY_NEW"), "");
}

}  // namespace
