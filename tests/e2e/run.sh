#!/usr/bin/env bash
# End-to-end runs of the real timer, driven the way a person would: a private X server with
# a window manager, keys and clicks through xdotool, the time read back off the segment
# display in screenshots, the preset checked in its settings file, and what a screen reader
# sees read through the accessibility bus.
#
#   tests/e2e/run.sh BUILD_DIR     (BUILD_DIR holds app/kettora and tools/orvex-render)
#
# KETTORA_E2E_SCENARIOS, a list of the scenarios' function names, runs those alone.
#
# CTest runs it as the test "e2e" (label e2e). Exits 77, CTest's skip status, when a tool it
# needs is missing.
#
# Screenshots, program output and window logs are kept in BUILD_DIR/e2e-artefacts.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/common.sh
. "$here/common.sh"
build_dir_of run.sh "$@"

needs "End-to-end tests" "xvfb openbox xdotool python3" Xvfb openbox xdotool python3
kettora=$build/app/kettora
orvex=$build/tools/orvex-render
built "End-to-end tests" "kettora and orvex-render" "$kettora" "$orvex"

idle_caption_of

fresh_folders e2e-artefacts kettora-e2e
immutable=() # folders made immutable, made mutable again at the end

cleanup() {
    stop_started
    local p
    for p in "${immutable[@]}"; do chattr -i "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The interpreter itself, not a version manager's launcher in front of it: it starts many
# times a second here.
py=$(python3 -c 'import sys; print(sys.executable)')
x11() { "$py" "$here/x11.py" "$@"; }

# ---------------------------------------------------------------------------------------
# The X server and the window manager

# start_x NAME: an X server of its own with the window manager; sets $xdisplay to its
# display and $xserver to the server's process. Logs go to $art/NAME-*.log.
start_x() {
    local fdfile=$work/$1.display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$fdfile" >"$art/$1-xvfb.log" 2>&1 &
    xserver=$!
    started[$xserver]=1
    for _ in $(seq 200); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    if [ ! -s "$fdfile" ]; then
        echo "Xvfb did not start (see $art/$1-xvfb.log)" >&2
        return 1
    fi
    xdisplay=:$(head -n 1 "$fdfile")
    # The window manager with its own defaults, whatever the user has configured.
    mkdir -p "$work/$1-wm-config"
    DISPLAY=$xdisplay XDG_CONFIG_HOME=$work/$1-wm-config openbox --sm-disable \
        >"$art/$1-openbox.log" 2>&1 &
    started[$!]=1
    DISPLAY=$xdisplay x11 wait-wm --timeout 30
}

start_display() {
    start_x main || return
    DISPLAY=$xdisplay
    export DISPLAY
}

# ---------------------------------------------------------------------------------------
# The program

# launch_two NAME_A NAME_B CONFIG: starts two timers on one settings folder and places their
# windows side by side; sets the caller's $pa and $pb to the processes, $a and $b to the
# windows. Fails when either window does not appear.
launch_two() {
    launch "$1" "$3"
    pa=$pid
    launch "$2" "$3"
    pb=$pid
    a=$(x11 wait --pid "$pa" --title "$idle" --timeout 30) &&
        b=$(x11 wait --pid "$pb" --title "$idle" --timeout 30) &&
        xdotool windowmove "$a" 40 60 windowmove "$b" 520 60
}

# launch NAME CONFIG [--watch] [--wrap COMMAND... --] ARGS...: starts the timer with its own
# settings folder, and no sound server whatever the user's session has, and sets $pid. With
# --watch, $art/NAME.windows logs every change of its windows from before the first one is
# shown. --wrap runs the program through COMMAND.
launch() {
    local name=$1 config=$2 gate=""
    shift 2
    local wrap=()
    if [ "${1:-}" = --watch ]; then
        gate=$work/$name.ready
        shift
    fi
    if [ "${1:-}" = --wrap ]; then
        shift
        while [ "$1" != -- ]; do
            wrap+=("$1")
            shift
        done
        shift
    fi
    (
        if [ -n "$gate" ]; then
            for _ in $(seq 1500); do [ -e "$gate" ] && break; sleep 0.02; done
        fi
        exec env -u LANGUAGE -u LC_MESSAGES -u LANG -u WAYLAND_DISPLAY -u SESSION_MANAGER \
            LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 \
            NO_AT_BRIDGE=1 XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$config" \
            PULSE_SERVER="unix:$work/runtime/no-sound-server" \
            "${wrap[@]}" "$kettora" "$@"
    ) >"$art/$name.log" 2>&1 &
    pid=$!
    started[$pid]=1
    if [ -n "$gate" ]; then
        x11 watch "$pid" "$art/$name.windows" --ready "$gate" &
        started[$!]=1
    fi
}

# The preset in a settings folder, read as an INI file must be: a [General] section with
# one integer Preset in it.
stored() {
    "$py" - "$1/Vantlo/Tea.conf" <<'EOF'
import configparser, sys
ini = configparser.ConfigParser(strict=True)
with open(sys.argv[1], encoding="utf-8") as f:
    ini.read_file(f)
print(int(ini["General"]["Preset"]))
EOF
}

stores() {
    local got
    got=$(stored "$1" 2>&1) || { echo "no readable preset: $got"; return 1; }
    [ "$got" = "$2" ] || { echo "stored preset is $got, not $2"; return 1; }
}

seed() {
    mkdir -p "$1/Vantlo"
    printf '[General]\nPreset=%s\n' "$2" >"$1/Vantlo/Tea.conf"
    cp -p "$1/Vantlo/Tea.conf" "$1/before.conf"
}

# unchanged CONFIG: the settings file is byte for byte and date for date what seed wrote.
unchanged() {
    if ! cmp -s "$1/before.conf" "$1/Vantlo/Tea.conf" ||
        [ "$(stat -c %Y "$1/before.conf")" != "$(stat -c %Y "$1/Vantlo/Tea.conf")" ]; then
        echo "the settings file changed: $(tr '\n' ' ' <"$1/Vantlo/Tea.conf")"
        return 1
    fi
}

mmss() { printf '%02d:%02d' $(($1 / 60)) $(($1 % 60)); }

shows() { x11 lcd "$1" "$work/lcd.json" "$art/$2.png" --expect "$3" --timeout 15; }

keys() {
    x11 activate "$1" && xdotool key --clearmodifiers "${@:2}"
}

click_close_box() {
    local x y
    read -r x y < <(x11 close-box "$1") && xdotool mousemove "$x" "$y" click 1
}

# repeat N KEY: the key name N times, one a line
repeat() { for _ in $(seq "$1"); do echo "$2"; done; }

# The launcher's StartupWMClass is the window's class (WM_CLASS's second string), so that
# docks group the window with its launcher.
class_matches_entry() {
    local entry class
    entry=$(sed -n 's/^StartupWMClass=//p' "$here/../../resources/desktop/com.example.Kettora.desktop")
    class=$(xprop -id "$1" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    [ -n "$class" ] && [ "$class" = "$entry" ] || { echo "class \"$class\", entry \"$entry\""; return 1; }
}

# The sizes of the window's icon, smallest first; the larger ones are only icon theme files.
icon_sizes_are() {
    local sizes
    sizes=$(x11 icon-sizes "$1") && [ "$sizes" = "$2" ] || { echo "icon sizes \"$sizes\""; return 1; }
}

# silent LOG: the program wrote nothing to its terminal.
silent() { [ ! -s "$1" ] || { echo "it wrote: $(tail -n 1 "$1")"; return 1; }; }

# A minimised window is named by its icon name, in task lists and to a screen reader: it says
# what the title says, "Kettora [00:39]" while it counts.
icon_name_is_title() {
    local props name icon
    props=$(xprop -id "$1" _NET_WM_NAME _NET_WM_ICON_NAME) || return
    name=$(sed -n 's/^_NET_WM_NAME(UTF8_STRING) = //p' <<<"$props")
    icon=$(sed -n 's/^_NET_WM_ICON_NAME(UTF8_STRING) = //p' <<<"$props")
    [[ $name == '"Kettora ['* ]] && [ "$icon" = "$name" ] ||
        { echo "title ${name:-none}, icon name ${icon:-none}"; return 1; }
}

# A refused close shows nothing, so the check is that the program is still there a second
# later; were it to close after all, the steps that follow would fail too.
stays_open() { x11 stays-open "$1" 1; }

# ---------------------------------------------------------------------------------------
# Scenarios. Each starts from its own settings folder; a failed step that later steps
# depend on ends the scenario.

preset_kept_between_runs() {
    local cfg=$work/steps win
    mkdir -p "$cfg"
    launch steps-first "$cfg"
    expect "the window appears titled \"$idle\"" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    expect "its client area is 248x128, centred on the screen" x11 placement "$win" 248x128
    expect "its X11 class is the desktop entry's StartupWMClass" class_matches_entry "$win"
    expect "its icon has the task bar and switcher sizes, 16 to 64 px" \
        icon_sizes_are "$win" "16x16 24x24 32x32 48x48 64x64"
    expect "a first run shows 03:00" shows "$win" steps-first-0300 03:00
    keys "$win" Page_Up Page_Up
    expect "Page Up twice shows 03:30" shows "$win" steps-first-0330 03:30 || return
    keys "$win" KP_Add
    expect "keypad + steps to 03:45" shows "$win" steps-first-keypad-plus 03:45 || return
    # Were the main keyboard's + to step too, the display would go 04:00, 03:45 and never
    # come back to 03:30.
    keys "$win" plus KP_Subtract
    expect "keypad - steps back to 03:30, the main keyboard's + does nothing" \
        shows "$win" steps-first-keypad-minus 03:30 || return
    keys "$win" alt+F4
    finish "$pid" 15
    expect "Alt+F4 ends the idle program with status 0" exits_with 0 || return
    expect "the preset 210 is stored" stores "$cfg" 210 || return

    launch steps-second "$cfg"
    expect "a second start shows its window" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    expect "a second start shows the stored 03:30" shows "$win" steps-second-0330 03:30
    x11 activate "$win" && click_close_box "$win"
    finish "$pid" 15
    expect "the close box ends the idle program with status 0" exits_with 0
    expect "the preset stays 210" stores "$cfg" 210
}

countdown_to_the_alert() {
    local cfg=$work/countdown main alert log titles
    seed "$cfg" 210
    # Qt's own -style takes the next parameter as its value; the timer reads what Qt leaves.
    launch countdown "$cfg" --watch -style fusion 0:03 /start
    log=$art/countdown.windows
    expect "\"kettora -style fusion 0:03 /start\" minimises its window" \
        x11 wait --pid "$pid" --state iconic --timeout 30 || return
    main=$out
    expect "the alert appears, titled \"$idle\", on top and active" \
        x11 wait --pid "$pid" --not "$main" --title "$idle" --above --active \
        --timeout 30 || return
    alert=$out
    x11 shot "$alert" "$art/countdown-alert.png"
    x11 shot 0 "$art/countdown-screen.png"
    expect "the main window is restored under the alert" \
        x11 wait --win "$main" --state normal --timeout 10
    # openbox offers the alert a minimise button all the same; minimised, it would block the
    # program for good.
    xdotool windowminimize "$alert"
    expect "the alert comes back by itself when minimised" \
        x11 wait --win "$alert" --state normal --above --active --timeout 10
    # A click on the main window, moved clear of the alert, gives it the focus; the alert
    # takes it back. The pause lets the window manager hand the focus over first.
    xdotool windowmove "$main" 20 20 mousemove --window "$main" 30 30 click 1
    sleep 0.5
    expect "a click on the blocked main window brings the alert forward" \
        x11 wait --win "$alert" --state normal --above --active --timeout 10
    keys "$alert" Escape
    expect "Escape leaves the alert up" stays_open "$pid"
    keys "$alert" Return
    finish "$pid" 15
    expect "Return closes the alert and the program exits with status 0" exits_with 0
    sleep 0.1
    titles=$(x11 titles "$log" "$main" | paste -sd '|')
    echo "      titles: $titles"
    expect "the title counts \"Kettora [00:02]\", \"Kettora [00:01]\" down to [00:00]" \
        grep -Eqx "${idle//./\\.}"'\|(Kettora \[00:03\]\|)?Kettora \[00:02\]\|Kettora \[00:01\]\|Kettora \[00:00\]' \
        <<<"$titles"
    expect "the window is minimised while it counts" \
        grep -Fq "win=$main title=Kettora [00:01] state=iconic" "$log"
    expect "a command-line time leaves the stored preset as it was" unchanged "$cfg"
}

# The stored preset counts down. Meanwhile another timer stores its own; this run changed
# nothing, so at its exit after the alert it leaves that in the file.
preset_left_after_completion() {
    local cfg=$work/completed main alert
    seed "$cfg" 2
    launch completed "$cfg" /start
    expect "\"kettora /start\" counts the stored 2 s minimised" \
        x11 wait --pid "$pid" --state iconic --timeout 30 || return
    main=$out
    printf '[General]\nPreset=999\n' >"$cfg/Vantlo/Tea.conf"
    expect "the alert appears" \
        x11 wait --pid "$pid" --not "$main" --title "$idle" --active --timeout 30 || return
    alert=$out
    keys "$alert" Return
    finish "$pid" 15
    expect "Return ends the program with status 0" exits_with 0
    expect "the other timer's 999 stays in the file" stores "$cfg" 999
    # There is no sound server here: the bell stands in for the gong, without a word.
    expect "nothing is written to the terminal" silent "$art/completed.log"
}

# Two timers on one settings file: the first is stepped to 3:30 and closed, then the second,
# never touched, is closed. Only a change is written at exit, so the first one's choice stays.
untouched_timer_keeps_the_others_choice() {
    local cfg=$work/untouched a b pa pb
    seed "$cfg" 180
    if ! launch_two untouched-a untouched-b "$cfg"; then
        fail "two timers: both windows appear"
        return
    fi
    keys "$a" Page_Up Page_Up
    expect "two timers: the first steps to 03:30" shows "$a" untouched-a-0330 03:30 || return
    x11 close "$a"
    finish "$pa" 15
    expect "two timers: the first ends with status 0" exits_with 0
    expect "two timers: the first one's 210 is stored" stores "$cfg" 210 || return
    expect "two timers: the second still shows 03:00" shows "$b" untouched-b-0300 03:00
    x11 close "$b"
    finish "$pb" 15
    expect "two timers: the second, never touched, ends with status 0" exits_with 0
    expect "two timers: the first one's 210 stays after the second ends" stores "$cfg" 210
}

closing_refused_while_running() {
    local cfg=$work/running main
    seed "$cfg" 210
    launch running "$cfg" 0:40 /start
    expect "\"kettora 0:40 /start\" counts minimised" \
        x11 wait --pid "$pid" --state iconic --title-re 'Kettora \[00:[0-4][0-9]\]' \
        --timeout 30 || return
    main=$out
    expect "while it counts, its icon name (_NET_WM_ICON_NAME) is its title" \
        wait_for 5 icon_name_is_title "$main"
    expect "it comes back when activated from the taskbar" x11 activate "$main" || return
    click_close_box "$main"
    expect "its close box leaves the running timer open" stays_open "$pid" || return
    x11 close "$main"
    expect "a close request (WM_DELETE_WINDOW) leaves it open" stays_open "$pid" || return
    keys "$main" alt+F4
    expect "Alt+F4 leaves it open" stays_open "$pid" || return
    keys "$main" Page_Up Return
    stays_open "$pid"
    expect "Page Up and Return change nothing while it counts" \
        x11 wait --win "$main" --state normal --title-re 'Kettora \[00:[0-3][0-9]\]' \
        --timeout 0 || return
    x11 shot "$main" "$art/running.png"
    xdotool mousemove --window "$main" 184 104 click 1
    expect "Stop brings back the idle title" \
        x11 wait --win "$main" --title "$idle" --timeout 10 || return
    expect "after Stop the display shows the preset 00:40" shows "$main" running-stopped 00:40
    x11 close "$main"
    finish "$pid" 15
    expect "once stopped, a close ends it with status 0" exits_with 0
    expect "the stored preset is unchanged" unchanged "$cfg"
}

# Two programs on the same settings file, closed in the same instant, a few times over.
simultaneous_exits() {
    local cfg=$work/two round a b pa pb before up down got steps
    mkdir -p "$cfg"
    before=180
    for round in 1 2 3; do
        if ! launch_two "two-$round-a" "two-$round-b" "$cfg"; then
            fail "round $round: both windows appear"
            return
        fi
        up=$((before + 15 * round))
        down=$((before - 15 * round))
        mapfile -t steps < <(repeat "$round" Page_Up)
        keys "$a" "${steps[@]}"
        mapfile -t steps < <(repeat "$round" Page_Down)
        keys "$b" "${steps[@]}"
        if ! out=$(shows "$a" "two-$round-a" "$(mmss "$up")") ||
            ! out=$(shows "$b" "two-$round-b" "$(mmss "$down")"); then
            fail "round $round: the two programs show $up s and $down s" "one reads $out"
            return
        fi
        x11 close "$a" "$b"
        finish "$pa" 15
        local rca=$rc
        finish "$pb" 15
        if [ "$rca" != 0 ] || [ "$rc" != 0 ]; then
            fail "round $round: both programs exit with status 0" "statuses $rca and $rc"
            return
        fi
        got=$(stored "$cfg" 2>&1)
        if [ "$got" = "$up" ] || [ "$got" = "$down" ]; then
            pass "round $round: closed together at $up s and $down s, the file holds $got"
        else
            fail "round $round: closed together at $up s and $down s" "the file holds: $got"
            return
        fi
        before=$got
    done
    local extra=() f
    for f in "$cfg"/Vantlo/* "$cfg"/Vantlo/.[!.]*; do
        [ -e "$f" ] && [ "${f##*/}" != Tea.conf ] && extra+=("${f##*/}")
    done
    expect "no lock or temporary file is left beside Tea.conf" test ${#extra[@]} -eq 0 ||
        echo "      left: ${extra[*]}"
}

# unwritable NAME CONFIG WHAT [--wrap ...]: the program cannot keep its preset; it starts at
# 03:00, steps, and ends normally all the same.
unwritable() {
    local name=$1 cfg=$2 what=$3 win
    shift 3
    launch "$name" "$cfg" "$@"
    expect "$what: the window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    expect "$what: it starts at 03:00" shows "$win" "$name-0300" 03:00
    keys "$win" Page_Up
    expect "$what: Page Up still steps to 03:15" shows "$win" "$name-0315" 03:15
    x11 close "$win"
    finish "$pid" 15
    expect "$what: a close ends it with status 0" exits_with 0
}

unwritable_settings() {
    local cfg=$work/folder
    mkdir -p "$cfg/Vantlo/Tea.conf"
    unwritable folder "$cfg" "settings file is a folder"
    expect "settings file is a folder: the folder is left as it was" \
        test -d "$cfg/Vantlo/Tea.conf"

    # A read-only settings folder. Permission bits stop everyone but root; as root the
    # folder is bound read-only in a private mount namespace of the program, or made
    # immutable, whichever this machine allows.
    cfg=$work/readonly
    mkdir -p "$cfg/Vantlo"
    local how="" wrap=()
    # The inner shell's own "$0" and "$@": the folder, then the program to run.
    # shellcheck disable=SC2016
    local bind_ro='mount --bind -o ro "$0" "$0" && exec "$@"'
    if [ "$(id -u)" != 0 ]; then
        chmod 555 "$cfg/Vantlo" && how="mode 555"
    elif unshare -m sh -c "$bind_ro" "$cfg/Vantlo" true 2>/dev/null &&
        ! unshare -m sh -c "$bind_ro" "$cfg/Vantlo" touch "$cfg/Vantlo/probe" 2>/dev/null; then
        how="read-only bind mount"
        wrap=(--wrap unshare -m sh -c "$bind_ro" "$cfg/Vantlo" --)
    elif chattr +i "$cfg/Vantlo" 2>/dev/null; then
        immutable+=("$cfg/Vantlo")
        touch "$cfg/Vantlo/probe" 2>/dev/null || how="immutable folder"
    fi
    rm -f "$cfg/Vantlo/probe" 2>/dev/null
    if [ -n "$how" ]; then
        unwritable readonly "$cfg" "read-only settings folder ($how)" "${wrap[@]}"
        expect "read-only settings folder: nothing was written" \
            test -z "$(ls -A "$cfg/Vantlo")"
    else
        echo "      (no way to make a folder read-only for root here; the plain-file case below stands in)"
    fi

    # The settings folder cannot be created: a plain file has its name.
    cfg=$work/plainfile
    mkdir -p "$cfg"
    echo "not a folder" >"$cfg/Vantlo"
    unwritable plainfile "$cfg" "settings folder's name taken by a plain file"
    expect "settings folder's name taken by a plain file: the file is left as it was" \
        grep -qx "not a folder" "$cfg/Vantlo"
}

killed_while_counting() {
    local cfg=$work/killed win
    seed "$cfg" 210
    launch killed "$cfg"
    expect "killed: the window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    expect "killed: it shows the stored 03:30" shows "$win" killed-0330 03:30 || return
    keys "$win" Page_Up
    expect "killed: Page Up steps to 03:45" shows "$win" killed-0345 03:45 || return
    keys "$win" Return
    expect "killed: Return starts the countdown of 03:45" \
        x11 wait --win "$win" --state iconic --title-re 'Kettora \[03:4[0-5]\]' --timeout 15 ||
        return
    # The shell's own report of the killed job is noise here.
    {
        kill -9 "$pid"
        finish "$pid" 15
    } 2>/dev/null
    expect "killed: SIGKILL ends it" exits_with 137
    expect "killed: the step to 03:45 was stored as it was made" stores "$cfg" 225
}

# time_shown WINDOW NAME: the time the window's display shows, once it shows one (a window
# just brought back may not be painted yet).
time_shown() {
    local text
    for _ in $(seq 100); do
        text=$(x11 lcd "$1" "$work/lcd.json" "$art/$2.png" --expect none --timeout 0)
        [[ $text =~ ^[0-9]+:[0-5][0-9]$ && $text != 88:88 ]] && { echo "$text"; return 0; }
        sleep 0.1
    done
    echo "the display shows no time: $text"
    return 1
}

same_time() { [ "$1" = "$2" ] || { echo "then $2"; return 1; }; }

# + held with the mouse while the window is minimised (a key of the window manager's): the
# window is gone from under the pointer, so the button's release reaches another window, never
# the timer. The repeat ends as the window goes; the display stands still when it comes back,
# and what it shows is stored.
held_step_minimised() {
    local cfg=$work/heldmin win first second
    seed "$cfg" 180
    launch heldmin "$cfg"
    expect "held +, minimised: the window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    expect "held +, minimised: the window is active" x11 activate "$win" || return
    xdotool mousemove --window "$win" 224 24 mousedown 1
    sleep 0.7 # past the repeat's first steps
    xdotool windowminimize "$win"
    expect "held +, minimised: the window is minimised" \
        x11 wait --win "$win" --state iconic --timeout 10
    xdotool mouseup 1
    expect "held +, minimised: the window comes back when activated" x11 activate "$win" ||
        return
    expect "held +, minimised: the display shows a time" time_shown "$win" heldmin-first ||
        return
    first=$out
    sleep 1 # five periods of the repeat, had it gone on
    expect "held +, minimised: it shows a time a second later" \
        time_shown "$win" heldmin-second || return
    second=$out
    expect "held +, minimised: the display stands still at $first once the button is up" \
        same_time "$first" "$second"
    expect "held +, minimised: the preset shown, $first, was stored as the hold ended" \
        stores "$cfg" "$((10#${first%%:*} * 60 + 10#${first##*:}))"
    x11 close "$win"
    finish "$pid" 15
    expect "held +, minimised: a close ends it with status 0" exits_with 0
}

# A logout that takes the X server away before any signal reaches the program: Qt ends it
# with status 1, and the steps made are stored all the same.
x_server_ends() {
    local cfg=$work/xgone win
    seed "$cfg" 180
    if ! start_x xgone; then
        fail "a second X server starts"
        return
    fi
    local -x DISPLAY=$xdisplay
    launch xgone "$cfg"
    expect "X server ends: the window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    keys "$win" Page_Up Page_Up
    expect "X server ends: Page Up twice shows 03:30" shows "$win" xgone-0330 03:30 || return
    kill -TERM "$xserver"
    finish "$pid" 15
    expect "X server ends: the program ends with status 1" exits_with 1
    expect "X server ends: the preset 210 is stored" stores "$cfg" 210
}

# At the end of a countdown the person is working in another window: the alert asks the
# window manager for attention (urgency), whether or not it is also given the focus.
alert_asks_for_attention() {
    local cfg=$work/attention other main alert requests=$art/attention.requests
    launch attention-other "$work/attention-other"
    expect "attention: another program's window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    other=$out
    local other_pid=$pid
    x11 requests "$requests" --ready "$work/requests.ready" &
    local listener=$!
    started[$listener]=1
    for _ in $(seq 200); do [ -e "$work/requests.ready" ] && break; sleep 0.05; done
    seed "$cfg" 180
    launch attention "$cfg" 0:03 /start
    expect "attention: \"kettora 0:03 /start\" minimises its window" \
        x11 wait --pid "$pid" --state iconic --timeout 30 || return
    main=$out
    keys "$other" Page_Up
    expect "attention: the other window has the focus" \
        x11 wait --win "$other" --active --timeout 10
    expect "attention: the alert appears" \
        x11 wait --pid "$pid" --not "$main" --title "$idle" --timeout 30 || return
    alert=$out
    asked() {
        for _ in $(seq 100); do
            grep -q "^win=$alert _NET_WM_STATE add demands_attention" "$requests" && return 0
            sleep 0.05
        done
        echo "the alert's requests: $(grep "^win=$alert " "$requests" | paste -sd ';')"
        return 1
    }
    expect "attention: the alert asks for the user's attention" asked
    keys "$alert" Return
    finish "$pid" 15
    expect "attention: Return ends the program with status 0" exits_with 0
    x11 close "$other"
    finish "$other_pid" 15
    kill "$listener" 2>/dev/null
    wait "$listener" 2>/dev/null
    unset "started[$listener]"
}

# What a screen reader sees, read through a real AT-SPI client on a session bus of our own:
# a window, the display as text, the web address as a link that opens, the line as a
# separator, the step buttons named.
screen_reader_sees_the_window() {
    with_accessibility_bus "screen reader" read_by_screen_reader
}

# with_accessibility_bus WHAT BODY: runs the function BODY with a session bus and an
# accessibility bus of its own, as a screen reader's desktop has them; WHAT begins the names
# of its checks. Skipped where the tools are missing.
with_accessibility_bus() {
    local what=$1 body=$2 launcher=/usr/libexec/at-spi-bus-launcher buses=() group bus
    local busfile=$work/$2.bus
    if ! command -v dbus-daemon >/dev/null || [ ! -x "$launcher" ] ||
        ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
        echo "      (skipped: dbus-daemon, at-spi2-core and python3-pyatspi are needed)"
        return
    fi
    # The buses' sockets go in the session's private runtime folder, not the user's, where
    # runs at the same time would share them.
    local -x XDG_RUNTIME_DIR=$work/runtime
    start_group dbus-daemon --session --nofork --print-address=3 3>"$busfile" \
        >"$art/$body-dbus.log" 2>&1
    buses+=("$pid")
    for _ in $(seq 200); do [ -s "$busfile" ] && break; sleep 0.05; done
    bus=$(head -n 1 "$busfile")
    if expect "$what: a session bus starts" test -n "$bus"; then
        local -x DBUS_SESSION_BUS_ADDRESS=$bus
        start_group "$launcher" --launch-immediately >"$art/$body-at-spi.log" 2>&1
        buses+=("$pid")
        "$body"
    fi
    # The launcher starts a bus of its own, and the session bus starts services on demand: the
    # processes of both groups go with the scenario.
    for group in "${buses[@]}"; do
        stop_group "$group"
        expect "$what: the buses end with the scenario, with all they started" \
            group_gone "$group"
    done
}

# The body of screen_reader_sees_the_window.
read_by_screen_reader() {
    local cfg=$work/reader tree opened=$work/opened
    local atspi=(/usr/bin/python3 "$here/atspi.py")
    # The desktop's opener stands in for the browser: it notes what it was asked to open.
    mkdir -p "$work/opener"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$opened" >"$work/opener/xdg-open"
    chmod +x "$work/opener/xdg-open"
    seed "$cfg" 180
    PATH=$work/opener:$PATH QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch reader "$cfg"
    expect "screen reader: the window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    if ! tree=$(timeout 60 "${atspi[@]}" tree "$pid" --timeout 30 2>&1); then
        fail "screen reader: the program is on the accessibility bus" "${tree##*$'\n'}"
        return
    fi
    printf '%s\n' "$tree" >"$art/reader.tree"
    has() { grep -Eq "$1" <<<"$tree" || { echo "not in the tree (see $art/reader.tree)"; return 1; }; }
    expect "screen reader: the window is a frame named \"$idle\"" \
        has "^1 role=frame name=${idle//./\\.} "
    expect "screen reader: nothing is an anonymous filler" \
        eval '! grep -q "role=filler" <<<"$tree" || { echo "a filler in $art/reader.tree"; false; }'
    # Static text reaches AT-SPI as a label.
    expect "screen reader: the display is static text (a label) that reads 03:00" \
        has "role=label name=03:00 text=03:00 "
    expect "screen reader: the web address is a link that can be pressed" \
        has "role=link name=[^ ]+ text=.* actions=([^ ]*,)?Press(,|$)"
    expect "screen reader: the line is a separator" has "role=separator "
    expect "screen reader: the step buttons are named" \
        has "role=push button name=Increase by 15 seconds "
    local link
    link=$(sed -n 's/.*role=link name=\([^ ]*\) .*/\1/p' <<<"$tree" | head -n 1)
    timeout 60 "${atspi[@]}" act "$pid" link "$link" Press --timeout 10 >"$art/reader.act" 2>&1
    opens() {
        for _ in $(seq 100); do
            [ "$(cat "$opened" 2>/dev/null)" = "$link" ] && return 0
            sleep 0.05
        done
        echo "opened: $(cat "$opened" 2>/dev/null)"
        return 1
    }
    expect "screen reader: the link's action opens $link once" opens
    x11 close "$(x11 wait --pid "$pid" --title "$idle" --timeout 5)"
    finish "$pid" 15
    expect "screen reader: a close ends it with status 0" exits_with 0
}

# The launcher's actions start the time they name in every locale, whatever the session sets
# LC_ALL to: a Finnish time format writes 3.00, a Canadian French one 03 h 00. The title shows
# the time as the Finnish format writes it, and with a colon for the Canadian French one.
desktop_action_in_any_locale() {
    local cfg=$work/action entry words=() i locale sep
    entry=$here/../../resources/desktop/com.example.Kettora.desktop
    seed "$cfg" 75
    read -ra words <<<"$(sed -n '/^\[Desktop Action steep-3\]/,/^\[/s/^Exec=//p' "$entry")"
    for i in "${!words[@]}"; do [ "${words[i]}" = kettora ] && break; done
    if [ "${words[i]:-}" != kettora ]; then
        fail "the action steep-3 runs kettora" "Exec=${words[*]}"
        return
    fi
    for locale in fi_FI:. fr_CA::; do
        sep=${locale#*:}
        locale=${locale%%:*}
        # Whatever comes before the program in Exec wraps it here too.
        launch "action-$locale" "$cfg" --wrap env LC_ALL=$locale.UTF-8 "${words[@]:0:i}" -- \
            "${words[@]:i+1}"
        expect "the action \"${words[*]}\" under LC_ALL=$locale.UTF-8 counts 03${sep}00 down" \
            x11 wait --pid "$pid" --state iconic \
            --title-re "Kettora \\[0(3[$sep]00|2[$sep]5[0-9])\\]" --timeout 30
        kill -TERM "$pid"
        finish "$pid" 15
        expect "the action under LC_ALL=$locale.UTF-8 leaves the stored preset as it was" \
            unchanged "$cfg"
    done
}

# The session ends the timer with a signal (SIGTERM at logout, SIGINT on Ctrl+C): it ends as
# a close does, with status 0 and the preset stored, idle or counting.
ended_by_the_session() {
    local cfg=$work/session win
    seed "$cfg" 60
    # up NAME WHAT: starts the timer on the scenario's settings and sets $win to its window.
    up() {
        launch "$1" "$cfg"
        expect "session: $2" x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
        win=$out
    }
    up session-idle "the window appears" || return
    keys "$win" Page_Up Page_Up
    expect "session: Page Up twice shows 01:30" shows "$win" session-0130 01:30 || return
    kill -TERM "$pid"
    finish "$pid" 15
    expect "session: SIGTERM ends the idle program with status 0" exits_with 0
    expect "session: the stepped preset 90 is stored" stores "$cfg" 90 || return

    up session-running "a second start shows its window" || return
    keys "$win" Page_Up Return
    expect "session: Page Up and Return count 01:45 down" \
        x11 wait --win "$win" --state iconic --title-re 'Kettora \[01:4[0-5]\]' --timeout 15 ||
        return
    kill -TERM "$pid"
    finish "$pid" 15
    expect "session: SIGTERM ends the running program with status 0" exits_with 0
    expect "session: the preset 105 is stored" stores "$cfg" 105 || return

    up session-interrupted "a third start shows its window" || return
    keys "$win" Page_Down
    expect "session: Page Down steps to 01:30" shows "$win" session-interrupted-0130 01:30 ||
        return
    kill -INT "$pid"
    finish "$pid" 15
    expect "session: SIGINT ends it with status 0" exits_with 0
    expect "session: the preset 90 is stored" stores "$cfg" 90
}

# Space held on a focused button presses it once, when let go, on a busy machine too. X makes a
# held key's repeats as releases and presses, and Qt, reading its events late, takes some of
# them for real ones: + would step again and again, Stop would stop the countdown and then
# press Start, which has the focus by then.
held_space_on_a_button() {
    local cfg=$work/heldspace win hogs=() h
    expect "held Space: the X server repeats a held Space" x11 autorepeat space || return
    seed "$cfg" 180
    launch heldspace "$cfg" --wrap nice -n 19 --
    expect "held Space: the window appears" \
        x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    # cores_busy N: N processes that keep a core busy each, until cores_idle.
    cores_busy() {
        for _ in $(seq "$1"); do
            sh -c 'while :; do :; done' &
            started[$!]=1
            hogs+=($!)
        done
    }
    cores_idle() {
        for h in "${hogs[@]}"; do
            kill "$h"
            wait "$h"
            unset "started[$h]"
        done 2>/dev/null
        hogs=()
    }
    # The program and the X server get only what the busy cores leave them, as on a machine
    # that builds: the server makes its repeats late, and the program reads them late. (Only
    # root can give the server its share back; this scenario comes last.)
    hold_space() {
        cores_busy 4
        renice -n 19 -p "$xserver" >/dev/null
        xdotool keydown space
        sleep 1.5
        xdotool keyup space
        renice -n 0 -p "$xserver" >/dev/null 2>&1
        cores_idle
    }
    # From Start back to +, the first in the tab order.
    keys "$win" shift+Tab shift+Tab
    hold_space
    sleep 0.5 # for whatever is still to come of the repeats
    expect "held Space on +: the display shows a time" time_shown "$win" heldspace-plus ||
        return
    expect "held Space on + steps once, from 03:00 to 03:15" \
        eval '[ "$out" = 03:15 ] || { echo "it shows $out"; false; }'
    expect "held Space on +: the step is stored" stores "$cfg" 195

    keys "$win" Return
    expect "held Space: Return starts the countdown" \
        x11 wait --win "$win" --state iconic --title-re 'Kettora \[[0-9]+:[0-9]+\]' --timeout 15 ||
        return
    expect "held Space: the counting window comes back when activated" x11 activate "$win" ||
        return
    # Stop is the one button that takes the focus while it counts.
    xdotool key Tab
    hold_space
    expect "held Space on Stop stops the countdown" \
        x11 wait --win "$win" --title "$idle" --timeout 10
    sleep 1 # a countdown started again would show in the title within a second
    expect "held Space on Stop: it stays stopped, its window on the screen" \
        x11 wait --win "$win" --title "$idle" --state normal --timeout 0
    x11 close "$win"
    finish "$pid" 15
    expect "held Space: once stopped, a close ends it with status 0" exits_with 0
}

# ---------------------------------------------------------------------------------------
# The named teas

# The list of teas in a settings folder, "name=seconds" in the order of the rows, read as an
# INI file must be: a group [Teas] of rows numbered from 1, each with a Name and Seconds.
teas_stored() {
    "$py" - "$1/Vantlo/Tea.conf" <<'EOF'
import configparser, sys
ini = configparser.ConfigParser(strict=True, interpolation=None)
ini.optionxform = str
with open(sys.argv[1], encoding="utf-8") as f:
    ini.read_file(f)
teas = ini["Teas"]
rows = sorted({int(key.split("\\")[0]) for key in teas if "\\" in key})
print(",".join("%s=%d" % (teas["%d\\Name" % r], int(teas["%d\\Seconds" % r])) for r in rows))
EOF
}

stores_teas() {
    local got
    got=$(teas_stored "$1" 2>&1) || { echo "no readable list of teas: $got"; return 1; }
    [ "$got" = "$2" ] || { echo "the stored teas are $got"; return 1; }
}

# no_window_titled PID TITLE: within ten seconds the program has no window of that title.
no_window_titled() {
    for _ in $(seq 200); do
        x11 wait --pid "$1" --title "$2" --timeout 0 >/dev/null 2>&1 || return 0
        sleep 0.05
    done
    echo "a window \"$2\" is still open"
    return 1
}

# edit_teas PID WINDOW TITLE: opens the dialog of the list from the keyboard, through the menu's
# last item ("Edit teas…", Up from no item chosen); prints the dialog's window.
edit_teas() {
    keys "$2" shift+F10
    x11 popup "$1" --timeout 10 >/dev/null || { echo "no menu of teas"; return 1; }
    xdotool key Up Return
    x11 wait --pid "$1" --title "$3" --active --timeout 15
}

# add_tea DIALOG NAME [TIME]: in the dialog just opened (the focus in the first of its three
# rows), Tab to Add and press it, type the new row's name (and time), and press Enter for OK.
add_tea() {
    keys "$1" Tab Tab Tab Tab Tab Tab space
    xdotool type --delay 20 "$2"
    if [ -n "${3:-}" ]; then
        xdotool key Tab # a time field reached by Tab has its text selected
        xdotool type --delay 20 "$3"
    fi
    xdotool key Return
}

# one_line_naming LOG NAME TEAS: the program wrote one line, naming the tea it does not know
# and the teas there are ("\"Sencha\", \"Assam\"").
one_line_naming() {
    local text lines
    text=$(cat "$1")
    lines=$(wc -l <"$1")
    [ "$lines" = 1 ] || { echo "it wrote $lines lines: ${text:0:200}"; return 1; }
    [ "$text" = "kettora: there is no tea named \"$2\"; the teas are $3" ] ||
        { echo "it wrote: ${text:0:200}"; return 1; }
}

# The menu by a right-click, Shift+F10 and the Menu key; black tea chosen shows 04:00 and is
# stored; a tea added in the dialog is in the menu, and in the file for the next start, which
# steeps it by its name; a name that is no tea's ends the program with one line.
teas_menu_and_dialog() {
    local cfg=$work/teas win dialog
    seed "$cfg" 180
    launch teas "$cfg"
    expect "teas: the window appears" x11 wait --pid "$pid" --title "$idle" --timeout 30 ||
        return
    win=$out
    x11 activate "$win" && xdotool mousemove --window "$win" 100 40 click 3
    expect "teas: a right-click on the display opens a menu" x11 popup "$pid" --timeout 10 ||
        return
    x11 shot "${out%% *}" "$art/teas-menu.png"
    xdotool key Escape
    expect "teas: Escape closes it" x11 popup "$pid" --gone --timeout 10
    keys "$win" shift+F10
    expect "teas: Shift+F10 opens it" x11 popup "$pid" --timeout 10 || return
    xdotool key Down Down Return
    expect "teas: black tea, the second item, shows 04:00" shows "$win" teas-black 04:00 ||
        return
    expect "teas: black tea's 240 s are stored" stores "$cfg" 240
    keys "$win" Menu
    expect "teas: the Menu key opens it" x11 popup "$pid" --timeout 10 || return
    xdotool key Escape
    x11 popup "$pid" --gone --timeout 10
    expect "teas: \"Edit teas…\" opens the dialog \"Teas\"" edit_teas "$pid" "$win" Teas ||
        return
    dialog=$out
    x11 shot "$dialog" "$art/teas-dialog.png"
    add_tea "$dialog" Oolong 3:15
    expect "teas: Enter is OK: the dialog closes" no_window_titled "$pid" Teas || return
    expect "teas: the file holds the three teas and Oolong 3:15" \
        stores_teas "$cfg" "Green tea=120,Black tea=240,Herbal tea=360,Oolong=195"
    keys "$win" shift+F10
    x11 popup "$pid" --timeout 10 >/dev/null
    xdotool key Down Down Down Down Return
    expect "teas: Oolong, the menu's fourth item, shows 03:15" shows "$win" teas-oolong 03:15 ||
        return
    # Below the tea's time: a run that counted the stored preset down in place of the tea's would
    # never show 03:1x.
    keys "$win" Page_Down
    expect "teas: Page Down steps back to 03:00" shows "$win" teas-0300 03:00
    x11 close "$win"
    finish "$pid" 15
    expect "teas: a close ends it with status 0" exits_with 0
    expect "teas: the preset 180 is stored" stores "$cfg" 180 || return

    launch teas-oolong "$cfg" --tea oolong /start
    expect "teas: \"kettora --tea oolong /start\" counts 03:15 down" \
        x11 wait --pid "$pid" --state iconic --title-re 'Kettora \[03:1[0-5]\]' --timeout 30
    kill -TERM "$pid"
    finish "$pid" 15
    expect "teas: SIGTERM ends it with status 0" exits_with 0
    expect "teas: the tea named on the command line leaves the stored 180 as it was" \
        stores "$cfg" 180

    launch teas-nosuch "$cfg" --tea nosuch
    finish "$pid" 15
    expect "teas: \"kettora --tea nosuch\" exits with status 2" exits_with 2
    expect "teas: it prints one line naming it and the teas there are" one_line_naming \
        "$art/teas-nosuch.log" nosuch '"Green tea", "Black tea", "Herbal tea", "Oolong"'
}

# Two timers on one settings file, each with the dialog of the list open: each adds a tea and
# presses OK, one after the other; both teas are in the file.
two_timers_edit_the_teas() {
    local cfg=$work/twoteas a b pa pb da db
    seed "$cfg" 180
    if ! launch_two twoteas-a twoteas-b "$cfg"; then
        fail "two timers' teas: both windows appear"
        return
    fi
    expect "two timers' teas: the first opens its dialog" edit_teas "$pa" "$a" Teas || return
    da=$out
    expect "two timers' teas: the second opens its dialog" edit_teas "$pb" "$b" Teas || return
    db=$out
    add_tea "$da" Oolong
    expect "two timers' teas: the first's OK closes its dialog" no_window_titled "$pa" Teas ||
        return
    add_tea "$db" Assam
    expect "two timers' teas: the second's OK closes its dialog" no_window_titled "$pb" Teas ||
        return
    expect "two timers' teas: the file holds both teas added" stores_teas "$cfg" \
        "Green tea=120,Black tea=240,Herbal tea=360,Oolong=180,Assam=180"
    x11 close "$a" "$b"
    finish "$pa" 15
    local rca=$rc
    finish "$pb" 15
    expect "two timers' teas: both end with status 0" test "$rca,$rc" = 0,0
}

# starts_with_teas NAME TEAS: the timer starts on the settings folder $work/NAME and shows its
# preset, 03:30; a run that asks for a tea it does not have names TEAS as the teas there are.
starts_with_teas() {
    local cfg=$work/$1 win
    launch "$1" "$cfg"
    expect "$1: the timer starts" x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
    win=$out
    expect "$1: it shows the stored preset 03:30" shows "$win" "$1-0330" 03:30
    x11 close "$win"
    finish "$pid" 15
    expect "$1: a close ends it with status 0" exits_with 0
    launch "$1-nosuch" "$cfg" --tea nosuch
    finish "$pid" 15
    expect "$1: it keeps the valid rows, the teas it names" \
        one_line_naming "$art/$1-nosuch.log" nosuch "$2"
}

# Settings files edited by hand: rows with no name, a time that is no number, negative or
# beyond 59:45, a name twice; thousands of rows, one with a name of a megabyte; an empty list.
teas_from_broken_files() {
    mkdir -p "$work/broken-rows/Vantlo" "$work/huge-list/Vantlo" "$work/empty-list/Vantlo"
    printf '%s\n' '[General]' 'Preset=210' '' '[Teas]' '1\Seconds=90' '2\Name=Sencha' \
        '2\Seconds=90' '3\Name=Assam' '3\Seconds=four minutes' '4\Name=Rooibos' \
        '4\Seconds=-300' '5\Name=Pu-erh' '5\Seconds=3600' '6\Name=Darjeeling' '6\Seconds=270' \
        '7\Name=sencha' '7\Seconds=300' 'size=3' >"$work/broken-rows/Vantlo/Tea.conf"
    starts_with_teas broken-rows '"Sencha", "Darjeeling"'
    "$py" - "$work/huge-list/Vantlo/Tea.conf" <<'EOF'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("[General]\nPreset=210\n\n[Teas]\n1\\Name=%s\n1\\Seconds=120\n" % ("M" * (1 << 20)))
    for row in range(2, 5001):
        f.write("%d\\Name=Tea %d\n" % (row, row))
        if row % 2 == 0:  # every other row has no time
            f.write("%d\\Seconds=180\n" % row)
EOF
    local names
    names=$("$py" -c 'print(", ".join("\"Tea %d\"" % r for r in range(2, 202, 2)))')
    starts_with_teas huge-list "$names"
    printf '%s\n' '[General]' 'Preset=210' '' '[Teas]' 'size=0' >"$work/empty-list/Vantlo/Tea.conf"
    starts_with_teas empty-list '"Green tea", "Black tea", "Herbal tea"'
}

# What a screen reader is told of the teas: the menu's items and the dialog's fields named, in
# an English and in a German session.
teas_read_by_screen_reader() {
    with_accessibility_bus "teas read" read_teas_by_screen_reader
}

# The body of teas_read_by_screen_reader.
read_teas_by_screen_reader() {
    local cfg=$work/teas-reader tree win dialog language words wrap listener
    local atspi=(/usr/bin/python3 "$here/atspi.py")
    seed "$cfg" 240
    has() {
        grep -Eq "$1" <<<"$tree" ||
            { echo "not heard (see $art/teas-reader-$language.*)"; return 1; }
    }
    for language in en de; do
        if [ $language = en ]; then
            wrap=()
            words=("Black tea  4:00" "Edit teas…" Teas "Name of tea 1" "Steeping time of tea 3"
                Add)
        else
            wrap=(--wrap env LC_ALL=de_DE.UTF-8 --)
            words=("Schwarzer Tee  4:00" "Tees bearbeiten…" Tees "Name von Tee 1"
                "Ziehzeit von Tee 3" Hinzufügen)
        fi
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch "teas-reader-$language" "$cfg" "${wrap[@]}"
        expect "teas read ($language): the window appears" \
            x11 wait --pid "$pid" --title "$idle" --timeout 30 || return
        win=$out
        # A menu is no part of the program's tree: a screen reader hears of its items as they
        # take the focus, from the first tea down to the second and back up past the first
        # to the last item.
        rm -f "$work/focus.ready"
        timeout 60 "${atspi[@]}" focus "$pid" --count 4 --ready "$work/focus.ready" \
            --timeout 30 >"$art/teas-reader-$language.focus" 2>&1 &
        listener=$!
        started[$listener]=1
        for _ in $(seq 200); do [ -e "$work/focus.ready" ] && break; sleep 0.05; done
        keys "$win" shift+F10
        expect "teas read ($language): Shift+F10 opens the menu" x11 popup "$pid" --timeout 10 ||
            return
        xdotool key Down Down Up Up
        wait "$listener"
        unset "started[$listener]"
        tree=$(cat "$art/teas-reader-$language.focus")
        expect "teas read ($language): the menu's item \"${words[0]}\" is named, and checked" \
            has "^role=[a-z ]*menu item name=${words[0]} checked=1$"
        expect "teas read ($language): so is \"${words[1]}\"" \
            has "^role=menu item name=${words[1]} checked=0$"
        xdotool key Escape
        x11 popup "$pid" --gone --timeout 10
        expect "teas read ($language): the dialog \"${words[2]}\" opens" \
            edit_teas "$pid" "$win" "${words[2]}" || return
        dialog=$out
        tree=$(timeout 60 "${atspi[@]}" tree "$pid" --timeout 30 2>&1)
        printf '%s\n' "$tree" >"$art/teas-reader-$language.tree"
        expect "teas read ($language): the dialog is named \"${words[2]}\"" \
            has "role=dialog name=${words[2]} "
        expect "teas read ($language): a name field is \"${words[3]}\"" \
            has "role=text name=${words[3]} text=[^ ]"
        expect "teas read ($language): a time field is \"${words[4]}\"" \
            has "role=spin button name=${words[4]} text=6:00 "
        expect "teas read ($language): the button \"${words[5]}\" can be pressed" \
            has "role=push button name=${words[5]} .*actions=([^ ]*,)?Press(,|$)"
        keys "$dialog" Escape
        expect "teas read ($language): Escape closes the dialog" \
            no_window_titled "$pid" "${words[2]}"
        x11 close "$win"
        finish "$pid" 15
        expect "teas read ($language): a close ends it with status 0" exits_with 0
    done
    expect "teas read: the file is as it was" unchanged "$cfg"
}

# ---------------------------------------------------------------------------------------

# tenths START: the seconds since START (microseconds, as from EPOCHREALTIME), to a tenth
tenths() {
    local t=$(((${EPOCHREALTIME/[.,]/} - $1) / 100000))
    echo "$((t / 10)).$((t % 10))"
}

echo "End-to-end tests of $kettora"
begin=${EPOCHREALTIME/[.,]/}
if ! start_display; then
    fail "the X server and window manager start"
else
    echo "      display $DISPLAY, artefacts in $art"
    if ! x11 reference "$orvex" "$work/lcd" "$work/lcd.json"; then
        fail "orvex-render draws the display's segments for reading the screenshots"
    else
        for scenario in ${KETTORA_E2E_SCENARIOS:-preset_kept_between_runs countdown_to_the_alert \
            preset_left_after_completion untouched_timer_keeps_the_others_choice \
            closing_refused_while_running simultaneous_exits \
            unwritable_settings killed_while_counting held_step_minimised ended_by_the_session x_server_ends \
            alert_asks_for_attention screen_reader_sees_the_window desktop_action_in_any_locale \
            teas_menu_and_dialog two_timers_edit_the_teas teas_from_broken_files \
            teas_read_by_screen_reader held_space_on_a_button}; do
            echo "-- ${scenario//_/ }"
            started_at=${EPOCHREALTIME/[.,]/}
            "$scenario"
            echo "      ($(tenths "$started_at") s)"
            # Whatever a failed scenario left running goes before the next one starts.
            for p in "${!started[@]}"; do
                [ "$(cat "/proc/$p/comm" 2>/dev/null)" = kettora ] && finish "$p" 0
            done
        done
    fi
fi
echo "      took $(tenths "$begin") s; screenshots and logs in $art"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
