#pragma once

#include <string>

/// Where tavkproject finds the programs it runs: Tavk beside itself, and the kit's
/// installation of each product.

/// The folder of the running tavkproject, or the empty text when the system cannot tell.
std::string OwnFolder();

/// The kit's installation of `product` (ZAR or ZODED): the folder its installation variable
/// (YVCPATH, YVCPPPATH) names when set, else <own folder>/<bin-to-kit>/<product>, where
/// `kitFromBin` is the installed kit root relative to the installed programs' folder. The
/// empty text, with `problem`, when that folder has no bin/kafnel.exe.
std::string KitInstallation(const std::string& product, const std::string& kitFromBin,
                            std::string& problem);

/// The installation variable of `product`: "YVCPATH" for ZAR, "YVCPPPATH" for ZODED.
std::string InstallationVariable(const std::string& product);
