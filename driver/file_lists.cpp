#include "driver/file_lists.h"

// Placeholder readers until the args and list file readers are written.
bool ReadArgsFile(const char*) { return true; }
bool ReadListFile(const char*) { return true; }
