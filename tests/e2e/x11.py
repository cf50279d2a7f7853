#!/usr/bin/env python3
"""What the end-to-end run needs of the X server, through libX11 and nothing else.

  x11.py wait-wm [--timeout S]
  x11.py wait (--pid P | --win W) [--title T | --title-re RE] [--not W]
              [--state normal|iconic] [--above] [--active] [--timeout S]
                                                           print the first window that fits;
                                                           --above: kept above, and topmost
  x11.py popup PID [--gone] [--timeout S]                  print PID's popup menu (its id and
                                                           x,y,width,height) once it is shown;
                                                           --gone: wait until none is
  x11.py stays-open PID SECONDS                            exit 1 if PID ends within SECONDS
  x11.py props W                                           title, size, state, above, active
  x11.py icon-sizes W                                      the sizes in the window's icon
  x11.py placement W WIDTHxHEIGHT                          exit 1 unless that size, centred
  x11.py activate W [--timeout S]                          ask the window manager, wait for it
  x11.py close W...                                        WM_DELETE_WINDOW to each, at once
  x11.py close-box W                                       print where the frame's close box is
  x11.py shot W PNG                                        save the window's picture (0: screen)
  x11.py lcd W REF.json PNG --expect TEXT [--timeout S]    read the display until it shows TEXT
  x11.py reference ORVEX-RENDER DIR OUT.json               build the display reference
  x11.py watch PID LOG [--ready FILE]                      log every change of PID's windows
  x11.py requests LOG [--ready FILE]                       log what clients ask of the window
                                                           manager (messages to the root window)
  x11.py titles LOG W                                      W's titles in the log, in order
  x11.py autorepeat KEY                                    turn the keyboard's auto-repeat on;
                                                           exit 1 unless KEY (a keysym name) repeats

Windows are the ones the window manager lists in _NET_CLIENT_LIST; the program's are found
by their _NET_WM_PID. Every wait polls quickly and gives up after its timeout.
"""

import argparse
import ctypes
import ctypes.util
import os
import re
import signal
import struct
import sys
import time
import zlib

import lcd

POLL = 0.02

c_window = ctypes.c_ulong
c_atom = ctypes.c_ulong


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", c_window), ("message_type", c_atom),
        ("format", ctypes.c_int), ("l", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_lib.XOpenDisplay.restype = ctypes.c_void_p
_lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_lib.XDefaultRootWindow.restype = c_window
_lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_lib.XInternAtom.restype = c_atom
_lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_lib.XGetAtomName.restype = ctypes.c_void_p
_lib.XGetAtomName.argtypes = [ctypes.c_void_p, c_atom]
_lib.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, c_window, c_atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, c_atom,
    ctypes.POINTER(c_atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_lib.XFree.argtypes = [ctypes.c_void_p]
_lib.XSendEvent.argtypes = [ctypes.c_void_p, c_window, ctypes.c_int, ctypes.c_long,
                            ctypes.POINTER(XEvent)]
_lib.XFlush.argtypes = [ctypes.c_void_p]
_lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_lib.XGetGeometry.argtypes = [
    ctypes.c_void_p, c_window, ctypes.POINTER(c_window), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
    ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
_lib.XGetImage.restype = ctypes.POINTER(XImage)
_lib.XGetImage.argtypes = [ctypes.c_void_p, c_window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_lib.XTranslateCoordinates.argtypes = [
    ctypes.c_void_p, c_window, c_window, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(c_window)]
_lib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
_lib.XGetPixel.restype = ctypes.c_ulong
_lib.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]

# A window can go away between being listed and being asked about; that is not an error
# here, the request just comes back empty.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
    lambda display, event: 0)
_lib.XSetErrorHandler(_ERROR_HANDLER)
_lib.XSelectInput.argtypes = [ctypes.c_void_p, c_window, ctypes.c_long]
_lib.XQueryTree.argtypes = [
    ctypes.c_void_p, c_window, ctypes.POINTER(c_window), ctypes.POINTER(c_window),
    ctypes.POINTER(ctypes.POINTER(c_window)), ctypes.POINTER(ctypes.c_uint)]
_lib.XPending.argtypes = [ctypes.c_void_p]
_lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]

class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", c_window), ("c_class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


_lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, c_window,
                                      ctypes.POINTER(XWindowAttributes)]
IS_VIEWABLE = 2


class XKeyboardState(ctypes.Structure):
    _fields_ = [
        ("key_click_percent", ctypes.c_int), ("bell_percent", ctypes.c_int),
        ("bell_pitch", ctypes.c_uint), ("bell_duration", ctypes.c_uint),
        ("led_mask", ctypes.c_ulong), ("global_auto_repeat", ctypes.c_int),
        ("auto_repeats", ctypes.c_ubyte * 32),
    ]


_lib.XAutoRepeatOn.argtypes = [ctypes.c_void_p]
_lib.XGetKeyboardControl.argtypes = [ctypes.c_void_p, ctypes.POINTER(XKeyboardState)]
_lib.XStringToKeysym.restype = ctypes.c_ulong
_lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
_lib.XKeysymToKeycode.restype = ctypes.c_ubyte
_lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

CLIENT_MESSAGE = 33
SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)  # SubstructureNotify | SubstructureRedirect
NOTIFY_MASKS = (1 << 17) | (1 << 19)  # StructureNotify | SubstructureNotify
NET_WM_STATE_ACTIONS = {0: "remove", 1: "add", 2: "toggle"}
ZPIXMAP = 2
WM_STATES = {0: "withdrawn", 1: "normal", 3: "iconic"}


class Display:
    def __init__(self):
        self.dpy = _lib.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("x11.py: cannot open display %r" % os.environ.get("DISPLAY"))
        self.root = _lib.XDefaultRootWindow(self.dpy)
        self._atoms = {}
        self._names = {}

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = _lib.XInternAtom(self.dpy, name.encode(), 0)
        return self._atoms[name]

    def atom_name(self, atom):
        if atom not in self._names:
            p = _lib.XGetAtomName(self.dpy, atom)
            self._names[atom] = ctypes.string_at(p).decode() if p else "?"
            if p:
                _lib.XFree(p)
        return self._names[atom]

    def prop(self, window, name):
        """The property as bytes (format 8) or a list of numbers (formats 16 and 32), or None."""
        actual, fmt = c_atom(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = _lib.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 16, 0, 0,
                                         ctypes.byref(actual), ctypes.byref(fmt),
                                         ctypes.byref(count), ctypes.byref(after),
                                         ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            if fmt.value == 8:
                return ctypes.string_at(data.value, count.value)
            kind = ctypes.c_ulong if fmt.value == 32 else ctypes.c_ushort
            return list(ctypes.cast(data.value, ctypes.POINTER(kind))[:count.value])
        finally:
            _lib.XFree(data)

    def clients(self):
        return self.prop(self.root, "_NET_CLIENT_LIST") or []

    def topmost(self):
        stacking = self.prop(self.root, "_NET_CLIENT_LIST_STACKING")
        return stacking[-1] if stacking else None

    def pid_of(self, window):
        pid = self.prop(window, "_NET_WM_PID")
        return pid[0] if pid else None

    def title(self, window):
        raw = self.prop(window, "_NET_WM_NAME") or self.prop(window, "WM_NAME") or b""
        return raw.decode("utf-8", "replace")

    def wm_state(self, window):
        state = self.prop(window, "WM_STATE")
        return WM_STATES.get(state[0], str(state[0])) if state else "none"

    def net_states(self, window):
        return sorted(self.atom_name(a).replace("_NET_WM_STATE_", "").lower()
                      for a in self.prop(window, "_NET_WM_STATE") or [])

    def active(self):
        active = self.prop(self.root, "_NET_ACTIVE_WINDOW")
        return active[0] if active else 0

    def size(self, window):
        root, x, y = c_window(), ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not _lib.XGetGeometry(self.dpy, window, ctypes.byref(root), ctypes.byref(x),
                                 ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                                 ctypes.byref(border), ctypes.byref(depth)):
            return None
        return w.value, h.value

    def position(self, window):
        """Top-left corner of the window's client area on the screen."""
        x, y, child = ctypes.c_int(), ctypes.c_int(), c_window()
        _lib.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value

    def frame_extents(self, window):
        """Left, right, top and bottom of the frame the window manager draws round it."""
        return (self.prop(window, "_NET_FRAME_EXTENTS") or [0, 0, 0, 0])[:4]

    def top_windows(self):
        """Every window straight below the root: clients' frames, and the windows that pass the
        window manager by (menus, tooltips)."""
        root, parent = c_window(), c_window()
        children, count = ctypes.POINTER(c_window)(), ctypes.c_uint()
        if not _lib.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return []
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                _lib.XFree(children)

    def popup_place(self, window):
        """x, y, width and height of a window that passes the window manager by, while it is
        shown on the screen; else None."""
        attributes = XWindowAttributes()
        if not _lib.XGetWindowAttributes(self.dpy, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != IS_VIEWABLE or not attributes.override_redirect:
            return None
        return attributes.x, attributes.y, attributes.width, attributes.height

    def describe(self, window):
        return {
            "title": self.title(window),
            "state": self.wm_state(window),
            "net": self.net_states(window),
            "active": self.active() == window,
        }

    def send(self, window, target, message, values, mask=0):
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom(message)
        event.xclient.format = 32
        for i, v in enumerate(values):
            event.xclient.l[i] = v
        _lib.XSendEvent(self.dpy, target, 0, mask, ctypes.byref(event))

    def flush(self):
        _lib.XSync(self.dpy, 0)

    def capture(self, window):
        """The window's pixels as rows of RGB bytes, or None when it cannot be read."""
        size = self.size(window)
        if not size:
            return None
        w, h = size
        image = _lib.XGetImage(self.dpy, window, 0, 0, w, h, ~0 & 0xFFFFFFFF, ZPIXMAP)
        if not image:
            return None
        try:
            im = image.contents
            masks = (im.red_mask, im.green_mask, im.blue_mask)
            if im.bits_per_pixel == 32 and im.byte_order == 0 and masks == (
                    0xFF0000, 0xFF00, 0xFF):
                # The usual true-colour layout, B G R x in memory: reorder whole rows.
                data = ctypes.string_at(im.data, im.bytes_per_line * h)
                rows = []
                for y in range(h):
                    pixels = data[y * im.bytes_per_line:y * im.bytes_per_line + 4 * w]
                    row = bytearray(3 * w)
                    row[0::3], row[1::3], row[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
                    rows.append(bytes(row))
                return rows
            shifts = [(m, (m & -m).bit_length() - 1) for m in masks]
            return [bytes(((_lib.XGetPixel(image, x, y) & m) >> s) & 0xFF
                          for x in range(w) for m, s in shifts) for y in range(h)]
        finally:
            _lib.XDestroyImage(image)


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    h, w = len(rows), len(rows[0]) // 3
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def poll(timeout, probe):
    """probe() until it gives something true or the time is up; returns its last result."""
    end = time.monotonic() + timeout
    while True:
        result = probe()
        if result or time.monotonic() >= end:
            return result
        time.sleep(POLL)


def process_ended(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except OSError:
        return True


def cmd_wait_wm(d, a):
    if not poll(a.timeout, lambda: d.prop(d.root, "_NET_SUPPORTING_WM_CHECK")):
        sys.exit("no window manager after %gs" % a.timeout)


def cmd_wait(d, a):
    def fits(w):
        if w == a.exclude:
            return False
        if a.title is not None and d.title(w) != a.title:
            return False
        if a.title_re is not None and not re.fullmatch(a.title_re, d.title(w)):
            return False
        if a.state and d.wm_state(w) != a.state:
            return False
        if a.state == "normal" and "hidden" in d.net_states(w):
            return False
        if a.above and ("above" not in d.net_states(w) or d.topmost() != w):
            return False
        return not a.active or d.active() == w

    def probe():
        if a.win:
            return a.win if fits(a.win) else None
        return next((w for w in d.clients() if d.pid_of(w) == a.pid and fits(w)), None)

    found = poll(a.timeout, probe)
    if not found:
        seen = [a.win] if a.win else [w for w in d.clients() if d.pid_of(w) == a.pid]
        sys.exit("no window fits after %gs; windows now: %s" % (
            a.timeout, "; ".join("%d %s" % (w, d.describe(w)) for w in seen) or "none"))
    print(found)


def cmd_popup(d, a):
    # A menu passes the window manager by (override-redirect); the program has no tooltips
    # that would too.
    def shown():
        for w in d.top_windows():
            if d.pid_of(w) != a.pid:
                continue
            place = d.popup_place(w)
            if place:
                return w, place
        return None

    if a.gone:
        if not poll(a.timeout, lambda: not shown()):
            sys.exit("process %d still shows a popup menu after %gs" % (a.pid, a.timeout))
        return
    found = poll(a.timeout, shown)
    if not found:
        sys.exit("process %d shows no popup menu after %gs" % (a.pid, a.timeout))
    print(found[0], "%d,%d,%d,%d" % found[1])


def cmd_stays_open(d, a):
    if poll(a.seconds, lambda: process_ended(a.pid)):
        sys.exit("process %d ended" % a.pid)


def cmd_props(d, a):
    info = d.describe(a.win)
    info["size"] = "%dx%d" % (d.size(a.win) or (0, 0))
    print(" ".join("%s=%s" % (k, ",".join(v) if isinstance(v, list) else v)
                   for k, v in info.items()))


def cmd_icon_sizes(d, a):
    # _NET_WM_ICON: width, height and width * height pixels, for each image in turn.
    data, sizes = d.prop(a.win, "_NET_WM_ICON") or [], []
    while len(data) >= 2:
        w, h = data[0], data[1]
        sizes.append((w, h))
        data = data[2 + w * h:]
    print(" ".join("%dx%d" % size for size in sorted(sizes)))


def cmd_placement(d, a):
    size = d.size(a.win)
    want = tuple(int(v) for v in a.size.split("x"))
    if size != want:
        sys.exit("client area is %s, not %s" % (size, want))
    (x, y), (sw, sh) = d.position(a.win), d.size(d.root)
    left, right, top, bottom = d.frame_extents(a.win)
    # Centred on the screen, the client area or the framed window: either is fine.
    dx = abs(2 * x + size[0] - sw)
    dy = abs(2 * y + size[1] - sh)
    if dx > left + right + 2 or dy > top + bottom + 2:
        sys.exit("client area at %d,%d is not centred on the %dx%d screen" % (x, y, sw, sh))


def cmd_close_box(d, a):
    # The rightmost button of the title bar; the title bar is the frame's top extent.
    (x, y), (w, _) = d.position(a.win), d.size(a.win)
    _, right, top, _ = d.frame_extents(a.win)
    if top < 8:
        sys.exit("window %d has no title bar" % a.win)
    print(x + w + right - top // 2, y - top // 2)


def cmd_shot(d, a):
    rows = d.capture(a.win or d.root)
    if not rows:
        sys.exit("cannot read window %d" % a.win)
    write_png(a.png, rows)


def cmd_activate(d, a):
    # Source 2: the request comes from a pager or taskbar, as when a person clicks there.
    d.send(a.win, d.root, "_NET_ACTIVE_WINDOW", [2, 0, 0], SUBSTRUCTURE_MASKS)
    d.flush()
    if not poll(a.timeout, lambda: d.active() == a.win and d.wm_state(a.win) == "normal"):
        sys.exit("window %d not active after %gs: %s" % (a.win, a.timeout, d.describe(a.win)))


def cmd_close(d, a):
    # What the close box does: the window manager asks the program to close the window.
    for w in a.wins:
        d.send(w, w, "WM_PROTOCOLS", [d.atom("WM_DELETE_WINDOW"), 0])
    d.flush()


def cmd_lcd(d, a):
    reference = lcd.load_reference(a.reference)
    state = {"text": "(no picture)", "rows": None}

    def probe():
        rows = d.capture(a.win)
        if not rows:
            return False
        state["rows"] = rows
        state["text"] = lcd.decode(reference, lambda x, y: tuple(rows[y][3 * x:3 * x + 3]))
        return state["text"] == a.expect

    ok = poll(a.timeout, probe)
    if state["rows"]:
        write_png(a.png, state["rows"])
    print(state["text"])
    if not ok:
        sys.exit(1)


def cmd_reference(d, a):
    lcd.save_reference(lcd.build_reference(a.orvex, a.workdir), a.out)


def cmd_watch(d, a):
    """One line per change of any of the program's windows, until the program ends."""
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    start = time.monotonic()
    last = {}
    with open(a.log, "w", encoding="utf-8", buffering=1) as log:
        ready = a.ready
        while not stop:
            ended = process_ended(a.pid)
            for w in d.clients():
                if d.pid_of(w) != a.pid:
                    continue
                info = d.describe(w)
                line = "win=%d title=%s state=%s net=%s active=%d" % (
                    w, info["title"], info["state"], ",".join(info["net"]) or "-",
                    info["active"])
                if last.get(w) != line:
                    last[w] = line
                    log.write("%.3f %s\n" % (time.monotonic() - start, line))
            if ready:
                open(ready, "w").close()
                ready = None
            if ended:
                break
            time.sleep(POLL)


def cmd_requests(d, a):
    """One line per message a client sends the window manager, until SIGTERM. Clients send
    them to the root window for the manager (SubstructureRedirect) and for any listener
    (StructureNotify or SubstructureNotify), so they are seen whatever the manager does."""
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    _lib.XSelectInput(d.dpy, d.root, NOTIFY_MASKS)
    d.flush()
    event = XEvent()
    with open(a.log, "w", encoding="utf-8", buffering=1) as log:
        if a.ready:
            open(a.ready, "w").close()
        while not stop:
            while _lib.XPending(d.dpy):
                _lib.XNextEvent(d.dpy, ctypes.byref(event))
                c = event.xclient
                if c.type != CLIENT_MESSAGE:
                    continue
                kind, data = d.atom_name(c.message_type), list(c.l)
                if kind == "_NET_WM_STATE":
                    detail = " ".join([NET_WM_STATE_ACTIONS.get(data[0], str(data[0]))] + [
                        d.atom_name(x).replace("_NET_WM_STATE_", "").lower()
                        for x in data[1:3] if x])
                else:
                    detail = " ".join(map(str, data))
                log.write("win=%d %s %s\n" % (c.window, kind, detail))
            time.sleep(POLL)


def cmd_titles(d, a):
    line = re.compile(r"\S+ win=(\d+) title=(.*) state=\S+ net=\S+ active=\d$")
    shown = []
    with open(a.log, encoding="utf-8") as log:
        for m in filter(None, map(line.match, log.read().splitlines())):
            if int(m.group(1)) == a.win and (not shown or shown[-1] != m.group(2)):
                shown.append(m.group(2))
    print("\n".join(shown))


def cmd_autorepeat(d, a):
    _lib.XAutoRepeatOn(d.dpy)
    _lib.XSync(d.dpy, 0)
    state = XKeyboardState()
    _lib.XGetKeyboardControl(d.dpy, ctypes.byref(state))
    if not state.global_auto_repeat:
        sys.exit("the keyboard's auto-repeat stays off")
    code = _lib.XKeysymToKeycode(d.dpy, _lib.XStringToKeysym(a.key.encode()))
    if not code or not state.auto_repeats[code // 8] & (1 << (code % 8)):
        sys.exit("the key %s (keycode %d) does not repeat" % (a.key, code))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = p.add_subparsers(dest="cmd", required=True)
    s = sub.add_parser("wait-wm")
    s.add_argument("--timeout", type=float, default=20)
    s = sub.add_parser("wait")
    s.add_argument("--pid", type=int)
    s.add_argument("--win", type=int)
    s.add_argument("--title")
    s.add_argument("--title-re")
    s.add_argument("--not", dest="exclude", type=int)
    s.add_argument("--state", choices=["normal", "iconic"])
    s.add_argument("--above", action="store_true")
    s.add_argument("--active", action="store_true")
    s.add_argument("--timeout", type=float, default=20)
    s = sub.add_parser("popup")
    s.add_argument("pid", type=int)
    s.add_argument("--gone", action="store_true")
    s.add_argument("--timeout", type=float, default=10)
    s = sub.add_parser("stays-open")
    s.add_argument("pid", type=int)
    s.add_argument("seconds", type=float)
    s = sub.add_parser("props")
    s.add_argument("win", type=int)
    s = sub.add_parser("icon-sizes")
    s.add_argument("win", type=int)
    s = sub.add_parser("placement")
    s.add_argument("win", type=int)
    s.add_argument("size")
    s = sub.add_parser("close-box")
    s.add_argument("win", type=int)
    s = sub.add_parser("shot")
    s.add_argument("win", type=int)
    s.add_argument("png")
    s = sub.add_parser("activate")
    s.add_argument("win", type=int)
    s.add_argument("--timeout", type=float, default=10)
    s = sub.add_parser("close")
    s.add_argument("wins", type=int, nargs="+")
    s = sub.add_parser("lcd")
    s.add_argument("win", type=int)
    s.add_argument("reference")
    s.add_argument("png")
    s.add_argument("--expect", required=True)
    s.add_argument("--timeout", type=float, default=10)
    s = sub.add_parser("reference")
    s.add_argument("orvex")
    s.add_argument("workdir")
    s.add_argument("out")
    s = sub.add_parser("watch")
    s.add_argument("pid", type=int)
    s.add_argument("log")
    s.add_argument("--ready")
    s = sub.add_parser("requests")
    s.add_argument("log")
    s.add_argument("--ready")
    s = sub.add_parser("titles")
    s.add_argument("log")
    s.add_argument("win", type=int)
    s = sub.add_parser("autorepeat")
    s.add_argument("key")
    a = p.parse_args()
    if a.cmd in ("reference", "titles"):
        return globals()["cmd_" + a.cmd](None, a)
    if a.cmd == "wait" and not (a.pid or a.win):
        p.error("wait needs --pid or --win")
    globals()["cmd_" + a.cmd.replace("-", "_")](Display(), a)


if __name__ == "__main__":
    main()
