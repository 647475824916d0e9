#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

The layers, lowest first: platform/, with platform/http, platform/process,
platform/sqlite and platform/surface each on platform/ alone; replay/; the
chronicle's floors chronicle/model (plain records, on nothing) < store (on
platform/sqlite) < site < program; the analyzer's floors analyzer/base <
reading < stats < writing < run, where stats and above may read the
chronicle's records and run may record and write the chronicle; and the
programs player/
(on platform/surface and replay/), launcher/ (on platform/http and
platform/process) and updater/ (on both of those and replay/'s number rule),
which never include the analyzer or one another. A test or benchmark may also
include the shared test support and the report generator.

Every include form counts: "..." (a sibling file first, then from the source
root) and <...> (from the source root), since the source root is on every
target's include path. Headers outside the project's folders (the standard
library, gtest, FLTK, SDL2, ...) belong to no layer.

Usage: include_layers.py SOURCE_ROOT   (prints every offending line)
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')

ANALYZER_FLOORS = ["base", "reading", "stats", "writing", "run"]

PLATFORM_PARTS = ["http", "process", "sqlite", "surface"]

CHRONICLE_FLOORS = ["model", "store", "site", "program"]

# What each layer may include besides itself.
ALLOWED = {
    "platform": {"platform"},
    "platform/http": {"platform", "platform/http"},
    "platform/process": {"platform", "platform/process"},
    "platform/sqlite": {"platform", "platform/sqlite"},
    "platform/surface": {"platform", "platform/surface"},
    "replay": {"platform", "replay"},
    "player": {"platform", "platform/surface", "replay", "player"},
    "launcher": {"platform", "platform/http", "platform/process", "launcher"},
    "updater": {"platform", "platform/http", "platform/process", "replay", "updater"},
}
for index, floor in enumerate(CHRONICLE_FLOORS):
    ALLOWED["chronicle/" + floor] = {"platform", "platform/sqlite"} | {
        "chronicle/" + lower for lower in CHRONICLE_FLOORS[: index + 1]
    }
ALLOWED["chronicle/model"] = {"chronicle/model"}
# What of the chronicle each analyzer floor may use.
ANALYZER_CHRONICLE = {"base": set(), "reading": set(), "stats": {"chronicle/model"},
                      "writing": {"chronicle/model"},
                      "run": {"chronicle/model", "chronicle/store", "chronicle/site",
                              "platform/sqlite"}}
for index, floor in enumerate(ANALYZER_FLOORS):
    ALLOWED["analyzer/" + floor] = {"platform", "replay"} | ANALYZER_CHRONICLE[floor] | {
        "analyzer/" + lower for lower in ANALYZER_FLOORS[: index + 1]
    }

# Shared test code: tests/support (included as "support/...") and the generator.
TEST_SUPPORT = {"support", "tools/report_generator"}

# Programs that check several layers together, with what they add to their own.
CHECK_PROGRAMS = {
    # Processes and downloads of the Windows platform, checked together under wine.
    "platform/process/windows_platform_check.cpp": {"platform/http"},
}

# The project's own top folders; an include under any other folder is a library's.
PROJECT_FOLDERS = {"platform", "replay", "analyzer", "chronicle", "player", "launcher", "updater", "support",
                   "bench", "cmake", "docs", "examples", "fuzz", "packaging", "scripts", "site",
                   "tests", "tools"}

SOURCE_SUFFIXES = (".h", ".cpp", ".h.in")
CHECKED_FOLDERS = ["platform", "replay", "analyzer", "chronicle", "player", "launcher", "updater"]


def layer_of(path):
    """The layer a path inside the source tree belongs to, or None."""
    parts = path.replace(os.sep, "/").split("/")
    if len(parts) < 2 or parts[0] not in PROJECT_FOLDERS:
        return None
    if parts[0] == "analyzer":
        return "analyzer/" + parts[1] if len(parts) > 2 and parts[1] in ANALYZER_FLOORS else None
    if parts[0] == "chronicle":
        return "chronicle/" + parts[1] if len(parts) > 2 and parts[1] in CHRONICLE_FLOORS else None
    if parts[0] == "platform" and len(parts) > 2 and parts[1] in PLATFORM_PARTS:
        return "platform/" + parts[1]
    if parts[0] == "tests" and parts[1] == "support":
        return "support"
    if parts[0] == "tools" and parts[1] == "report_generator":
        return "tools/report_generator"
    return parts[0]


def is_test(path):
    name = os.path.basename(path)
    stem = name.rsplit(".", 1)[0]
    return stem.endswith(("_test", "_bench", "_fuzz")) or "/tests/" in "/" + path


def included_path(source, target, root, quoted):
    """The include as a path from the source root (for "...", a sibling file wins)."""
    if quoted:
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
    allowed |= CHECK_PROGRAMS.get(source.replace(os.sep, "/"), set())
    found = []
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quoted = match.group(1) is not None
        written = match.group(1) if quoted else match.group(2)
        target_layer = layer_of(included_path(source, written, root, quoted))
        if target_layer is not None and target_layer not in allowed:
            found.append(f"{source}:{number}: {own} includes {written} ({target_layer})")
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
