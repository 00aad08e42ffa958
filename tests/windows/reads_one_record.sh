#!/usr/bin/env bash
# quorvel.exe under Wine reads no byte of a record file beyond the record:
# `show` of a 1 MiB file whose first bytes are a model-1 record, traced at
# the system calls that Wine's file reads become.
#
#   reads_one_record.sh WINDOWS_QUORVEL WINE_COMMAND...
set -euo pipefail
windows=$(realpath "$1")
shift
wine=("$@")
export LC_ALL=C.UTF-8
record_length=865
if ! command -v strace >/dev/null; then
    echo "SKIPPED: strace is not installed, so the reads cannot be traced"
    exit 77
fi

work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
cd "$work"
"${wine[@]}" "$windows" make --output-dir . --model QT962x >/dev/null
[ "$(stat -c %s sys.ini)" -eq "$record_length" ]
head -c $((1 << 20)) /dev/zero >>sys.ini
mv sys.ini "长记录.ini"

# One trace file per thread, so that no call is split across lines.
strace -ff -qq -y -e trace=read,pread64,readv,preadv,preadv2 -o trace \
    "${wine[@]}" "$windows" show "长记录.ini" >shown.txt
grep -q '^model  *QT962x' shown.txt

# The calls on that file: read() moves on from the start, pread64() names
# its offset. The farthest byte any of them reached:
cat trace.* | grep -a "([0-9]*<${work//./\\.}/[^>]*\.ini>, " >calls.txt || true
farthest=$(
    sed -n 's/^read(.*) = \([0-9]*\)$/read 0 \1/p; s/^pread64(.*, [0-9]*, \([0-9]*\)) = \([0-9]*\)$/pread \1 \2/p' calls.txt |
        awk '$1 == "read" { position += $3 } $1 == "pread" && $2 + $3 > far { far = $2 + $3 }
             END { if (position > far) far = position; print far + 0 }')
echo "$(wc -l <calls.txt) reads of the file; farthest byte read: $farthest of $((record_length + (1 << 20))); the record has $record_length"
[ "$farthest" -eq "$record_length" ]
