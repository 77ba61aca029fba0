/*
 * Writes the export text to registry.reg and points TAVK_REGISTRY at it; removal empties that
 * variable and forgets the loaded registry file.
 */
#include "support/platform/registry_fixture.h"

#include <fstream>

#include "platform/environment_variables.h"
#include "platform/registry.h"
#include "platform/registry_file.h"

bool InstallRegistryFixture(const std::string& exportText, const std::string& folder) {
    RemoveRegistryFixture();
    // Text without any keys is refused, after the earlier fixture has already been removed.
    if (RegistryFile::Parse(exportText).Keys().empty()) return false;
    std::string path = folder + "/registry.reg";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!(out << exportText) || !out.flush()) return false;
    return SetEnvironmentText("TAVK_REGISTRY=" + path);
}

void RemoveRegistryFixture() {
    SetEnvironmentText("TAVK_REGISTRY=");
    ForgetRegistryFile();
}
