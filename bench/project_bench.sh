#!/bin/sh
# tavkproject next to the engine reading the same compilation database itself with the same
# flags (with the engine's cache on both sides, then without it on either), and the cost of
# re-runs with the engine's cache: the googletest sources through the database CMake
# writes for them. Prints rows for bench/results.md. Not part of the test run.
#
#   bench/project_bench.sh [rounds]
#
# Each figure is the median of `rounds` runs (3 by default), tavkproject and the engine
# alternating, each first in every second round; a ratio is the median of the ratios of the
# runs made next to each other.
# Needs a Release build in build/release (cmake --preset release && cmake --build --preset
# release) and the googletest sources in /usr/src/googletest.
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-3}
top=$PWD
work=$top/build/bench/project
rm -rf "$work"
mkdir -p "$work"
cmake --install build/release --prefix "$work/install" >/dev/null
# A copy of the sources, so that one of them can be changed.
cp -R /usr/src/googletest "$work/src"
cmake -S "$work/src" -B "$work/build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
db=$work/build/compile_commands.json
export PATH="$work/install/bin:$PATH"

now() { date +%s.%N; }
# seconds COMMAND...: runs it with its output discarded and prints how long it took.
seconds() {
    start=$(now)
    "$@" >/dev/null 2>&1
    awk -v a="$(now)" -v b="$start" 'BEGIN { print a - b }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
report() { rm -rf "$work/report"; }
# project JOBS CACHE: tavkproject, with the engine's cache (yes) or without it (no).
project() {
    if [ "$2" = yes ]; then
        tavkproject -o "$work/report" -jobs "$1" "$db"
    else
        tavkproject -nocache -o "$work/report" -jobs "$1" "$db"
    fi
}
# engine JOBS CACHE: cppcheck reading the database itself with the kit's flags, with a cache
# folder as the kit's analysers have (yes), emptied by fresh(), or without one (no).
engine() {
    cache=""
    [ "$2" = yes ] && cache="--cppcheck-build-dir=$work/engine-cache"
    # shellcheck disable=SC2086 # $cache is one word or none
    cppcheck --project="$db" -q --enable=warning --max-configs=1 --suppress=toomanyconfigs \
        -j "$1" $cache --template='{file}:{line}:{column}:{id}:{severity}'
}
fresh() { rm -rf "$work/engine-cache"; mkdir "$work/engine-cache"; }

# row LABEL JOBS TARGET CACHE: a fresh tavkproject run against the engine run directly, both
# with the engine's cache (from empty) or both without it.
row() {
    : >"$work/a"; : >"$work/b"
    i=0
    while [ $i -lt "$rounds" ]; do
        report
        fresh
        # The side that runs first alternates, so that a machine growing busier or quieter
        # within a round weighs on both alike.
        if [ $((i % 2)) = 0 ]; then
            seconds project "$2" "$4" >>"$work/a"
            seconds engine "$2" "$4" >>"$work/b"
        else
            seconds engine "$2" "$4" >>"$work/b"
            seconds project "$2" "$4" >>"$work/a"
        fi
        i=$((i + 1))
    done
    a=$(median <"$work/a"); b=$(median <"$work/b")
    # The median of the rounds' ratios: a busy moment touches both runs of a round alike.
    ratio=$(paste "$work/a" "$work/b" | awk '{ print $1 / $2 }' | median)
    met=$(awk -v r="$ratio" -v t="$3" 'BEGIN { print (r <= t) }')
    printf '| %s | tavkproject %.2f s | cppcheck --project %.2f s | ratio %.3f | ratio <= %s | %s |\n' \
        "$1" "$a" "$b" "$ratio" "$3" "$([ "$met" = 1 ] && echo yes || echo NO)"
}

# rerun LABEL CHANGE: a first run, then the re-run after CHANGE, against the first.
rerun() {
    : >"$work/a"; : >"$work/b"
    i=0
    while [ $i -lt "$rounds" ]; do
        report
        seconds project 1 yes >>"$work/a"
        $2
        seconds project 1 yes >>"$work/b"
        i=$((i + 1))
    done
    a=$(median <"$work/a"); b=$(median <"$work/b")
    share=$(awk -v a="$a" -v b="$b" 'BEGIN { print 100 * b / a }')
    printf '| %s | re-run %.2f s | first run %.2f s | %.1f %% of the first |' "$1" "$b" "$a" "$share"
}
unchanged() { :; }
change_one() { echo "// changed" >>"$work/src/googletest/src/gtest_main.cc"; }

echo "| Benchmark | Measured | Reference | Result | Target | Met |"
echo "|---|---|---|---|---|---|"
row "P1. tavkproject over googletest's database, sequential, both with the engine's cache" 1 1.03 yes
row "P2. tavkproject -jobs 2 against the engine's -j 2, both with the engine's cache" 2 1.0 yes
row "P1n. The same as P1, tavkproject -nocache against the engine without a cache" 1 1.03 no
row "P2n. The same as P2, tavkproject -nocache against the engine without a cache" 2 1.0 no
rerun "P3. Unchanged re-run (engine's cache)" unchanged
met=$(awk -v s="$share" 'BEGIN { print (s <= 15) }')
echo " <= 15 % | $([ "$met" = 1 ] && echo yes || echo NO) |"
rerun "P4. Re-run with one source changed (gtest_main.cc)" change_one
echo " <= 15 % + its share | (see note) |"
