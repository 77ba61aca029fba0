#!/bin/sh
# Formats every man page in the given folder and fails on any warning of man or groff.
set -eu
status=0
for page in "$1"/*.1; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null || echo "man failed")
    if [ -n "$warnings" ]; then
        echo "$page:"; echo "$warnings"; status=1
    fi
    grep -q '^\.SH NAME' "$page" || { echo "$page: no NAME section"; status=1; }
done
[ $status -eq 0 ] && echo "man pages format cleanly"
exit $status
