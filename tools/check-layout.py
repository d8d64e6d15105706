#!/usr/bin/env python3
"""The layout check: the folder map of docs/Layout.md (its "## Folders"
section) names every folder of the tree, and no folder that does not exist;
every document the README names exists; and no folder holds more than
MOST_FILES files directly (its sub-folders' files apart), so a crowded folder
gets sub-folders by concern.

The folders are those that hold tracked files (with their parents), apart
from the test folders, which mirror their code's folders under each
subsystem's one Tests/ folder, and the sample content's inner folders. The
map names a folder as a path in backticks ending in "/". The README names a
document as a relative Markdown link or a path in backticks ending in ".md".

    tools/check-layout.py [ROOT]     # ROOT: the source tree (default: this one)
"""

import os
import re
import subprocess
import sys

LAYOUT = "docs/Layout.md"
FOLDERS_HEADING = "## Folders"
SKIPPED_BELOW = ("SampleContent",)
MOST_FILES = 30
FOLDER_NAME = re.compile(r"`([A-Za-z0-9_.][A-Za-z0-9_./-]*)/`")
DOCUMENT_LINK = re.compile(r"\]\(([^)#\s]+\.md)(?:#[^)]*)?\)|`([A-Za-z0-9_.][A-Za-z0-9_./-]*\.md)`")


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


def crowded_folders(files):
    """Folders holding more than MOST_FILES files directly, with their counts."""
    counts = {}
    for path in files:
        folder = path.rsplit("/", 1)[0] if "/" in path else ""
        counts[folder] = counts.get(folder, 0) + 1
    return sorted((folder, count) for folder, count in counts.items()
                  if count > MOST_FILES and folder)


def map_folders(text):
    """The folders the map's section names; None without the section."""
    start = text.find(FOLDERS_HEADING)
    if start < 0:
        return None
    end = text.find("\n## ", start + 1)
    section = text[start:end if end >= 0 else len(text)]
    return set(FOLDER_NAME.findall(section))


def readme_documents(text):
    documents = set()
    for link, quoted in DOCUMENT_LINK.findall(text):
        name = link or quoted
        if "://" not in name:
            documents.add(os.path.normpath(name).replace(os.sep, "/"))
    return documents


def read(root, name):
    try:
        with open(os.path.join(root, name), encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def check(root):
    faults = []
    readme = read(root, "README.md")
    if readme is None:
        faults.append("README.md: missing")
    else:
        faults += ["README.md: names %s, which does not exist" % d
                   for d in sorted(readme_documents(readme)) if not os.path.isfile(os.path.join(root, d))]
    layout = read(root, LAYOUT)
    named = map_folders(layout) if layout is not None else None
    if named is None:
        return faults + ["%s: no %s section" % (LAYOUT, FOLDERS_HEADING[3:])]
    files = tracked_files(root)
    faults += ["%s/: holds %d files directly, more than %d: give it sub-folders by concern"
               % (folder, count, MOST_FILES) for folder, count in crowded_folders(files)]
    existing = tree_folders(files)
    faults += ["%s: folder %s/ is not in the map" % (LAYOUT, d) for d in sorted(existing - named)]
    faults += ["%s: the map names %s/, which does not exist" % (LAYOUT, d) for d in sorted(named - existing)]
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
