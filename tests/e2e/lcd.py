"""Reads the time off the main window's segment display in a screenshot.

The segment positions and the display's place in the window come from orvex-render, which
sets the display up through the main window's own set-up (--main-window-display), so
nothing here depends on fonts, on a stored picture or on a copy of the display's settings: every segment of every
cell is known as a polygon, and a segment counts as lit when the pixel inside it is dark.
"""

import concurrent.futures
import json
import os
import re
import subprocess

# The time text is minutes, the separator and seconds, "MM:SS": one cell a character.
CELLS = 5
COLON_CELL = 2

# Where the control sits in its parent, the main window's client area.
_PLACE = re.compile(r'<svg [^>]*data-x="(-?\d+)" data-y="(-?\d+)"')
# Each set is one even-odd path, one subpath "M x,y L x,y ... Z" per polygon.
_PATH = re.compile(r'<path class="(\w+)" fill-rule="evenodd" d="([^"]+)"')


def _render(orvex, text, path):
    # The text as the window's ShowTime writes it, after the display has loaded.
    args = [orvex, "--main-window-display", "--set", "Indicatorstring=" + text, "--out", path]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(args, env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=60)
    with open(path, encoding="utf-8") as f:
        svg = f.read()
    origin = tuple(int(v) for v in _PLACE.search(svg).groups())
    lit = []
    for cls, data in _PATH.findall(svg):
        if cls != "lit":
            continue
        for subpath in data.split("M")[1:]:
            points = subpath.replace("L", " ").replace("Z", " ").split()
            lit.append(tuple(tuple(int(v) for v in p.split(",")) for p in points))
    return origin, lit


def _inside(poly, x, y):
    """Even-odd test of the pixel centre (x + 0.5, y + 0.5) against the polygon."""
    px, py = x + 0.5, y + 0.5
    result = False
    for i, (x1, y1) in enumerate(poly):
        x2, y2 = poly[i - 1]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def _probe_points(poly):
    """A few pixels well inside the polygon: its vertex average and the neighbours of it
    that are inside too."""
    cx = round(sum(p[0] for p in poly) / len(poly))
    cy = round(sum(p[1] for p in poly) / len(poly))
    points = [(cx + dx, cy + dy) for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1))]
    points = [p for p in points if _inside(poly, *p)]
    if not points:
        raise ValueError("no pixel inside segment %r" % (poly,))
    return points


def build_reference(orvex, workdir):
    """Renders the display once per cell and once per digit and returns the reference:
    for every cell the probe points of its segments, and for every digit which of them
    are lit."""
    os.makedirs(workdir, exist_ok=True)
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        for c in range(CELLS):
            text = "".join((":" if c == COLON_CELL else "8") if i == c else " "
                           for i in range(CELLS))
            jobs[c] = pool.submit(_render, orvex, text, os.path.join(workdir, "cell%d.svg" % c))
        for d in "0123456789":
            jobs[d] = pool.submit(_render, orvex, d * 2 + ":" + d * 2,
                                  os.path.join(workdir, "digit%s.svg" % d))
    origin = jobs[0].result()[0]
    cells = [jobs[c].result()[1] for c in range(CELLS)]
    digits = {}
    for d in "0123456789":
        lit = set(jobs[d].result()[1])
        digits[d] = [[i for i, poly in enumerate(cell) if poly in lit] for cell in cells]
    return {
        "origin": origin,
        "cells": [[_probe_points(poly) for poly in cell] for cell in cells],
        "digits": digits,
    }


def save_reference(reference, path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(reference, f)


def load_reference(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _luminance(rgb):
    r, g, b = rgb
    return (299 * r + 587 * g + 114 * b) // 1000


def decode(reference, pixel):
    """pixel(x, y) gives the (r, g, b) of a client-area pixel. Returns the five characters
    the display shows, with '?' for a cell whose lit segments make no known character and
    ' ' for a dark cell."""
    ox, oy = reference["origin"]
    text = ""
    for c, cell in enumerate(reference["cells"]):
        lit = []
        for i, probes in enumerate(cell):
            level = sum(_luminance(pixel(ox + x, oy + y)) for x, y in probes) / len(probes)
            if level < 128:
                lit.append(i)
        if not lit:
            text += " "
        elif c == COLON_CELL:
            text += ":" if len(lit) == len(cell) else "?"
        else:
            text += next((d for d, cells in reference["digits"].items() if cells[c] == lit), "?")
    return text
