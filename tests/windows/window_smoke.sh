#!/usr/bin/env bash
# The real Quorvel.exe under Wine's own window system on a virtual X display,
# used with the mouse and the keyboard: it starts and shows its window;
# "导出" writes an 826-byte sys.ini beside the program with the bytes the
# command line makes for the factory form; "导入" (its file chooser answered
# through QUORVEL_TEST_IMPORT_FILE, as no test can drive Wine's own file
# dialog) loads a QT962x record, which "导出" then writes back byte for byte;
# "退出" ends the program.
#
#   window_smoke.sh [--in-place] [--exports-to DIR] [--own-prefix] [--version V] QUORVEL_EXE QUORVEL WINE_COMMAND...
#
# QUORVEL is the command line that makes the expected records: the Linux
# one, or quorvel.exe (run under WINE_COMMAND). Without --in-place the
# program is first copied into a folder named "对讲机 配置" (its DLLs come
# from WINE_COMMAND's search path); with it, it runs where it is, as in an
# unpacked zip or an installed copy. --exports-to names the folder sys.ini
# is expected in (an installed copy's); the default is beside the program.
# --version V also checks that --version (answering "Quorvel V") and --help
# reach the one who started the program, in a console and in a message box.
# --own-prefix runs the program in a Wine prefix of its own instead of the
# one WINE_COMMAND names: Wine's services, once started in a prefix without a
# display (as scripts/windows.sh starts them), give its programs no window.
# QUORVEL_SMOKE_SHOTS=DIR keeps a screenshot of each step.
set -euo pipefail
in_place=0
exports_to=
own_prefix=0
version=
while true; do
    case $1 in
        --in-place) in_place=1; shift ;;
        --exports-to) exports_to=$2; shift 2 ;;
        --own-prefix) own_prefix=1; shift ;;
        --version) version=$2; shift 2 ;;
        *) break ;;
    esac
done
program=$(realpath "$1")
quorvel=$(realpath "$2")
shift 2
wine=("$@")
export LC_ALL=C.UTF-8
# Wine hands QT_* settings on from WINEQT_*; the offscreen tests' ones must
# not reach this program, which uses Wine's window system.
unset WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR QT_QPA_PLATFORM

work=$(cd "$(mktemp -d)" && pwd -P)
if [ "$own_prefix" = 1 ]; then
    wine=("${wine[@]/#WINEPREFIX=*/WINEPREFIX=$work/prefix}")
fi
xvfb_pid=
program_pid=
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ "$own_prefix" = 0 ] || WINEPREFIX="$work/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    shot failed
    exit 1
}
shot() {
    [ -n "${QUORVEL_SMOKE_SHOTS:-}" ] || return 0
    mkdir -p "$QUORVEL_SMOKE_SHOTS"
    import -window root "$QUORVEL_SMOKE_SHOTS/$1.png" 2>/dev/null || true
}

if [ "$in_place" = 1 ]; then
    folder=$(dirname "$program")
else
    folder="$work/对讲机 配置"
    mkdir -p "$folder"
    cp "$program" "$folder/"
fi
exe="$folder/$(basename "$program")"
exported=${exports_to:-$folder}/sys.ini
rm -f "$exported"

# A display of its own, the size of a small laptop's screen, set before any
# Windows program starts: Wine's services keep the display they started with.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The expected records: the factory form, and a QT962x record with settings
# of its own.
make_record() {
    local out=$1
    shift
    mkdir -p "$out"
    if [[ "$quorvel" == *.exe ]]; then
        "${wine[@]}" "$quorvel" make "$@" --output-dir "$out" >/dev/null
    else
        "$quorvel" make "$@" --output-dir "$out" >/dev/null
    fi
}
make_record "$work/factory"
make_record "$work/qt962x" --model QT962x --set apn.name=smoke-apn --set lcd.default=30 \
    --set servers.hangzhou.platform=10.1.2.3
[ "$(stat -c %s "$work/factory/sys.ini")" = 826 ] || fail "the factory record is not 826 bytes"


# Waits up to 60 s for a visible window whose title matches $1; prints its id.
window() {
    local id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# Waits up to 60 s until no visible window's title matches $1.
gone() {
    for _ in $(seq 600); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

import_file=$("${wine[@]}" winepath -w "$work/qt962x/sys.ini" 2>/dev/null)
(cd "$folder" && QUORVEL_TEST_IMPORT_FILE="$import_file" exec "${wine[@]}" "$exe" >"$work/program.log" 2>&1) &
program_pid=$!
main=$(window '^Quorvel\(') || fail "no window appeared"
sleep 2  # until it is drawn
shot started
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y main_width=$WIDTH main_height=$HEIGHT

# Clicks one of the buttons in the window's bottom row, found by its place
# from the window's bottom right corner.
click() {
    local from_right
    case $1 in
        导入) from_right=$BUTTON_IMPORT ;;
        导出) from_right=$BUTTON_EXPORT ;;
        退出) from_right=$BUTTON_EXIT ;;
    esac
    xdotool mousemove $((main_x + main_width - from_right)) $((main_y + main_height - BUTTON_FROM_BOTTOM)) click 1
}
# Answers the message box the last click opened with Enter (its only
# button, 确定) and returns its title's window once it is gone.
confirm() {
    local box
    box=$(window '^Quorvel$') || fail "no message box after $1"
    shot "$1"
    xdotool mousemove --window "$box" 10 10 click 1
    xdotool key --clearmodifiers Return
    gone '^Quorvel$' || fail "the message box after $1 stayed open"
}
# Where the buttons' centres were seen on the virtual display, in pixels
# from the window's bottom right corner (a missed click fails the test);
# 导出到... stands between 导出 and 退出.
BUTTON_FROM_BOTTOM=21
BUTTON_EXIT=47
BUTTON_EXPORT=209
BUTTON_IMPORT=290

click 导出
confirm export
[ -f "$exported" ] || fail "导出 wrote no $exported"
cmp "$work/factory/sys.ini" "$exported" || fail "导出 wrote other bytes than quorvel make"

click 导入
sleep 1
shot imported
click 导出
confirm "export of the imported record"
cmp "$work/qt962x/sys.ini" "$exported" || fail "the imported QT962x record was not written back as it was"

click 退出
for _ in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$program_pid" 2>/dev/null; then fail "退出 did not end the program"; fi
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" = 0 ] || fail "the program ended with status $status"
# --version and --help reach whoever started the program: started from a
# console (a terminal here), the text is written there, Chinese included;
# started with neither a console nor an output (as from Explorer or a
# shortcut), a message box shows it and 确定 ends the program.
if [ -n "$version" ]; then
    in_console() {
        (cd "$folder" && SHELL=/bin/bash script -qec "$(printf '%q ' "${wine[@]}" "$exe" "$@")" /dev/null </dev/null) |
            tr -d '\r' | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g'
    }
    in_console --version | grep -qx "Quorvel $version" || fail "--version wrote no \"Quorvel $version\" into the console"
    in_console --help | grep -q '^导出 writes sys.ini' || fail "--help wrote no Chinese into the console"
    (cd "$folder" && exec "${wine[@]}" start /wait /unix "$exe" --version </dev/null >"$work/version.out" 2>&1) &
    program_pid=$!
    box=$(window '^Quorvel$') || fail "--version without a console showed no message box"
    shot version
    xdotool mousemove --window "$box" 10 10 click 1
    xdotool key --clearmodifiers Return
    gone '^Quorvel$' || fail "the message box of --version stayed open"
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" = 0 ] || fail "--version without a console ended with status $status"
    [ ! -s "$work/version.out" ] || fail "--version without a console also wrote: $(cat "$work/version.out")"
fi

echo "Quorvel.exe under Wine: started, exported $(stat -c %s "$exported") bytes into $(dirname "$exported") after importing, ended by 退出${version:+; --version and --help in a console and a message box}"
