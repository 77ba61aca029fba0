#pragma once

/// Whether Tavk writes to a person: a terminal or console, or a file, pipe or device.

/// True when standard error is a terminal (POSIX) or a console (Windows).
bool StandardErrorIsTerminal();
