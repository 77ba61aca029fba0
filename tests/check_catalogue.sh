#!/bin/sh
# Fails when options/catalogue.cpp or options/catalogue_options.h is not what
# scripts/generate_catalogue.py writes from its table: the files were edited by hand, or the
# table was changed without running the script.
set -eu
top=$1
written=$2
mkdir -p "$written"
python3 "$top/scripts/generate_catalogue.py" "$written"
status=0
for f in catalogue.cpp catalogue_options.h; do
    diff -u "$top/options/$f" "$written/$f" || { echo "options/$f differs from what scripts/generate_catalogue.py writes"; status=1; }
done
[ $status -eq 0 ] && echo "the option catalogue is what its script writes"
exit $status
