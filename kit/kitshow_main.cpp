// kitshow <file>: the browser and editor that a kit installation's INI names; Tavk's
// display step starts it with the output file to show.

#include "kit/kitshow.h"

int main(int argc, char** argv) {
    return RunKitshow(std::vector<std::string>(argv + 1, argv + argc));
}
