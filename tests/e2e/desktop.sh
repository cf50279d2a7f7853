#!/usr/bin/env bash
# The real timer and the desktop's own services: a private session bus on which dbus-monitor
# records what the timer says (its launcher entry's Update signals, its notification and the
# notification server's answers), and a real notification server, dunst. First in an X session
# (Xvfb, openbox), where the alert comes forward by itself; then in a Wayland one (headless
# weston, with dunst on weston's XWayland, since weston offers no layer-shell surfaces for it),
# where the compositor has no seat to give the alert the focus, so it is kept from the
# foreground and the notification stands in for it.
#
#   tests/e2e/desktop.sh BUILD_DIR     (BUILD_DIR holds app/kettora)
#
# CTest runs it as the test "e2e_desktop" (label e2e). Exits 77, CTest's skip status, when a
# tool it needs is missing. Bus logs and program output go to BUILD_DIR/e2e-desktop.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/common.sh
. "$here/common.sh"
build_dir_of desktop.sh "$@"
kettora=$build/app/kettora
idle_caption_of

needs "Desktop services end-to-end test" \
    "dbus, dunst, xvfb, openbox, xdotool, weston, xwayland, x11-utils, python3" \
    dbus-daemon dbus-monitor dunst dunstctl Xvfb openbox xdotool weston Xwayland xwininfo python3
built "Desktop services end-to-end test" kettora "$kettora"

fresh_folders e2e-desktop kettora-desktop
mkdir -p "$work/dunst-config" "$work/wm-config"

cleanup() {
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

py=$(python3 -c 'import sys; print(sys.executable)')
x11() { "$py" "$here/x11.py" "$@"; }
export XDG_RUNTIME_DIR=$work/runtime
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY DISPLAY

# stop PID: ends a process the script started, and reaps it.
stop() {
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    unset "started[$1]"
}

# ---------------------------------------------------------------------------------------
# The session bus, its monitor and the notification server

# A session bus of the test's own, with no services to start on demand: the notification
# server is the one the test runs, or none.
start_bus() {
    cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=3 \
        3>"$work/bus.address" >"$art/dbus-daemon.log" 2>&1 &
    started[$!]=1
    wait_for 15 test -s "$work/bus.address" || return 1
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# record NAME: dbus-monitor writes what the timer says to $art/NAME.bus from now on.
record() {
    recording=$art/$1.bus
    dbus-monitor --session \
        "type='signal',interface='com.canonical.Unity.LauncherEntry'" \
        "type='method_call',interface='org.freedesktop.Notifications'" \
        "type='signal',interface='org.freedesktop.Notifications'" \
        "type='method_return'" >"$recording" 2>&1 &
    monitor=$!
    started[$monitor]=1
    # Its first lines are the bus's welcome; after them it is listening.
    wait_for 15 grep -q 'member=NameLost' "$recording"
}

# said: the recorded messages, one a line (see bus_log.py), without their times.
said() { "$py" "$here/bus_log.py" "$recording" | cut -d ' ' -f 2-; }
said_with_times() { "$py" "$here/bus_log.py" "$recording"; }
says() { said | grep -Eqx "$1"; }
updates() { said | sed -n 's/^update [^ ]* //p'; }

# start_dunst NAME DISPLAY: the notification server on that X display, with its own settings.
start_dunst() {
    env -u WAYLAND_DISPLAY DISPLAY="$2" XDG_CONFIG_HOME="$work/dunst-config" \
        dunst >"$art/$1-dunst.log" 2>&1 &
    dunst_pid=$!
    started[$dunst_pid]=1
}

dunst_up() { wait_for 20 dunstctl count displayed >/dev/null 2>&1; }

shown_by_dunst() {
    local n
    n=$(dunstctl count displayed 2>&1)
    [ "$n" = "$1" ] || { echo "dunst shows $n notifications"; return 1; }
}

# The launcher entry through a countdown of 3 s: the part gone by at each second shown (a
# second may pass unshown on a busy machine), one minute (begun) to go; then urgent at the end,
# and cleared as the program exits.
counts_on_the_icon() {
    local got counting='progress-visible=true count=1 count-visible=true urgent=false'
    got=$(updates | paste -sd '|')
    if ! grep -Eqx "(progress=0 $counting\\|)?(progress=0.3333 $counting\\|)?(progress=0.6667 $counting\\|)?progress=1 progress-visible=false count=0 count-visible=false urgent=true\\|progress=0 progress-visible=false count=0 count-visible=false urgent=false" <<<"$got" ||
        ! grep -q 'progress-visible=true' <<<"$got"; then
        echo "updates: $got"
        return 1
    fi
}

entry_is_ours() {
    said | grep '^update ' | grep -qv '^update application://com.example.Kettora.desktop ' &&
        { echo "an update for another entry"; return 1; }
    said | grep -q '^update application://com.example.Kettora.desktop '
}

no_notification() { ! said | grep -q '^notify ' || { said | grep '^notify '; return 1; }; }

# ---------------------------------------------------------------------------------------
# The X session

start_x() {
    local fdfile=$work/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$fdfile" >"$art/xvfb.log" 2>&1 &
    started[$!]=1
    wait_for 15 test -s "$fdfile" || return 1
    xdisplay=:$(head -n 1 "$fdfile")
    export DISPLAY=$xdisplay # for x11.py and xdotool
    XDG_CONFIG_HOME=$work/wm-config openbox --sm-disable \
        >"$art/openbox.log" 2>&1 &
    started[$!]=1
    x11 wait-wm --timeout 30
}

# launch_x NAME ARGS...: the timer in the X session, with its own settings; sets $pid.
launch_x() {
    local name=$1
    shift
    env -u LANGUAGE -u LC_MESSAGES -u LANG -u SESSION_MANAGER \
        LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay" NO_AT_BRIDGE=1 \
        XDG_CONFIG_HOME="$work/config-$name" "$kettora" "$@" >"$art/$name.log" 2>&1 &
    pid=$!
    started[$pid]=1
}

x_alert_comes_forward() {
    local main alert
    record x11-forward
    launch_x x11-forward 0:03 /start
    expect "X11: \"kettora 0:03 /start\" counts minimised" \
        x11 wait --pid "$pid" --state iconic --timeout 30 || return
    main=$out
    expect "X11: the alert comes forward, active" \
        x11 wait --pid "$pid" --not "$main" --title "$idle" --active --timeout 30 || return
    alert=$out
    sleep 1.5 # past the second in which it had to come forward
    expect "X11: no notification while the alert is in front" no_notification
    expect "X11: dunst shows nothing" shown_by_dunst 0
    x11 activate "$alert" && xdotool key --clearmodifiers Return
    finish "$pid" 15
    expect "X11: Return closes the alert, the program exits with status 0" exits_with 0
    stop "$monitor"
    expect "X11: the launcher entry is application://com.example.Kettora.desktop" entry_is_ours
    expect "X11: the icon counts 0, 1/3, 2/3 of 3 s, 1 minute to go; urgent at the end; cleared at exit" \
        counts_on_the_icon
}

# click_stop WINDOW: clicks Stop until the idle title is back. A window just brought back from
# the task bar may not take the first click yet; a further click, on a Stop already disabled,
# does nothing.
click_stop() {
    for _ in 1 2 3; do
        xdotool mousemove --window "$1" 184 104 click 1
        x11 wait --win "$1" --title "$idle" --timeout 3 >/dev/null && return 0
    done
    x11 wait --win "$1" --title "$idle" --timeout 0
}

x_stop_clears() {
    local main
    record x11-stop
    launch_x x11-stop 1:05 /start
    expect "X11: \"kettora 1:05 /start\" counts minimised" \
        x11 wait --pid "$pid" --state iconic --timeout 30 || return
    main=$out
    expect "X11: the icon shows the count of minutes begun, 2" wait_for 15 says \
        'update [^ ]* progress=0(\.0[0-9]+)? progress-visible=true count=2 count-visible=true urgent=false' ||
        return
    expect "X11: the window comes back when activated from the task bar" x11 activate "$main" ||
        return
    expect "X11: Stop brings back the idle title" click_stop "$main" || return
    expect "X11: Stop clears the icon" wait_for 10 says \
        'update [^ ]* progress=0 progress-visible=false count=0 count-visible=false urgent=false'
    x11 close "$main"
    finish "$pid" 15
    expect "X11: closed after Stop, the program exits with status 0" exits_with 0
    stop "$monitor"
    expect "X11: nothing more is sent at exit once the icon is clear" \
        test "$(updates | tail -n 1)" = 'progress=0 progress-visible=false count=0 count-visible=false urgent=false' -a \
        "$(updates | grep -c 'progress-visible=false')" = 1
}

# Without a session bus the timer works as ever and says nothing about it.
x_no_bus() {
    local main
    env -u DBUS_SESSION_BUS_ADDRESS -u LANGUAGE -u LC_MESSAGES -u LANG -u SESSION_MANAGER \
        LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb DISPLAY="$xdisplay" NO_AT_BRIDGE=1 \
        XDG_CONFIG_HOME="$work/config-nobus" "$kettora" 0:01 /start >"$art/x11-nobus.log" 2>&1 &
    pid=$!
    started[$pid]=1
    expect "no bus: \"kettora 0:01 /start\" counts minimised" \
        x11 wait --pid "$pid" --state iconic --timeout 30 || return
    main=$out
    expect "no bus: the alert comes forward" \
        x11 wait --pid "$pid" --not "$main" --title "$idle" --active --timeout 30 || return
    sleep 1.5
    x11 activate "$out" && xdotool key --clearmodifiers Return
    finish "$pid" 15
    expect "no bus: Return ends the program with status 0" exits_with 0
    expect "no bus: the program prints nothing of the bus" \
        bash -c "! grep -i -E 'bus|notif' '$art/x11-nobus.log'"
}

# ---------------------------------------------------------------------------------------
# The Wayland session

start_wayland() {
    WAYLAND_DISPLAY="kettora-desktop"
    weston --backend=headless-backend.so --use-pixman --no-config --idle-time=0 --xwayland \
        --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" >"$art/weston.log" 2>&1 &
    started[$!]=1
    wait_for 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || return 1
    wait_for 15 grep -q 'xserver listening on display' "$art/weston.log" || return 1
    wdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$art/weston.log" |
        head -n 1)
    [ -n "$wdisplay" ]
}

# launch_wl NAME ARGS...: the timer on weston through Qt's Wayland plugin; sets $pid.
launch_wl() {
    local name=$1
    shift
    env -u DISPLAY -u LANGUAGE -u LC_MESSAGES -u LANG -u SESSION_MANAGER \
        LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
        NO_AT_BRIDGE=1 XDG_CONFIG_HOME="$work/config-$name" "$kettora" "$@" \
        >"$art/$name.log" 2>&1 &
    pid=$!
    started[$pid]=1
}

# dunst_window_viewable DISPLAY: dunst's window is mapped and viewable on that X display.
# (weston leaves such override-redirect windows of its XWayland out of its screenshots.)
dunst_window_viewable() {
    DISPLAY=$1 xwininfo -name Dunst 2>&1 | grep -q 'Map State: IsViewable' ||
        { echo "no viewable dunst window on $1"; return 1; }
}

notification_id() { said | sed -n 's/^notified id=\([0-9]*\)$/\1/p' | head -n 1; }

# The notification is posted a second or more after the alert appeared (the icon's urgent
# update is sent as it appears), once.
posted_after_a_second() {
    local times
    times=$(said_with_times | awk '$2 == "update" && / urgent=true/ { u = $1 } $2 == "notify" { n = $1; c++ } END { print u, n, c }')
    read -r urgent notified count <<<"$times"
    [ "$count" = 1 ] || { echo "$count notifications"; return 1; }
    awk -v u="$urgent" -v n="$notified" 'BEGIN { exit !(n - u >= 0.95) }' ||
        { echo "posted $(awk -v u="$urgent" -v n="$notified" 'BEGIN { print n - u }') s after"; return 1; }
}

w_alert_kept_back() {
    local id
    record wayland-kept-back
    launch_wl wayland-kept-back 0:03 /start
    expect "Wayland: \"kettora 0:03 /start\" posts a notification when it ends" \
        wait_for 25 says 'notified id=[0-9]+' || return
    id=$(notification_id)
    expect "Wayland: the alert's text, the program's icon and entry, no sound, kept, clickable" says \
        'notify app=Kettora icon=com.example.Kettora summary=Your tea is prepared body= actions=default,Kettora hints=desktop-entry:com.example.Kettora,suppress-sound:true,urgency:2 timeout=0'
    expect "Wayland: dunst shows it" wait_for 10 shown_by_dunst 1 &&
        expect "Wayland: dunst's window is viewable on XWayland" \
            wait_for 10 dunst_window_viewable "$wdisplay"
    sleep 1
    expect "Wayland: posted once, a second after the alert appeared" posted_after_a_second
    dunstctl action 0
    expect "Wayland: a click on it reaches the program as the default action" \
        wait_for 10 says "action id=$id key=default"
    expect "Wayland: the program goes on, the alert up" kill -0 "$pid"
    kill -TERM "$pid"
    finish "$pid" 15
    expect "Wayland: the session's end closes it with status 0" exits_with 0
    stop "$monitor"
    expect "Wayland: the icon counted down, urgent at the end, cleared at exit" counts_on_the_icon
}

w_notification_withdrawn() {
    local id
    record wayland-withdrawn
    launch_wl wayland-withdrawn 0:01 /start
    expect "Wayland: a second run posts its notification" \
        wait_for 25 says 'notified id=[0-9]+' || return
    id=$(notification_id)
    expect "Wayland: dunst shows it" wait_for 10 shown_by_dunst 1
    kill -TERM "$pid"
    finish "$pid" 15
    expect "Wayland: the alert closes with the program, status 0" exits_with 0
    expect "Wayland: closing the alert withdraws the notification" says "close id=$id"
    expect "Wayland: dunst takes it away" wait_for 10 says "closed id=$id reason=3"
    expect "Wayland: dunst shows nothing" wait_for 10 shown_by_dunst 0
    stop "$monitor"
}

# ---------------------------------------------------------------------------------------

# Runs each named scenario in turn; a timer one of them left running is ended before the next.
run_scenarios() {
    local scenario p
    for scenario in "$@"; do
        echo "-- ${scenario//_/ }"
        "$scenario"
        for p in "${!started[@]}"; do
            [ "$(cat "/proc/$p/comm" 2>/dev/null)" = kettora ] && finish "$p" 0
        done
    done
}

echo "Desktop services end-to-end test of $kettora"
if ! start_bus; then
    fail "the session bus starts" "see $art/dbus-daemon.log"
elif ! start_x; then
    fail "the X server and window manager start" "see $art/xvfb.log"
else
    echo "      bus $DBUS_SESSION_BUS_ADDRESS, X display $xdisplay, artefacts in $art"
    start_dunst x11 "$xdisplay"
    if expect "X11: dunst starts" dunst_up; then
        run_scenarios x_alert_comes_forward x_stop_clears x_no_bus
    fi
    stop "$dunst_pid"
    if ! start_wayland; then
        fail "headless weston starts with XWayland" "see $art/weston.log"
    else
        echo "      Wayland socket $WAYLAND_DISPLAY, XWayland display $wdisplay"
        start_dunst wayland "$wdisplay"
        if expect "Wayland: dunst starts on XWayland" dunst_up; then
            run_scenarios w_alert_kept_back w_notification_withdrawn
        fi
    fi
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
