// kafnel.exe <product> -via <run via file> -list <run list file>: the kit's warning listing.

#include "kit/kafnel.h"

int main(int argc, char** argv) {
    std::vector<std::string> written;
    return WriteWarningListing("kafnel.exe", std::vector<std::string>(argv + 1, argv + argc),
                               false, written);
}
