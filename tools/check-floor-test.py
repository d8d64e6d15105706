#!/usr/bin/env python3
"""Tests of tools/check-floor.py on small trees made for the purpose: a clean
floor passes; an include of a higher folder, directly or by a relative path,
fails and names the file and line; Tests/ and Fuzz/ folders are not read."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-floor.py")

CLEAN_FILES = {
    "Engine/Base/Types.h": "#pragma once\n#include <cstdint>\n",
    "Engine/Base/Log/Log.h": '#pragma once\n#include "Engine/Base/Types.h"\n',
    "Engine/Base/Log/Log.cpp": '#include "Engine/Base/Log/Log.h"\n#include "Log.h"\n#include "../Types.h"\n'
                               '// #include "Engine/Core/Commented.h"\n#include <cstdio>\n',
    "Engine/Base/Tests/Log/LogTest.cpp": '#include "Engine/Core/System/ExitCallbacks.h"\n',
    "Engine/Base/Fuzz/LogFuzz.cpp": '#include "Engine/Files/Streams/Stream.h"\n',
    "Platform/PlatformThread.h": '#pragma once\n#include "Engine/Base/Types.h"\n  #  include <pthread.h>\n',
    "Engine/Core/System/ExitCallbacks.h": '#pragma once\n#include "Engine/Base/Types.h"\n',
}


def make_tree(folder, files):
    for path, text in files.items():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


def run_check(folder):
    result = subprocess.run([sys.executable, CHECK, folder], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def expect(condition, message, output):
    if not condition:
        print(f"FAILED: {message}\n--- output of the check:\n{output}")
        sys.exit(1)


def main():
    with tempfile.TemporaryDirectory(prefix="VimoFloor.") as folder:
        make_tree(folder, CLEAN_FILES)
        code, output = run_check(folder)
        expect(code == 0, "a clean floor passes", output)

    faults = {
        "Engine/Base/Log/FatalError.cpp": ('#include "Engine/Base/Log/Log.h"\n'
                                           '#include "Engine/Core/System/ExitCallbacks.h"\n',
                                           "Engine/Base/Log/FatalError.cpp:2:"),
        "Engine/Base/Log/Relative.cpp": ('#include "../../Core/System/ExitCallbacks.h"\n',
                                         "Engine/Base/Log/Relative.cpp:1:"),
        "Platform/PlatformInput.cpp": ('#include <SDL2/SDL.h>\n\n#include "Engine/Input/Keys.h"\n',
                                       "Platform/PlatformInput.cpp:3:"),
    }
    for path, (text, location) in faults.items():
        with tempfile.TemporaryDirectory(prefix="VimoFloor.") as folder:
            make_tree(folder, CLEAN_FILES)
            make_tree(folder, {path: text})
            code, output = run_check(folder)
            expect(code == 1, f"{path} fails the check", output)
            expect(location in output, f"the failure names {location}", output)
            expect(output.count(": includes ") == 1, "only the one fault is named", output)

    with tempfile.TemporaryDirectory(prefix="VimoFloor.") as folder:
        code, output = run_check(folder)
        expect(code == 2, "a tree without the floor folders is refused", output)
    print("check-floor: all cases behave")


if __name__ == "__main__":
    main()
