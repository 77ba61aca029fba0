#pragma once

/// How many files the process may hold open at once. A via file of the option reader stays
/// open while the via files it names are read, so a long chain of them holds one open file
/// per link.

/// Raises the limit as far as the platform allows without special rights: POSIX raises the
/// soft limit of open descriptors to 8192, or to the hard limit when that is lower; Windows
/// lets the C runtime hold 2048 open FILE streams instead of 512. Call once at start-up; a
/// refusal changes nothing.
void RaiseOpenFileLimit();
