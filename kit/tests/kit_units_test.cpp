// The kit's readers and writers: the findings file, the run list file, the engine's report,
// the message numbers and the pages' escaping.
#include "gtest/gtest.h"
