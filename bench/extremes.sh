#!/usr/bin/env bash
# Whole-process measurements of orvex-render on the most demanding property values, run on
# their own (never as tests): sizes, turns and cell counts far beyond the largest display,
# which must end at once with "the picture is too large", and the largest displays within
# it, which must be written. Each run's wall time and peak memory are printed; the goal is
# at most 1 s and 1 GiB for any of them. A run is held to 4 GiB of address space, so that a
# fault cannot take the machine's memory; one that hits it shows as "ended by the cap".
#
#   bench/extremes.sh [BUILD_DIR]        BUILD_DIR defaults to build/release
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build/release}
render=$build/tools/orvex-render
[ -x "$render" ] || { echo "not built: $render (build the Release tree first)" >&2; exit 1; }

exec python3 - "$render" <<'EOF'
import os, resource, struct, subprocess, sys, tempfile, time

render = sys.argv[1]
work = tempfile.TemporaryDirectory(prefix="orvex-extremes-")


def bitmap(name, width, height):
    """A 24-bit BMP whose every row differs, written without any imaging library."""
    path = os.path.join(work.name, name)
    stride = (width * 3 + 3) & ~3
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 54 + stride * height, 0, 0, 54))
        f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, stride * height,
                            2835, 2835, 0, 0))
        pattern = bytes((i * 7) & 255 for i in range(stride + 256))
        for y in range(height):
            f.write(pattern[y % 256:y % 256 + stride])
    return path


photo = bitmap("photo.bmp", 4000, 3000)
tile = bitmap("tile.bmp", 40, 40)
# Nearly the largest picture a file may hold for Qt's reader (128 MiB as 32 bits a pixel):
# the caller's own image, which the control keeps as it is.
poster = bitmap("poster.bmp", 5600, 5600)


def sets(*assignments):
    return [a for s in assignments for a in ("--set", s)]


# The writes that make a display large come last, so that each case composes one picture at
# its size besides the output.
texts = sets(*("Indicatorstring=%02d:%02d" % (i, i) for i in range(10)))
bound = sets("IndicatorWidth=8192", "IndicatorHeight=8192")
cases = [
    ("450, width 100000", sets("IndicatorAngle=450", "IndicatorWidth=100000"), "png"),
    ("450, width 30000", sets("IndicatorAngle=450", "IndicatorWidth=30000"), "png"),
    ("30000 x 30000", sets("IndicatorWidth=30000", "IndicatorHeight=30000"), "png"),
    ("450, width 20000000", sets("IndicatorAngle=450", "IndicatorWidth=20000000"), "png"),
    ("1000000 cells", sets("SignNumber=1000000"), "png"),
    ("2147483647 cells", sets("SignNumber=2147483647"), "png"),
    ("4000 x 3000 back material, 10 texts", sets("BackMaterial=" + photo) + texts, "png"),
    ("10 texts, no material", texts, "png"),
    ("8192 x 8192: the bound", bound, "svg"),
    ("8192 x 8192 as png", bound, "png"),
    ("4096 x 4096 at scale 2", sets("IndicatorWidth=4096", "IndicatorHeight=4096")
     + ["--scale", "2"], "svg"),
    ("450, 9000 x 2585", sets("IndicatorAngle=450", "IndicatorWidth=9000",
                              "IndicatorHeight=2585"), "svg"),
    ("8192 x 8192, photo, tmBackOnly, dots",
     sets("BackMaterial=" + photo, "TransparentMode=tmBackOnly", "IndicatorKind=ik5x7matrix",
          "Indicatorstring=8.8:8") + bound, "svg"),
    ("8192 x 8192, tiles at scale 1.5",
     sets("MaterialMode=mmTile", "ForeMaterialMode=mmTile", "BackMaterial=" + tile,
          "ForeMaterial=" + tile, "Indicatorstring=8888888888", "IndicatorWidth=5461",
          "IndicatorHeight=5461") + ["--scale", "1.5"], "svg"),
    ("16384 dot cells", sets("IndicatorKind=ik5x7matrix", "Indicatorstring=" + "HELLO" * 40,
                             "SignNumber=16384"), "png"),
    ("16384 dot cells, 1048576 wide",
     sets("IndicatorKind=ik5x7matrix", "Indicatorstring=" + "HELLO" * 40, "IndicatorHeight=64",
          "SignNumber=16384", "IndicatorWidth=1048576"), "svg"),
    ("one cell, 1048576 high", sets("SignNumber=1", "IndicatorWidth=1",
                                    "IndicatorHeight=1048576"), "svg"),
    # Materials of any size: only what the picture shows of them is made opaque and shaded.
    ("5600 x 5600 back material (120 MiB)", sets("BackMaterial=" + poster) + texts, "png"),
    ("5600 x 5600 back and fore, tiled, svg",
     sets("BackMaterial=" + poster, "ForeMaterial=" + poster, "MaterialMode=mmTile",
          "ForeMaterialMode=mmTile") + texts, "svg"),
    ("5600 x 5600 back material, 8192 x 8192", sets("BackMaterial=" + poster) + bound, "svg"),
]


def cap():
    resource.setrlimit(resource.RLIMIT_AS, (4 << 30, 4 << 30))


env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
print("%-40s %6s %8s %9s  %s" % ("case", "status", "wall s", "peak MiB", "message"))
for name, args, kind in cases:
    out = os.path.join(work.name, "out." + kind)
    start = time.monotonic()
    child = subprocess.Popen([render] + args + ["--out", out], env=env, preexec_fn=cap,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    err = child.stderr.read().decode(errors="replace").strip().splitlines()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    said = [line for line in err if line.startswith("orvex-render: ")]
    message = said[0][len("orvex-render: "):] if said else ""
    if code != 0 and not message:
        message = "ended by the cap"
    print("%-40s %6d %8.2f %9.0f  %s" % (name, code, wall, usage.ru_maxrss / 1024, message[:60]))
    if os.path.exists(out):
        os.remove(out)
EOF
