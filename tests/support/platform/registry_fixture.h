#pragma once

#include <string>

/// Test support: registry contents that the tests choose, in both builds alike.

/// Makes the keys and values of `exportText` (registry export format, see RegistryFile) what
/// Tavk reads from the registry, after removing what an earlier call made: POSIX writes it
/// to folder/registry.reg and sets TAVK_REGISTRY in the process environment; Windows creates
/// the keys under HKEY_LOCAL_MACHINE (RegCreateKeyExA, RegSetValueExA), which children
/// running under the same wineserver see too. False when the text is no export file or the
/// file or a key could not be made.
bool InstallRegistryFixture(const std::string& exportText, const std::string& folder);

/// Removes what the last InstallRegistryFixture made. POSIX: unsets TAVK_REGISTRY. Windows:
/// deletes the keys it created, with everything below them, and gives the values it
/// replaced in keys that existed before their earlier texts again. Keys and values that were
/// there before are kept.
void RemoveRegistryFixture();
