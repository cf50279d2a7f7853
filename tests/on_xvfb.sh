#!/usr/bin/env bash
# Runs one test program on a private X server of its own, which ends with the run:
#
#   tests/on_xvfb.sh PROGRAM [ARG...]
#
# The program finds the server through DISPLAY. Exits 77, CTest's skip status, when Xvfb is
# not installed; otherwise with the program's status.
set -uo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Skipped: Xvfb not installed (xvfb)."
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kettora-xvfb.XXXXXX") || exit 1
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The server picks a free display itself and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 600); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

DISPLAY=:$(head -n 1 "$work/display") "$@"
