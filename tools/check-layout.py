#!/usr/bin/env python3
"""The layout check: the README's Layout names every folder of the tree, and
no folder that does not exist.

The folders are those that hold tracked files (with their parents), apart
from the test folders, which mirror their code's folders under each
subsystem's one Tests/ folder, and the sample content's inner folders. The
README names a folder as a path in backticks ending in "/".

    tools/check-layout.py [ROOT]     # ROOT: the source tree (default: this one)
"""

import os
import re
import subprocess
import sys

SKIPPED_BELOW = ("SampleContent",)
FOLDER_NAME = re.compile(r"`([A-Za-z0-9_.][A-Za-z0-9_./-]*)/`")


def tracked_files(root):
    """Files git tracks, or every file outside hidden and build folders when
    the tree is not a git checkout."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files"], check=True,
                             capture_output=True, text=True).stdout
        return [line for line in out.splitlines() if line]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, subfolders, names in os.walk(root):
            rel = os.path.relpath(folder, root)
            subfolders[:] = [d for d in subfolders
                             if not d.startswith("build") and d != ".git"]
            files += [os.path.normpath(os.path.join(rel, n)).replace(os.sep, "/") for n in names]
        return files


def tree_folders(files):
    folders = set()
    for path in files:
        parts = path.split("/")[:-1]
        for depth in range(1, len(parts) + 1):
            part = parts[:depth]
            if "Tests" in part:
                break
            if part[0] in SKIPPED_BELOW and depth > 1:
                break
            folders.add("/".join(part))
    return folders


def readme_folders(text):
    start = text.find("## Layout")
    if start < 0:
        return None
    end = text.find("\n## ", start + 1)
    section = text[start:end if end >= 0 else len(text)]
    return set(FOLDER_NAME.findall(section))


def check(root):
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        named = readme_folders(f.read())
    if named is None:
        return ["README.md: no Layout section"]
    existing = tree_folders(tracked_files(root))
    faults = ["README.md: folder %s/ is not in the Layout" % d for d in sorted(existing - named)]
    faults += ["README.md: the Layout names %s/, which does not exist" % d for d in sorted(named - existing)]
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
