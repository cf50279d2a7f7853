#!/usr/bin/python3
"""What a screen reader sees of a running program, through the accessibility bus (AT-SPI).

  atspi.py tree PID [--timeout S]               one line per object of the program's tree:
                                                depth, role, name, text, actions
  atspi.py act PID ROLE NAME ACTION [--timeout S]
                                                do the action of the object with that role
                                                and name, as a screen reader's user does
  atspi.py focus PID --count N [--ready FILE] [--timeout S]
                                                one line per menu item of the program that
                                                takes the focus (role, name, checked), as a
                                                screen reader hears them; the program's menus
                                                are not in its tree, only in these events.
                                                FILE is made once it listens; exit 1 when
                                                fewer than N come within the timeout

Run by Debian's own interpreter, which has python3-pyatspi. Every wait gives up after its
timeout; a program that never shows up on the bus is an error.
"""

import argparse
import sys
import time

import pyatspi
from gi.repository import GLib


def application(pid, timeout):
    """The program's application object, once it has a window on the bus."""
    end = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away while listed
                pass
        if time.monotonic() >= end:
            sys.exit("atspi.py: process %d has no window on the accessibility bus after %gs"
                     % (pid, timeout))
        time.sleep(0.1)


def walk(node, depth=0):
    yield depth, node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def actions_of(node):
    try:
        a = node.queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except NotImplementedError:
        return []


def cmd_tree(a):
    for depth, node in walk(application(a.pid, a.timeout)):
        print("%d role=%s name=%s text=%s actions=%s" % (
            depth, node.getRoleName(), node.name, text_of(node), ",".join(actions_of(node))))


def cmd_act(a):
    for _, node in walk(application(a.pid, a.timeout)):
        if node.getRoleName() == a.role and node.name == a.name:
            names = actions_of(node)
            if a.action not in names:
                sys.exit("atspi.py: %s %r has the actions %s" % (a.role, a.name, names))
            node.queryAction().doAction(names.index(a.action))
            return
    sys.exit("atspi.py: no %s named %r" % (a.role, a.name))


def cmd_focus(a):
    heard = []

    def on_focus(event):
        try:
            node = event.source
            if not event.detail1 or node.get_process_id() != a.pid:
                return
            role = node.getRoleName()
            if "menu item" not in role:
                return
            checked = node.getState().contains(pyatspi.STATE_CHECKED)
        except Exception:  # an object that went away as the event came
            return
        line = "role=%s name=%s checked=%d" % (role, node.name, checked)
        print(line, flush=True)
        heard.append(line)
        if len(heard) >= a.count:
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(int(a.timeout * 1000), pyatspi.Registry.stop)
    if a.ready:
        GLib.idle_add(lambda: open(a.ready, "w").close())
    pyatspi.Registry.start()
    if len(heard) < a.count:
        sys.exit("atspi.py: %d of %d focus events after %gs" % (len(heard), a.count, a.timeout))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = p.add_subparsers(dest="cmd", required=True)
    s = sub.add_parser("tree")
    s.add_argument("pid", type=int)
    s.add_argument("--timeout", type=float, default=20)
    s = sub.add_parser("act")
    s.add_argument("pid", type=int)
    s.add_argument("role")
    s.add_argument("name")
    s.add_argument("action")
    s.add_argument("--timeout", type=float, default=20)
    s = sub.add_parser("focus")
    s.add_argument("pid", type=int)
    s.add_argument("--count", type=int, required=True)
    s.add_argument("--ready")
    s.add_argument("--timeout", type=float, default=20)
    a = p.parse_args()
    globals()["cmd_" + a.cmd](a)


if __name__ == "__main__":
    main()
