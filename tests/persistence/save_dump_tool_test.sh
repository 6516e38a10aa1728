#!/usr/bin/env bash
# `korvel save dump` as it is run from a shell: every reference save prints exactly its JSON; a
# file that is not a save is refused at once with a message; a name that is not valid UTF-8 is
# printed as valid UTF-8 with a note on stderr; no control byte from a file reaches the terminal.
#   save_dump_tool_test.sh KORVEL SOURCE_DIR
set -u
korvel="$1"
fixtures="$2/tests/persistence/fixtures"
findings="$2/tests/persistence/fuzz-findings"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# run EXPECTED_STATUS FILE [--meta]: the tool's output in $tmp/out and $tmp/err.
run() {
  local expected="$1"
  shift
  timeout 20 "$korvel" save dump "$@" > "$tmp/out" 2> "$tmp/err"
  local status=$?
  [[ $status -eq $expected ]] || fail "save dump $* exited $status, not $expected: $(head -c 300 "$tmp/err")"
}

for save in "$fixtures"/*.gd "$fixtures"/*.data; do
  for meta in "" "--meta"; do
    expected="$save.json"
    [[ -n "$meta" ]] && expected="$save.meta.json"
    run 0 "$save" $meta
    # The reference text without its trailing newlines, then the one the tool prints.
    printf '%s\n' "$(cat "$expected")" | cmp -s - "$tmp/out" || fail "save dump $save $meta differs from $expected"
    [[ -s "$tmp/err" ]] && fail "save dump $save $meta wrote to stderr: $(head -c 300 "$tmp/err")"
  done
done

# expect_refusal FILE TEXT: exit status 1 and TEXT in the message.
expect_refusal() {
  run 1 "$1"
  grep -qF -- "$2" "$tmp/err" || fail "save dump $1: the message does not say \"$2\": $(head -c 300 "$tmp/err")"
}
expect_refusal /dev/zero "it is not a regular file"
mkfifo "$tmp/pipe"
expect_refusal "$tmp/pipe" "it is a pipe, not a file"
expect_refusal "$tmp" "it is a folder"
truncate -s 17M "$tmp/huge.gd"
expect_refusal "$tmp/huge.gd" "more than the 16777216 bytes"

for finding in "$findings"/dump-*utf8*; do
  run 0 "$finding"
  iconv -f UTF-8 -t UTF-8 "$tmp/out" > /dev/null 2>&1 || fail "save dump $finding printed text that is not UTF-8"
  grep -q "not valid UTF-8" "$tmp/err" || fail "save dump $finding did not say the name was shown with U+FFFD"
done

# A class name with an escape sequence, a bell and a raw byte in it.
# Replaced by as many bytes, so the stream stays well formed.
perl -0777 -pe 's/Korvel\.PlayerData/Korvel\x1b[2J\x07\xffDataX/' "$fixtures/playerdata-full.gd" > "$tmp/evil.gd"
run 1 "$tmp/evil.gd"
LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$tmp/err" && fail "save dump echoed control bytes from the file"
grep -qF 'Korvel\x1B[2J\x07\xFFDataX' "$tmp/err" || fail "save dump did not show the class name escaped: $(head -c 300 "$tmp/err")"

[[ $failures -eq 0 ]] && echo "save dump: all checks passed"
exit $((failures > 0))
