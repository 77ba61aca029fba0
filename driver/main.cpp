/*
 * Raises the open file limit, then runs Tavk and returns its status.
 */
#include "driver/pipeline.h"
#include "platform/open_file_limit.h"

int main(int argc, char** argv) {
    RaiseOpenFileLimit();
    return RunTavk(argc, argv);
}
