#!/usr/bin/env bash
# Runs README's "forty radios" example exactly as written, with the quorvel
# under test first on PATH, under sh and under bash:
#   - a table whose third row is refused ends with status 1, the first two
#     radios have their record, the third leaves no folder, the fourth is not made;
#   - a table with Windows line ends and no line end after its last row makes
#     every radio, each with its own PSN.
# usage: readme_batch.sh QUORVEL README.md
set -euo pipefail
quorvel=$(realpath "$1")
readme=$(realpath "$2")

# The first sh block after the heading of the example.
example=$(awk '/^### Forty radios from a table/ { found = 1 }
               found && /^```sh$/ { inside = 1; next }
               inside && /^```$/ { exit }
               inside { print }' "$readme")
[ -n "$example" ] || { echo "README has no example under 'Forty radios from a table'"; exit 1; }

bin=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$bin" "$work"' EXIT
ln -s "$quorvel" "$bin/quorvel"
failures=0
fail() { echo "FAIL ($shell, $table): $*"; failures=$((failures + 1)); }

# run SHELL TABLE_CONTENT: runs the example in a fresh folder; sets $status.
run() {
    rm -rf "${work:?}"/*
    printf '%b' "$2" > "$work/radios.csv"
    set +e
    (cd "$work" && PATH="$bin:$PATH" "$1" -c "$example") > "$work/output" 2>&1
    status=$?
    set -e
}

psn_of() { "$quorvel" show "$1" --json 2>/dev/null | sed -n 's/.*"psn.default": *"\{0,1\}\([0-9]*\)"\{0,1\}.*/\1/p'; }

for shell in sh bash; do
    table="third row refused"
    run "$shell" 'serial,psn\nA1,1001\nA2,1002\nA3,0\nA4,1004\n'
    [ "$status" = 1 ] || fail "status $status, expected 1"
    grep -q '默认PSN值非法 x>0' "$work/output" || fail "no refusal message in: $(cat "$work/output")"
    [ "$(psn_of "$work/radios/A1/sys.ini")" = 1001 ] || fail "A1 not made with PSN 1001"
    [ "$(psn_of "$work/radios/A2/sys.ini")" = 1002 ] || fail "A2 not made with PSN 1002"
    [ ! -e "$work/radios/A3" ] || fail "the refused row left radios/A3"
    [ ! -e "$work/radios/A4" ] || fail "the row after the refused one was made"

    table="Windows line ends, no final line end"
    run "$shell" 'serial,psn\r\nB1,2001\r\nB2,2002\r\nB3,2003'
    [ "$status" = 0 ] || fail "status $status, expected 0: $(cat "$work/output")"
    for n in 1 2 3; do
        [ "$(psn_of "$work/radios/B$n/sys.ini")" = "200$n" ] || fail "B$n not made with PSN 200$n"
    done
done
[ "$failures" = 0 ] && echo "README example: all cases passed"
exit "$((failures > 0))"
