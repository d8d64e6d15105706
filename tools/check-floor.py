#!/usr/bin/env python3
"""The floor check: Engine/Base and Platform include nothing from a higher folder.

Reads every #include line of the sources under Engine/Base and Platform (their
Tests/ and Fuzz/ folders aside: a test may bring up the whole engine) and
fails, naming file and line, on an include that reaches above the floor.
Allowed are system and library headers in <>, quoted paths under
"Engine/Base/" or "Platform/", and quoted paths relative to the including
file that stay inside those two folders. Where a base routine must call up,
the higher layer registers a hook at start-up instead.

    tools/check-floor.py [ROOT]     # ROOT: the source tree (default: this one)
"""

import os
import re
import sys

FLOOR_FOLDERS = ("Engine/Base", "Platform")
EXEMPT_FOLDERS = ("Tests", "Fuzz")
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cpp")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*(?:"([^"]*)"|<([^>]*)>|(.*))')


def is_floor_path(path):
    return any(path == folder or path.startswith(folder + "/") for folder in FLOOR_FOLDERS)


def resolve_quoted(root, including_folder, name):
    """The tree-relative path a quoted include names: the including file's own
    folder first, then the tree root (the one include directory)."""
    beside = os.path.normpath(os.path.join(including_folder, name))
    if os.path.isfile(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return os.path.normpath(name).replace(os.sep, "/")


def check_file(root, path):
    """The faults of one source file, as "path:line: message" texts."""
    faults = []
    folder = os.path.dirname(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for line_number, line in enumerate(f, 1):
            match = INCLUDE_LINE.match(line)
            if match is None:
                continue
            quoted, angled, other = match.groups()
            if angled is not None:
                continue
            if quoted is None:
                faults.append(f"{path}:{line_number}: include not read: {(other or '').strip()}")
                continue
            target = resolve_quoted(root, folder, quoted)
            if not is_floor_path(target) or target.startswith("../"):
                faults.append(f'{path}:{line_number}: includes "{quoted}" from above the floor')
    return faults


def floor_sources(root):
    for floor in FLOOR_FOLDERS:
        top = os.path.join(root, floor)
        for folder, subfolders, files in os.walk(top):
            subfolders[:] = sorted(s for s in subfolders if s not in EXEMPT_FOLDERS)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.abspath(root)
    missing = [f for f in FLOOR_FOLDERS if not os.path.isdir(os.path.join(root, f))]
    if missing:
        print(f"check-floor: no {', '.join(missing)} under {root}", file=sys.stderr)
        return 2
    faults = []
    count = 0
    for path in floor_sources(root):
        count += 1
        faults.extend(check_file(root, path))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check-floor: {len(faults)} include(s) above the floor in "
              f"{' and '.join(FLOOR_FOLDERS)}", file=sys.stderr)
        return 1
    print(f"check-floor: {count} files of {' and '.join(FLOOR_FOLDERS)} include nothing above them")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
