#!/usr/bin/env bash
# Whole-process measurements of kettora, run on their own (never as tests):
#  1. start to the first shown window and back out, against a plain Qt Widgets program
#     built by the project (bench/minimal_widgets.cpp): wall time and peak memory, medians
#     over RUNS interleaved runs, as ratios;
#  2. the CPU time kettora uses while it counts down (`kettora 1:00 /start`), as a share of
#     one core, with the plain program idling beside it for reference.
#
#   bench/startup.sh [BUILD_DIR]        BUILD_DIR defaults to build/release
#
# RUNS (default 15) sets the number of start-up runs, COUNTDOWN (default 60) the seconds of
# the countdown (0 leaves it out). Start-up runs on a private Xvfb server when there is one (PLATFORM=xvfb,
# the default), on Qt's offscreen platform with PLATFORM=offscreen, or on the current
# display with PLATFORM=display. The countdown always runs offscreen.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/release}
kettora=$build/app/kettora
minimal=$build/bench/kettora_minimal_widgets
for program in "$kettora" "$minimal"; do
  [ -x "$program" ] || { echo "not built: $program (build the Release tree first)" >&2; exit 1; }
done
platform=${PLATFORM:-xvfb}
if [ "$platform" = xvfb ] && ! command -v Xvfb >/dev/null; then
  echo "Xvfb is not installed: measuring start-up on the offscreen platform" >&2
  platform=offscreen
fi

exec python3 - "$kettora" "$minimal" "$platform" "${RUNS:-15}" "${COUNTDOWN:-60}" <<'EOF'
import os, signal, statistics, subprocess, sys, tempfile, time

kettora, minimal, platform, runs, countdown = sys.argv[1:4] + [int(sys.argv[4]), int(sys.argv[5])]
TICK = os.sysconf("SC_CLK_TCK")
config = tempfile.TemporaryDirectory(prefix="kettora-bench-")

base = dict(os.environ, XDG_CONFIG_HOME=config.name)
for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
    base.pop(name, None)

xvfb = None
if platform == "xvfb":
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                             "-screen", "0", "1280x800x24"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read_end)
    base["DISPLAY"] = ":" + number.decode().strip()
elif platform == "offscreen":
    base["QT_QPA_PLATFORM"] = "offscreen"
elif platform != "display":
    sys.exit("PLATFORM must be xvfb, offscreen or display")


def start_once(program):
    """Wall seconds, peak resident kB and CPU seconds of one start to the window and out."""
    env = dict(base, KETTORA_QUIT_AFTER_SHOW="1")
    begin = time.perf_counter()
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - begin
    if status != 0:
        sys.exit(f"{program} ended with status {status:#x}")
    return wall, usage.ru_maxrss, usage.ru_utime + usage.ru_stime


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def end(child):
    child.send_signal(signal.SIGTERM)
    try:
        child.wait(5)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()


try:
    # Warm the page cache and the settings file first, then alternate the two programs.
    for _ in range(2):
        start_once(kettora)
        start_once(minimal)
    results = {kettora: [], minimal: []}
    for _ in range(runs):
        for program in (kettora, minimal):
            results[program].append(start_once(program))

    def medians(program):
        rows = results[program]
        return [statistics.median(r[i] for r in rows) for i in range(3)]

    k, m = medians(kettora), medians(minimal)
    print(f"Start to the first window and out, {platform}, medians of {runs} runs")
    print(f"{'':22}{'kettora':>12}{'minimal':>12}{'ratio':>8}   goal")
    for label, i, scale, unit in (("wall time", 0, 1000, "ms"), ("peak memory", 1, 1 / 1024, "MiB"),
                                  ("CPU time", 2, 1000, "ms")):
        ratio = k[i] / m[i]
        goal = ("met" if ratio <= 1.10 else "MISSED") if i < 2 else ""
        print(f"{label + ' (' + unit + ')':22}{k[i] * scale:12.1f}{m[i] * scale:12.1f}"
              f"{ratio:8.2f}   {'<= 1.10 ' + goal if goal else ''}")
    spread = [r[0] * 1000 for r in results[kettora]]
    print(f"kettora wall time spread: {min(spread):.1f} to {max(spread):.1f} ms")
    sys.stdout.flush()
    if countdown <= 0:
        sys.exit(0)

    # The countdown: kettora counting from 1:00, the plain program idling alongside.
    with tempfile.TemporaryDirectory(prefix="kettora-bench-") as countdown_config:
        env = dict(base, XDG_CONFIG_HOME=countdown_config, QT_QPA_PLATFORM="offscreen")
        env.pop("KETTORA_QUIT_AFTER_SHOW", None)
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started = time.monotonic()
        counting = subprocess.Popen([kettora, f"{countdown // 60}:{countdown % 60:02d}", "/start"],
                                    env=env, **quiet)
        idling = subprocess.Popen([minimal], env=env, **quiet)
        try:
            time.sleep(1.0)  # past start-up
            first = time.monotonic(), cpu_ticks(counting.pid), cpu_ticks(idling.pid)
            # Stop reading a second before the tea is ready: the alert is no part of counting.
            time.sleep(max(0.0, started + countdown - 1.0 - time.monotonic()))
            last = time.monotonic(), cpu_ticks(counting.pid), cpu_ticks(idling.pid)
            if counting.poll() is not None:
                sys.exit("kettora ended before the countdown did")
        finally:
            end(counting)
            end(idling)
    seconds = last[0] - first[0]
    share = lambda i: 100.0 * (last[i] - first[i]) / TICK / seconds
    print(f"\nCPU while counting down, offscreen, over {seconds:.1f} s (ticks of {1000 // TICK} ms)")
    print(f"  kettora {countdown // 60}:{countdown % 60:02d} /start   {share(1):6.3f} % of one core"
          f"   goal < 1 %: {'met' if share(1) < 1.0 else 'MISSED'}")
    print(f"  minimal, idle          {share(2):6.3f} % of one core")
    print(f"  start-up CPU of kettora in its first second: {first[1] * 1000 // TICK} ms")
finally:
    if xvfb:
        xvfb.terminate()
        xvfb.wait()
    config.cleanup()
EOF
