#!/usr/bin/env python3
"""Tests of tools/check-headers.py on small trees made for the purpose: headers
that give their names one meaning each pass; one enumeration name in two
headers, or one macro defined twice, fails and names both headers; headers
of Tests/ and Fuzz/ folders and of folders outside the program are not read.

    tools/check-headers-test.py COMPILER
"""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-headers.py")

CLEAN_FILES = {
    "Engine/Graphics/Faces.h": "#pragma once\nenum CubeMapFace : int { CUBE_POSX = 0 };\n",
    "Engine/Rendering/Cube.h": "#pragma once\n#include \"Engine/Graphics/Faces.h\"\n"
                               "enum CubeDrawFace : int { CRF_NORTH = 0 };\n#define CRF_CORNERS 24\n",
    "Game/Cube.h": "#pragma once\n#define CRF_CORNERS 24\n",
    # Outside the program's headers: never included.
    "Engine/Rendering/Tests/Stand.h": "#pragma once\nenum CubeDrawFace : int { OTHER = 1 };\n",
    "Engine/Base/Fuzz/FuzzStand.h": "#pragma once\n#error not a program header\n",
    "bench/Bench.h": "#pragma once\nenum CubeMapFace : int { BENCH = 0 };\n",
}


def make_tree(folder, files):
    for path, text in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run_check(folder, compiler):
    result = subprocess.run([sys.executable, CHECK, folder, compiler], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def expect(condition, message, output):
    if not condition:
        print(f"FAILED: {message}\n--- output of the check:\n{output}")
        sys.exit(1)


def main():
    compiler = sys.argv[1] if len(sys.argv) > 1 else "c++"
    with tempfile.TemporaryDirectory(prefix="VimoHeaders.") as folder:
        make_tree(folder, CLEAN_FILES)
        code, output = run_check(folder, compiler)
        expect(code == 0, "headers with one meaning per name pass", output)
        expect("3 headers compile together" in output, "the program's three headers are counted", output)

    faults = {
        "an enumeration named in two headers": {
            "Engine/Rendering/Renderable.h": "#pragma once\nenum CubeMapFace : int { CRF_SOUTH = 1 };\n"},
        "a macro defined twice with two texts": {"ProcRender/Crumbs.h": "#pragma once\n#define CRF_CORNERS 6\n"},
    }
    for what, files in faults.items():
        with tempfile.TemporaryDirectory(prefix="VimoHeaders.") as folder:
            make_tree(folder, {**CLEAN_FILES, **files})
            code, output = run_check(folder, compiler)
            expect(code != 0, f"{what} fails", output)
            for path in files:
                expect(path in output, f"{what}: the message names {path}", output)
    print("check-headers-test: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
