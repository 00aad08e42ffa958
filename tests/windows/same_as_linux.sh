#!/usr/bin/env bash
# quorvel.exe under Wine beside the Linux quorvel: run with the same
# arguments in a folder with a Chinese name, both write the same sys.ini
# bytes, print the same text and end with the same status; `show` and `diff`
# of what they wrote print the same text too.
#
#   same_as_linux.sh LINUX_QUORVEL WINDOWS_QUORVEL WINE_COMMAND...
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
shift 2
wine=("$@")
# Wine reads arguments and file names in the locale's encoding.
export LC_ALL=C.UTF-8

work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
folder="对讲机 配置"
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Runs one side in its own folder: run SIDE ARGS...; output in $work/SIDE.*
run() {
    local side=$1
    shift
    local status=0
    if [ "$side" = linux ]; then
        (cd "$work/linux" && "$linux" "$@") <"$work/input" >"$work/linux.out" 2>"$work/linux.err" || status=$?
    else
        (cd "$work/windows" && "${wine[@]}" "$windows" "$@") <"$work/input" >"$work/windows.out" \
            2>"$work/windows.err" || status=$?
    fi
    echo "$status" >"$work/$side.status"
}

# A side's standard output with its own name of the Chinese folder written
# as "<folder>/", so that paths the two systems print compare as text.
normalised() {
    local side=$1 prefix text
    if [ "$side" = linux ]; then
        prefix="$work/linux/$folder/"
    else
        prefix="Z:${work//\//\\}\\windows\\$folder\\"
    fi
    text=$(cat "$work/$side.out"; echo .)
    printf %s "${text//"$prefix"/<folder>/}"
}

# Runs both sides and compares status, standard error and standard output.
compare() {
    local what=$1
    shift
    run linux "$@"
    run windows "$@"
    cmp -s "$work/linux.status" "$work/windows.status" ||
        fail "$what: exit status $(cat "$work/linux.status") on Linux, $(cat "$work/windows.status") on Windows"
    cmp -s "$work/linux.err" "$work/windows.err" ||
        fail "$what: standard error differs: $(diff "$work/linux.err" "$work/windows.err" | head -5)"
    [ "$(normalised linux)" = "$(normalised windows)" ] ||
        fail "$what: standard output differs: $(diff <(normalised linux) <(normalised windows) | head -5)"
}

# make ARGS... into the Chinese folder on both sides, expecting STATUS,
# then the bytes and `show` of what each wrote.
compare_make() {
    local status=$1 what=$2
    shift 2
    [ -n "${keep_old:-}" ] || rm -f "$work/linux/$folder/sys.ini" "$work/windows/$folder/sys.ini"
    compare "make $what" make --output-dir "$folder" "$@"
    [ "$(cat "$work/linux.status")" = "$status" ] ||
        fail "make $what: exit status $(cat "$work/linux.status"), expected $status: $(head -3 "$work/linux.err")"
    local a="$work/linux/$folder/sys.ini" b="$work/windows/$folder/sys.ini"
    if [ "$(cat "$work/linux.status")" != 0 ]; then
        [ ! -e "$a" ] && [ ! -e "$b" ] || fail "make $what: refused, yet a sys.ini was written"
        return
    fi
    if ! cmp "$a" "$b"; then
        fail "make $what: sys.ini differs"
        return
    fi
    compare "show after make $what" show "$folder/sys.ini"
    compare "show --json after make $what" show --json "$folder/sys.ini"
    checked=$((checked + 1))
}

for side in linux windows; do
    mkdir -p "$work/$side/$folder"
    cat >"$work/$side/$folder/值.json" <<'JSON'
{"apn.name": "中国移动 网络", "apn.1.account": "账户一", "tts.text": "欢迎使用", "servers.custom.port": 8080}
JSON
done
: >"$work/input"
checked=0

compare_make 0 "with the factory values"
compare_make 0 "with Chinese text" --set apn.name=中国移动 --set tts.text=欢迎使用对讲机 \
    --set servers.custom.platform=例子.中国 --set menu.password=123456
compare_make 0 "of the other model" --model QT962x --set explosion_proof=防爆 --set servers.default=自定义
# Over that longer record of the other model: the old sys.ini is replaced whole.
keep_old=1 compare_make 0 "over an existing sys.ini" --set apn.name=替换
[ "$(stat -c %s "$work/windows/$folder/sys.ini")" -eq 826 ] || fail "make over an existing sys.ini: not replaced whole"
compare_make 0 "with a greeting" --set tts.greeting=你好世界 --set tts.encoding=UNICODE
compare_make 0 "with characters beyond the BMP" --set "apn.name=😀a𝄞" --set "tts.text=表情😀"
compare_make 0 "from a values file" --values "$folder/值.json"
cp "$work/linux/$folder/值.json" "$work/input"
compare_make 0 "from standard input" --values - --set servers.auto=1
: >"$work/input"
compare_make 1 "refused by the checks" --set psn.default=-1
compare_make 64 "with an unknown field" --set nosuch=1

# A record made from another record in the Chinese folder, and the two
# compared.
for side in linux windows; do
    (cd "$work/$side" && if [ $side = linux ]; then "$linux" make --output-dir "$folder" --model QT962x; else
        "${wine[@]}" "$windows" make --output-dir "$folder" --model QT962x; fi) >/dev/null
    mv "$work/$side/$folder/sys.ini" "$work/$side/$folder/旧记录.ini"
done
compare_make 0 "from a record" --from "$folder/旧记录.ini" --set apn.2.account=备用
compare "diff of two records" diff "$folder/旧记录.ini" "$folder/sys.ini"
compare "diff --json of two records" diff --json "$folder/旧记录.ini" "$folder/sys.ini"

echo "$checked records byte-identical, with the same text, on Linux and on Windows; $failures failures"
[ "$failures" -eq 0 ]
