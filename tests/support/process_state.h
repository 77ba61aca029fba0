#pragma once

#include <gtest/gtest.h>

/// The process-wide state that Tavk's run and the option library change, returned to what it
/// is when the process starts, for tests that run many parses and runs in one process.

/// Returns to its start-up state everything that a run or the option library changes in the
/// process: every driver setting and the lists of via files and file entries (as they are
/// before main), the version banner (not yet written), the post-analysis settings (empty),
/// the selected product (none: g_currentProduct is -1), the environment record and the INI
/// reader (dropped; the next GetEnvironment builds them anew), the argument reader (no words,
/// no open file, no tool name) and every option object of the catalogue (its default, not
/// given, no value assigned). Environment variables, files and the registry are left alone.
void ResetProcessState();

/// The base fixture of tests that change process state: ResetProcessState before and after
/// each test. A fixture that needs more calls this SetUp and TearDown from its own.
class ProcessStateTest : public testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
};
