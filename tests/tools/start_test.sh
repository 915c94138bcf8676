#!/usr/bin/env bash
# tools/start on a copy of the checkout with stand-ins for the installer,
# CMake and the program: it builds only the program and its catalogue, sets
# up the example once, and keeps what was saved in its folders since.
set -euo pipefail
source_root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

root="$work/q"
mkdir -p "$root/tools" "$root/build/bin" "$root/examples" "$work/stubs"
cp "$source_root/tools/start" "$root/tools/start"
cp -r "$source_root/examples/baron" "$root/examples/baron"
printf '#!/bin/sh\nexit 0\n' > "$root/tools/install-deps"
# CMake records each call; the program records its arguments.
printf '#!/bin/sh\necho "$*" >> "%s/cmake.log"\n' "$work" > "$work/stubs/cmake"
printf '#!/bin/sh\necho "$*" >> "%s/program.log"\n' "$work" > "$root/build/bin/QAVO2000"
chmod +x "$root/tools/start" "$root/tools/install-deps" "$work/stubs/cmake" "$root/build/bin/QAVO2000"

fail() { echo "FAILED: $*" >&2; exit 1; }
start() { PATH="$work/stubs:$PATH" "$root/tools/start" "$@"; }

start
copy="$root/build/examples/baron"
[ -f "$copy/BAR.NET" ] || fail "the example was not copied"
[ -d "$copy/results" ] || fail "no results folder"
for f in "$source_root"/examples/baron/*.*; do
  [ -f "$copy/$(basename "$f")" ] || fail "$(basename "$f") was not copied"
done
data_line="$(sed -n 2p "$copy/BAR.NET")"
[ "$data_line" = "$(printf '%-87s' "$copy/")" ] || fail "data folder line: '$data_line'"
[ "$(tail -n 1 "$work/program.log")" = "$copy/BAR.NET" ] || fail "the program was not started on the copy"

# Only the program and its catalogue are built.
builds="$(grep -- '--build' "$work/cmake.log")"
[ "$builds" = "--build build --target QAVO2000 Tarlex" ] || fail "built: '$builds'"

# What the user saved and changed in the copy survives the next start.
echo "saved flows" > "$copy/results/BARRT1.ANS"
echo "changed module" > "$copy/BARRU1.DAT"
echo "changed network" >> "$copy/BAR.NET"
network="$(cat "$copy/BAR.NET")"
rm "$copy/BARCR1.DAT"
start
[ "$(cat "$copy/results/BARRT1.ANS")" = "saved flows" ] || fail "the saved results were lost"
[ "$(cat "$copy/BARRU1.DAT")" = "changed module" ] || fail "a changed module file was replaced"
[ "$(cat "$copy/BAR.NET")" = "$network" ] || fail "the network file was replaced"
cmp -s "$copy/BARCR1.DAT" "$source_root/examples/baron/BARCR1.DAT" || fail "a missing file was not copied again"

# A network named on the command line is started as given.
start /some/where/X.NET
[ "$(tail -n 1 "$work/program.log")" = "/some/where/X.NET" ] || fail "the named network was not handed on"
echo "tools/start: passed"
