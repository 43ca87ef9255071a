#!/usr/bin/env bash
# Prints the window's accessibility tree as screen readers get it over AT-SPI,
# page by page, under Xvfb with Qt's bridge on, and counts the controls by
# role. Lists what a reader cannot use: unknown roles, unnamed focusable
# controls, a button holding a button. Needs at-spi2-core and python3-pyatspi.
#   [LUMIVO_LANGUAGE=en] scripts/dump_atspi_tree.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build}/src/app/lumivo"
[ -x "$program" ] || { echo "no $program" >&2; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

export LUMIVO_LANGUAGE="${LUMIVO_LANGUAGE:-de}" LUMIVO_CONFIG_DIR="$config" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  sleep 1
  "$0" &
  window=$!
  sleep 3
  status=0
  /usr/bin/python3 - <<"PY" || status=$?
import sys, time
import pyatspi

INTERACTIVE = {"push button", "check box", "radio button", "spin button", "text", "list", "combo box",
               "slider", "page tab", "page tab list", "toggle button", "table", "tree"}
app = next((a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name.lower().startswith("lumivo")), None)
if app is None:
    sys.exit("the window did not reach the accessibility bus")
frame = app[0]
seen, problems = {}, set()

def walk(node, depth, out):
    role = node.getRoleName()
    states = node.getState()
    focusable = states.contains(pyatspi.STATE_FOCUSABLE)
    showing = states.contains(pyatspi.STATE_SHOWING)
    out.append("%s%s \"%s\"%s" % ("  " * depth, role, node.name, " focusable" if focusable else ""))
    key = (role, node.name, node.getIndexInParent(), node.parent.name if node.parent else "")
    seen.setdefault(key, role)
    if showing and role in ("unknown", "invalid"):
        problems.add("unknown role: \"%s\"" % node.name)
    if role in INTERACTIVE and focusable and not node.name.strip():
        problems.add("%s without a name, in \"%s\"" % (role, node.parent.name if node.parent else ""))
    if role == "push button" and node.childCount == 1 and node[0].getRoleName() == "push button":
        problems.add("button \"%s\" holds a button" % node.name)
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)

if frame.getRoleName() != "frame":
    problems.add("the window is a %s, not a frame" % frame.getRoleName())
tabs = []
def find_tabs(node):
    for child in node:
        if child is None:
            continue
        if child.getRoleName() == "page tab":
            tabs.append(child)
        else:
            find_tabs(child)
find_tabs(frame)
for tab in tabs or [None]:
    if tab is not None:
        tab.queryAction().doAction(0)
        time.sleep(0.5)
    out = []
    walk(frame, 0, out)
    print("== page %s ==" % (tab.name if tab is not None else "-"))
    print("\n".join(out))
counts = {}
for role in seen.values():
    if role in INTERACTIVE:
        counts[role] = counts.get(role, 0) + 1
print("== %d controls: %s" % (sum(counts.values()), ", ".join("%s=%d" % kv for kv in sorted(counts.items()))))
for problem in sorted(problems):
    print("problem:", problem)
sys.exit(1 if problems else 0)
PY
  kill "$window" "$bus"
  exit $status
' "$program"
