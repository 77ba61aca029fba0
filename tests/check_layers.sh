#!/bin/sh
# Fails when a file of the program reaches past its layer: platform/ includes only platform/;
# environment/ and options/ include each other and the platform headers; driver/ includes
# those and its own; kit/ (the open analyser kit) includes its own, environment/, options/ and
# the platform headers; project/ (tavkproject) includes those and kit/. Only platform/ names
# OS headers or asks which OS it is built for.
#
# Files and folders: the portable program (driver/, environment/, options/, tools/) reaches
# them only through platform/files.h and its kin, so <filesystem> and <fstream> are refused
# there (and in platform/, whose POSIX and Windows files call the systems themselves). The
# kit (kit/) and tavkproject (project/) are built on POSIX only and keep their file I/O in
# standard C++: they may use <filesystem> and <fstream> (with <cstdio> for std::remove)
# beside the platform headers, and the kit's whole-file reads and writes stay in
# kit/kit_files.h, over the platform's shared-folder files.
set -eu
cd "$1"
status=0

check() {  # check FOLDER ALLOWED-PATTERN: every quoted include of FOLDER matches the pattern
    bad=$(grep -Hn '^#include "' "$1"/*.h "$1"/*.cpp 2>/dev/null | grep -Ev "#include \"($2)\"" || true)
    if [ -n "$bad" ]; then
        echo "$1 reaches past its layer:"; echo "$bad"; status=1
    fi
}

check platform 'platform/[a-z_]+\.h|platform/(posix|win32)/[a-z_]+\.h'
check platform/posix 'platform/[a-z_]+\.h|platform/posix/[a-z_]+\.h'
check platform/win32 'platform/[a-z_]+\.h|platform/win32/[a-z_]+\.h'
check environment '(environment|options)/[a-z_]+\.h|platform/[a-z_]+\.h'
check options '(environment|options)/[a-z_]+\.h|platform/[a-z_]+\.h'
check driver '(driver|environment|options)/[a-z_]+\.h|platform/[a-z_]+\.h'
check kit '(kit|environment|options)/[a-z_]+\.h|platform/[a-z_]+\.h'
check project '(project|kit|environment|options)/[a-z_]+\.h|platform/[a-z_]+\.h'

os=$(grep -Hn -E '^#include <(windows|unistd|fcntl|spawn|poll|signal)\.h>|^#include <sys/|_WIN32' \
    driver/* environment/* options/* kit/*.h kit/*.cpp project/*.h project/*.cpp || true)
if [ -n "$os" ]; then
    echo "OS code outside platform/:"; echo "$os"; status=1
fi

stdfiles=$(grep -Hn -E '^#include <(filesystem|fstream)>' \
    driver/* environment/* options/* tools/* platform/*.h platform/*.cpp platform/posix/* \
    platform/win32/* || true)
if [ -n "$stdfiles" ]; then
    echo "<filesystem> or <fstream> outside kit/ and project/ (use the platform's files):"
    echo "$stdfiles"; status=1
fi

[ $status -eq 0 ] && echo "every layer includes only what it may"
exit $status
