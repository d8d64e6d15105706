#!/usr/bin/env python3
"""The cost of building the tests against the cost of building the engine.

Builds the engine's objects and every test executable in a build folder of its
own, from scratch and with the compiler cache off, and records the processor
time (user + system) of every compiler run. Reports the CPU seconds per 1,000
source lines of the test objects and of the engine objects, and their ratio.
Precompiled headers count for the side whose targets they serve.

  bench/Runner/BuildCost.py [--build-dir build-cost] [--jobs 2] [--keep] [--rows FILE]

With --rows the result is also written as a row of the table that ends
`make bench` (bench/Runner/BenchTable.h): row, ours, peer, goal and unit.

Run from the top of the source tree. With --record LOG -- COMMAND... it is the
compiler launcher that does the recording (used by the build it starts).
"""
import argparse
import glob
import os
import re
import resource
import shutil
import subprocess
import sys

TARGET_RE = re.compile(r"CMakeFiles/([^/]+)\.dir/")
# Test CPU seconds per line against the engine's, at most.
GOAL = 1.5
ROW = "test compile CPU per line ÷ engine compile CPU per line"


def record(log_path, command):
    """Runs one compiler command and appends its object and CPU seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    rc = subprocess.call(command)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    output = ""
    for i, arg in enumerate(command):
        if arg == "-o" and i + 1 < len(command):
            output = command[i + 1]
    with open(log_path, "a") as log:
        log.write("%s\t%.4f\n" % (output, cpu))
    return rc


def count_lines(paths):
    total = 0
    for path in paths:
        with open(path, "rb") as f:
            total += f.read().count(b"\n")
    return total


def source_lines(top):
    """Lines of the engine's sources and of the tests' sources, by side."""
    engine, tests = [], []
    for path in glob.glob(os.path.join(top, "**", "*.c*"), recursive=True):
        rel = os.path.relpath(path, top)
        if not rel.endswith((".cpp", ".c")) or rel.startswith(("build", "bench" + os.sep, "cmake" + os.sep)):
            continue
        if os.sep + "Tests" + os.sep in os.sep + rel:
            tests.append(path)
        elif os.sep + "Main" + os.sep not in os.sep + rel:
            engine.append(path)
    test_dirs = {os.path.dirname(p) for p in tests}
    # every test executable also compiles the shared test main
    test_main = os.path.join(top, "cmake", "TestMain.cpp")
    test_lines = count_lines(tests) + len(test_dirs) * count_lines([test_main])
    return count_lines(engine), test_lines


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--record":
        sys.exit(record(sys.argv[2], sys.argv[4:] if sys.argv[3] == "--" else sys.argv[3:]))

    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build-cost")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--keep", action="store_true", help="keep the build folder")
    parser.add_argument("--rows", help="write the result as a row of the benchmark table")
    args = parser.parse_args()

    top = os.getcwd()
    build = os.path.abspath(args.build_dir)
    log_path = os.path.join(build, "compile-cpu.log")
    shutil.rmtree(build, ignore_errors=True)
    os.makedirs(build)
    launcher = os.path.join(build, "record-compile")
    with open(launcher, "w") as f:
        f.write('#!/bin/sh\nexec "%s" "%s" --record "%s" -- "$@"\n'
                % (sys.executable, os.path.abspath(__file__), log_path))
    os.chmod(launcher, 0o755)

    env = dict(os.environ)
    # With the compiler cache in the way, it runs the recorder; without it,
    # the recorder is the launcher itself.
    env["CCACHE_DISABLE"] = "1"
    env["CCACHE_PREFIX"] = launcher
    subprocess.check_call(["cmake", "-S", top, "-B", build, "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                           "-DCMAKE_CXX_COMPILER_LAUNCHER=" + launcher,
                           "-DCMAKE_C_COMPILER_LAUNCHER=" + launcher],
                          env=env, stdout=subprocess.DEVNULL)
    subprocess.check_call(["cmake", "--build", build, "-j", str(args.jobs)], env=env, stdout=subprocess.DEVNULL)

    cpu = {"engine": 0.0, "tests": 0.0}
    objects = {"engine": 0, "tests": 0}
    with open(log_path) as log:
        for line in log:
            output, seconds = line.rstrip("\n").rsplit("\t", 1)
            m = TARGET_RE.search(output)
            # the program's own entry point belongs to neither side
            if not m or m.group(1) == "Vimo":
                continue
            side = "tests" if m.group(1).endswith("Tests") else "engine"
            cpu[side] += float(seconds)
            objects[side] += 1
    engine_lines, test_lines = source_lines(top)
    engine_rate = cpu["engine"] / (engine_lines / 1000.0)
    test_rate = cpu["tests"] / (test_lines / 1000.0)
    print("%-7s %8s %8s %10s %16s" % ("side", "objects", "lines", "CPU s", "CPU s/1000 lines"))
    print("%-7s %8d %8d %10.1f %16.2f" % ("engine", objects["engine"], engine_lines, cpu["engine"], engine_rate))
    print("%-7s %8d %8d %10.1f %16.2f" % ("tests", objects["tests"], test_lines, cpu["tests"], test_rate))
    ratio = test_rate / engine_rate if engine_rate > 0 else 0
    print("tests / engine per line: %.2f (goal %.1f: %s)" % (ratio, GOAL, "met" if ratio <= GOAL else "MISSED"))
    if args.rows:
        with open(args.rows, "w") as rows:
            rows.write("%s\t%.4f\t%.4f\t%.2f\tCPU s/1000 lines\n" % (ROW, test_rate, engine_rate, GOAL))
    if not args.keep:
        shutil.rmtree(build, ignore_errors=True)


if __name__ == "__main__":
    main()
