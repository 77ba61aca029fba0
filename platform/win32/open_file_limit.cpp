#include "platform/open_file_limit.h"

#include <cstdio>

/// The most open FILE streams the Microsoft C runtime accepts.
constexpr int kMostOpenStreams = 2048;

void RaiseOpenFileLimit() { _setmaxstdio(kMostOpenStreams); }
