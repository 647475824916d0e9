#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

The layers, lowest first: platform/, replay/, the analyzer's floors
analyzer/base < reading < stats < writing < run, and the programs player/,
launcher/ and updater/, which stand on platform/ (the player on replay/, and
the updater on replay/'s number rule)
and never include the analyzer or one another. A test or benchmark may also
include the shared test support and the report generator.

Usage: include_layers.py SOURCE_ROOT   (prints every offending line)
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

ANALYZER_FLOORS = ["base", "reading", "stats", "writing", "run"]

# What each layer may include besides itself.
ALLOWED = {
    "platform": {"platform"},
    "replay": {"platform", "replay"},
    "player": {"platform", "replay", "player"},
    "launcher": {"platform", "launcher"},
    "updater": {"platform", "replay", "updater"},
}
for index, floor in enumerate(ANALYZER_FLOORS):
    ALLOWED["analyzer/" + floor] = {"platform", "replay"} | {
        "analyzer/" + lower for lower in ANALYZER_FLOORS[: index + 1]
    }

# Shared test code: tests/support (included as "support/...") and the generator.
TEST_SUPPORT = {"support", "tools/report_generator"}

SOURCE_SUFFIXES = (".h", ".cpp", ".h.in")
CHECKED_FOLDERS = ["platform", "replay", "analyzer", "player", "launcher", "updater"]


def layer_of(path):
    """The layer a path inside the source tree belongs to, or None."""
    parts = path.replace(os.sep, "/").split("/")
    if parts[0] == "analyzer":
        return "analyzer/" + parts[1] if len(parts) > 2 and parts[1] in ANALYZER_FLOORS else None
    if parts[0] == "tests" and len(parts) > 1 and parts[1] == "support":
        return "support"
    if parts[0] == "tools" and len(parts) > 1 and parts[1] == "report_generator":
        return "tools/report_generator"
    if parts[0] in ("platform", "replay", "player", "launcher", "updater", "support"):
        return parts[0]
    return parts[0] if len(parts) > 1 else None


def is_test(path):
    name = os.path.basename(path)
    stem = name.rsplit(".", 1)[0]
    return stem.endswith(("_test", "_bench", "_fuzz")) or "/tests/" in "/" + path


def included_path(source, target, root):
    """The include as a path from the source root (a sibling file wins)."""
    sibling = os.path.normpath(os.path.join(os.path.dirname(source), target))
    if os.path.exists(os.path.join(root, sibling)):
        return sibling
    return os.path.normpath(target)


def problems_in(root, source, lines):
    """Every include of `source` (a path from `root`) that reaches above its layer."""
    own = layer_of(source)
    if own not in ALLOWED:
        return []
    allowed = set(ALLOWED[own])
    if is_test(source):
        allowed |= TEST_SUPPORT
    found = []
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = included_path(source, match.group(1), root)
        target_layer = layer_of(target)
        if target_layer is not None and target_layer not in allowed:
            found.append(f"{source}:{number}: {own} includes {match.group(1)} ({target_layer})")
    return found


def all_problems(root):
    found = []
    for folder in CHECKED_FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as text:
                    found += problems_in(root, os.path.relpath(path, root), text.read().splitlines())
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = sys.argv[1]
    if not os.path.isdir(os.path.join(root, "analyzer")):
        print(f"include_layers: {root} is not the source root", file=sys.stderr)
        return 2
    found = all_problems(root)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
