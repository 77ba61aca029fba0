// vudmir.exe <product> -via<run via file> [<via line>] <source>: the kit's annotated source.

#include "kit/vudmir.h"

int main(int argc, char** argv) {
    std::vector<std::string> written;
    return WriteAnnotatedSources("vudmir.exe", std::vector<std::string>(argv + 1, argv + argc),
                                 written);
}
