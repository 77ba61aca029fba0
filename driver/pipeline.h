#pragma once

/// The whole run of Tavk, from the command line to the exit status.
int RunTavk(int argc, char** argv);
