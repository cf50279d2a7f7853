#!/usr/bin/env bash
# The real timer on Wayland: a headless weston, the program started as GNOME's and KDE's
# Wayland sessions start it (WAYLAND_DISPLAY set, no DISPLAY, no QT_QPA_PLATFORM), a
# two-second countdown with /start. What the program asks of the compositor is read from
# its own protocol log (WAYLAND_DEBUG=client): the window and its app id, the titles as
# they count down, the alert's window; screenshots of the desktop are kept beside it.
#
#   tests/e2e/wayland.sh BUILD_DIR     (BUILD_DIR holds app/kettora)
#
# Screenshots, program output and the compositor's log go to BUILD_DIR/e2e-wayland.
#
# CTest runs it as the test "e2e_wayland" (label e2e). Exits 77, CTest's skip status, when
# weston is missing.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/common.sh
. "$here/common.sh"
build_dir_of wayland.sh "$@"
kettora=$build/app/kettora
entry=$here/../../resources/desktop/com.example.Kettora.desktop
idle_caption_of

needs "Wayland end-to-end test" "weston" weston weston-screenshooter cmp
built "Wayland end-to-end test" kettora "$kettora"

fresh_folders e2e-wayland kettora-wayland
mkdir "$work/shots"

cleanup() {
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=kettora-e2e
log=$art/kettora.log

# Requests of the program's toplevels, one a line: "ID REQUEST ARGUMENTS".
requests() {
    sed -n 's/.* -> xdg_toplevel@\([0-9]*\)\.\(set_title\|set_app_id\|set_minimized\)(\(.*\))$/\1 \2 \3/p' "$log"
}

has_request() { requests | grep -Fqx "$1"; }

# shot NAME: the whole desktop as the compositor shows it, into $art/NAME.png.
shot() {
    local f
    rm -f "$work/shots"/*.png
    (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
    f=$(ls "$work/shots"/*.png 2>/dev/null | head -n 1)
    [ -n "$f" ] && mv "$f" "$art/$1.png"
}

differs() { ! cmp -s "$art/$1.png" "$art/$2.png" || { echo "$2.png shows nothing new"; return 1; }; }

# The title sequence of one toplevel, joined by "|".
titles_of() { requests | sed -n "s/^$1 set_title \"\\(.*\\)\"$/\\1/p" | paste -sd '|'; }

counts_down() {
    local got
    got=$(titles_of "$1")
    grep -Eqx "${idle//./\\.}"'\|(Kettora \[00:02\]\|)?Kettora \[00:01\]\|Kettora \[00:00\]' <<<"$got" ||
        { echo "titles: $got"; return 1; }
}

# The first toplevel, other than the one given, that took the idle title: the main window
# first, then the alert.
idle_window() {
    requests | awk -v other="${1:-}" -v title="set_title \"$idle\"" '$1 != other && $0 == $1 " " title { print $1; exit }' |
        grep .
}

gong_loaded() { grep -q kettora_gong "/proc/$1/maps" 2>/dev/null; }

echo "Wayland end-to-end test of $kettora"
weston --backend=headless-backend.so --use-pixman --debug --no-config --idle-time=0 \
    --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" >"$art/weston.log" 2>&1 &
started[$!]=1
if ! wait_for 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || ! wait_for 10 shot desktop; then
    fail "headless weston starts" "see $art/weston.log"
    echo "$passed passed, $failed failed"
    exit 1
fi
echo "      socket $WAYLAND_DISPLAY, artefacts in $art"

mkdir -p "$work/config"
env -u DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES -u LANG -u SESSION_MANAGER \
    LC_ALL=C.UTF-8 QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 \
    NO_AT_BRIDGE=1 XDG_CONFIG_HOME="$work/config" WAYLAND_DEBUG=client \
    "$kettora" 0:02 /start >"$log" 2>&1 &
pid=$!
started[$pid]=1

app_id=$(basename "$entry" .desktop)
if expect "\"kettora 0:02 /start\" opens its window titled \"$idle\"" \
    wait_for 30 idle_window; then
    main=$(idle_window)
    expect "its app id is the desktop entry's id, $app_id" \
        has_request "$main set_app_id \"$app_id\""
    wait_for 10 has_request "$main set_title \"Kettora [00:01]\""
    shot counting
    expect "the window shows on the desktop while it counts" differs desktop counting
    expect "it asks to be minimised" has_request "$main set_minimized "
    if expect "the alert's window opens, titled \"$idle\"" \
        wait_for 15 idle_window "$main"; then
        expect "the title counts \"Kettora [00:02]\", \"Kettora [00:01]\" down to [00:00]" \
            counts_down "$main"
        sleep 0.5 # the alert's first frame
        shot alert
        expect "the alert shows on the desktop" differs counting alert
        expect "the alert has the same app id" \
            has_request "$(idle_window "$main") set_app_id \"$app_id\""
        expect "the alert reaches for the gong (its module is loaded)" gong_loaded "$pid"
        expect "the program waits for the alert to be closed" kill -0 "$pid"
    fi
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
unset "started[$pid]"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
