#!/usr/bin/env python3
"""Runs one step of the build and says what it cost.

    scripts/step-time.py NAME -- COMMAND...

Runs COMMAND, then prints "step NAME: <wall> s wall, <cpu> s CPU" (CPU is
user + system time of the command and everything it started) and exits with
the command's status.
"""
import resource
import subprocess
import sys
import time


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.stderr.write(__doc__)
        return 2
    name, command = sys.argv[1], sys.argv[3:]
    start = time.monotonic()
    try:
        status = subprocess.call(command)
    except OSError as error:
        sys.stderr.write("step %s: cannot run %s: %s\n" % (name, command[0], error))
        return 127
    wall = time.monotonic() - start
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    print("step %s: %.0f s wall, %.0f s CPU" % (name, wall, usage.ru_utime + usage.ru_stime), flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
