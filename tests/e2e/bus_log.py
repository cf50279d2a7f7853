#!/usr/bin/env python3
"""What the timer said on the session bus, read from dbus-monitor's log, one message a line.

  bus_log.py LOG

prints, in the order they were sent:
  T update URI progress=P progress-visible=B count=N count-visible=B urgent=B
  T notify app=A icon=I summary=S body=B actions=K,L,... hints=K:V,... timeout=N
  T notified id=N                       (the notification service's answer to a notify)
  T close id=N                          (CloseNotification)
  T action id=N key=K                   (ActionInvoked)
  T closed id=N reason=R                (NotificationClosed)
T is the time the monitor saw the message, in seconds. Every other message is left out.
"""

import re
import sys

HEADER = re.compile(r"^(signal|method call|method return|error) (.*)$")
FIELD = re.compile(r"(\w+)=(\S+)")
SCALAR = re.compile(r'^(string|object path|uint32|int32|uint64|int64|double|boolean|byte|uint16|int16) (.*)$')


def parse_scalar(kind, text):
    if kind in ("string", "object path"):
        return text[1:-1] if text.startswith('"') and text.endswith('"') else text
    if kind == "boolean":
        return text == "true"
    if kind == "double":
        return float(text)
    return int(text)


def parse_values(lines, i, end):
    """Values from lines[i] on, up to a line that is `end`; returns them and the next index."""
    values = []
    while i < len(lines):
        line = lines[i].strip()
        i += 1
        if line == end:
            break
        if line.startswith("variant"):
            line = line[len("variant"):].strip()
        if line == "array [":
            items, i = parse_values(lines, i, "]")
            if items and all(isinstance(x, tuple) for x in items):
                values.append(dict(items))
            else:
                values.append(items)
        elif line == "dict entry(":
            pair, i = parse_values(lines, i, ")")
            values.append(tuple(pair[:2]))
        elif line:
            m = SCALAR.match(line)
            if m:
                values.append(parse_scalar(m.group(1), m.group(2)))
    return values, i


def messages(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    starts = [i for i, line in enumerate(lines) if HEADER.match(line)]
    for n, start in enumerate(starts):
        stop = starts[n + 1] if n + 1 < len(starts) else len(lines)
        kind, rest = HEADER.match(lines[start]).groups()
        fields = dict(FIELD.findall(rest.replace(";", " ")))
        args, _ = parse_values(lines[start + 1:stop], 0, None)
        yield kind, fields, args


def text(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return ("%.4f" % value).rstrip("0").rstrip(".")
    return str(value)


def main():
    notify_calls = {}  # (sender, serial) of each notify call
    for kind, f, args in messages(sys.argv[1]):
        t = f.get("time", "?")
        member = f.get("member")
        if kind == "signal" and member == "Update" and len(args) == 2:
            props = args[1]
            print(t, "update", args[0], " ".join(
                "%s=%s" % (k, text(props[k])) for k in
                ("progress", "progress-visible", "count", "count-visible", "urgent") if k in props))
        elif kind == "method call" and member == "Notify" and len(args) == 8:
            notify_calls[(f.get("sender"), f.get("serial"))] = True
            app, _, icon, summary, body, actions, hints, timeout = args
            print(t, "notify", "app=%s icon=%s summary=%s body=%s actions=%s hints=%s timeout=%s" % (
                app, icon, summary, body, ",".join(actions),
                ",".join("%s:%s" % (k, text(v)) for k, v in sorted(hints.items())), timeout))
        elif kind == "method return" and (f.get("destination"), f.get("reply_serial")) in notify_calls:
            print(t, "notified", "id=%s" % args[0])
        elif kind == "method call" and member == "CloseNotification":
            print(t, "close", "id=%s" % args[0])
        elif kind == "signal" and member == "ActionInvoked":
            print(t, "action", "id=%s key=%s" % (args[0], args[1]))
        elif kind == "signal" and member == "NotificationClosed":
            print(t, "closed", "id=%s reason=%s" % (args[0], args[1]))


if __name__ == "__main__":
    main()
