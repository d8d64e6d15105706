#!/usr/bin/env python3
"""One meaning per global name: every header of the program compiled together.

Writes one file that includes every header (".h") of the program's code
folders, their Tests/ and Fuzz/ folders aside, in path order, and has the
compiler check it without making code. Two headers that give one global name
two meanings (two enumerations or classes of one name, an inline function
defined twice, a macro defined twice with different texts) cannot be
included together; the compiler's messages name both places, and the check
fails. Warnings the compiler gives by default count as errors: a macro
defined again is only a warning otherwise.

    tools/check-headers.py ROOT COMPILER [FLAG ...]

ROOT is the source tree, COMPILER the C++ compiler, the FLAGs its include
folders and definitions (the tree's root is added first).
"""

import os
import subprocess
import sys
import tempfile

CODE_FOLDERS = ("Engine", "Platform", "Game", "Network", "Console", "Debug", "Macro", "ScriptLua", "Shaders",
                "ProcRender")
EXEMPT_FOLDERS = ("Tests", "Fuzz")


def program_headers(root):
    """Tree-relative paths of the headers, sorted."""
    headers = []
    for top in CODE_FOLDERS:
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = sorted(d for d in subfolders if d not in EXEMPT_FOLDERS)
            for name in files:
                if name.endswith(".h"):
                    headers.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(headers)


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    root, compiler, flags = os.path.abspath(argv[1]), argv[2], argv[3:]
    headers = program_headers(root)
    if not headers:
        print(f"check-headers: no headers found under {root}")
        return 1
    text = "// Every header of the program, once.\n" + "".join(f'#include "{h}"\n' for h in headers)
    with tempfile.TemporaryDirectory(prefix="VimoHeaders.") as folder:
        unit = os.path.join(folder, "AllHeaders.cpp")
        with open(unit, "w") as f:
            f.write(text)
        command = [compiler, "-std=c++20", "-fsyntax-only", "-Werror", "-I" + root] + flags + [unit]
        result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        print(result.stdout + result.stderr)
        print(f"check-headers: {len(headers)} headers do not compile together (see above)")
        return 1
    print(f"check-headers: {len(headers)} headers compile together")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
