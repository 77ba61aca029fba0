// kitshow <file>: the browser and editor that a kit installation's INI names; Tavk's
// display step starts it with the output file to show.

#include <iostream>

#include "kit/kit_tools.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kitshow <file>\n" << std::flush;
        return kStatusBadOptions;
    }
    return ShowFile("kitshow", argv[1]) ? kStatusDone : kStatusBadSource;
}
