#include "driver/pipeline.h"

// Placeholder run until the pipeline is written.
int RunTavk(int, char**) { return 0; }
