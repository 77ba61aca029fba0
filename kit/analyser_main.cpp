// The kit's analyser, installed under the product's name (ZAR or ZODED) in an
// installation's bin folder: analyses the sources its command line names with the engine.

#include "environment/paths.h"
#include "kit/analyser.h"
#include "kit/exit_status.h"
#include "kit/kit_configuration.h"

int main(int argc, char** argv) {
    std::string program = FileNamePart(argc > 0 ? argv[0] : "ZAR");
    if (program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0) {
        program.erase(program.size() - 4);
    }
    if (!SelectKitProduct(program, program)) return kStatusBadOptions;
    return RunAnalyser(program, std::vector<std::string>(argv + 1, argv + argc));
}
