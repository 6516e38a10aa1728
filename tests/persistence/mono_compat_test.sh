#!/usr/bin/env bash
# Our save files and .NET's BinaryFormatter (Mono), both ways: Mono reads the file we write for
# the full player record (every field) and writes it again byte for byte, we read Mono's, and the
# two files are the same. These are bench/save-vs-mono's checks, run with a few saves and loads
# whose times are printed but not judged. Skipped where Mono is not installed: nothing else needs it.
#   mono_compat_test.sh SOURCE_DIR BUILD_DIR
set -u
if ! command -v mono > /dev/null || ! command -v mcs > /dev/null; then
  echo "skipped: Mono is not installed (apt-get install mono-mcs mono-runtime)"
  exit 77
fi
"$1/bench/save-vs-mono" --runs 20 --rounds 1 "$2"
