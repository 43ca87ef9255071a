#!/usr/bin/env python3
"""Fails when a file under src/ includes from a folder its library may not use.

The arrows are the README's: each library links only the ones named here and,
through them, what those link. Run from anywhere; exit status 1 on a finding.
"""
import pathlib
import re
import sys

LINKS = {
    "app": ["batch", "platform"],
    "cli": ["batch", "platform"],
    "batch": ["settings", "filelist", "metadata", "imaging"],
    "settings": ["filelist"],
    "filelist": ["core"],
    "metadata": ["readers"],
    "imaging": ["readers", "platform"],
    "readers": ["colour"],
    "colour": ["core"],
    "platform": ["core"],
    "core": ["resources"],
    "resources": [],
}


def reachable(folder):
    seen = {folder}
    stack = [folder]
    while stack:
        for below in LINKS[stack.pop()]:
            if below not in seen:
                seen.add(below)
                stack.append(below)
    return seen


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    findings = []
    for folder in LINKS:
        allowed = reachable(folder)
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = re.match(r'\s*#\s*include\s+"([a-z_]+)/', line)
                if match and match.group(1) in LINKS and match.group(1) not in allowed:
                    findings.append(f"{path.relative_to(src.parent)}:{number}: {folder} may not include {match.group(1)}")
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
