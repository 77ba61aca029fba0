// One call returns what a run and the option library change to its start-up state: a piece
// of state it forgot would leak from one test into the next.

#include "support/process_state.h"

#include <gtest/gtest.h>

#include "driver/post_analysis.h"
#include "driver/settings.h"
#include "environment/ini_settings.h"
#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/catalogue_options.h"
#include "support/scratch_directory.h"

namespace {

// Changes each kind of state a run can change, resets, and then checks every piece against its
// start-up value.
TEST(ResetProcessState, ReturnsEveryPieceOfStateToItsStartUpValue) {
    ScratchDirectory scratch("process_state");
    const std::string first = scratch.WriteFile("first.ini", "[DirLocations]\nStartDir=a\n");
    const std::string second = scratch.WriteFile("second.ini", "[DirLocations]\nStartDir=b\n");

    g_sourceFile = "main.c";
    g_failMessage = "changed";
    g_viaFiles.push_back("a.via");
    g_fileList.push_back({"a.c", {}, {}});
    g_analyse = false;
    g_messages = true;
    g_shellExe = "post.exe";
    // Selecting a product sets g_currentProduct, which must be -1 after the reset.
    ASSERT_TRUE(FindProduct("ZAR"));
    // After this the INI reader holds StartDir=a. If the reset kept the reader, reading second.ini
    // below would still give a instead of b.
    GetIniSettings(first);
    g_toolName = "tool";
    g_argumentsOk = false;
    // 3 differs from the default of 10 checked below, so a missed reset shows.
    g_optMaxerrors.value = 3;
    g_optMaxerrors.given = true;
    g_optCalling.value = "x";
    g_optCalling.assigned = true;
    g_optI.values = {"inc"};
    g_optNomsg.values = {4};

    ResetProcessState();

    EXPECT_FALSE(g_sourceFile.has_value());
    EXPECT_EQ(g_failMessage, "FATAL ERROR: Cannot open file: ");
    EXPECT_TRUE(g_viaFiles.empty());
    EXPECT_TRUE(g_fileList.empty());
    EXPECT_TRUE(g_analyse);
    EXPECT_FALSE(g_messages);
    EXPECT_EQ(g_shellExe, "");
    EXPECT_EQ(g_currentProduct, -1);
    EXPECT_EQ(GetIniSettings(second).StartDir(), "b");  // the reader was dropped
    EXPECT_EQ(g_toolName, "");
    EXPECT_TRUE(g_argumentsOk);
    EXPECT_EQ(g_optMaxerrors.value, 10);
    EXPECT_FALSE(g_optMaxerrors.given);
    EXPECT_EQ(g_optCalling.value, "");
    EXPECT_FALSE(g_optCalling.assigned);
    EXPECT_TRUE(g_optI.values.empty());
    EXPECT_TRUE(g_optNomsg.values.empty());
    // This is a plain TEST, not a ProcessStateTest, so it resets again to leave no product, INI
    // reader or option values behind for later tests.
    ResetProcessState();
}

}  // namespace
