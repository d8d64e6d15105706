#!/usr/bin/env bash
# Runs test executables of a build folder whole, one process each, so that a
# sanitizer sees each executable's threads in one run without paying a
# process start for every test (tests restore what they change, so a whole
# run passes as the per-test runs do). The GL device's tests go through
# ctest, which gives them the environment of their software driver and runs
# them in their shards. Death tests start a fresh copy of the program, as a
# whole run has threads running when they fork. Suites named "...LargeTest"
# check big data sets on one thread against brute force; a race checker has
# nothing to find in them and would spend minutes on each, so they are left
# to the address-checked run.
# usage: run-tests-whole.sh <build folder> <executable>...
set -uo pipefail
strBuild=$1
shift
ctFailed=0
for strExe in "$@"; do
  echo "== $strExe"
  if [ "$strExe" = GraphicsOGLTests ]; then
    ctest --test-dir "$strBuild" --output-on-failure -R '^GraphicsOGLTests_[0-9]+$' || ctFailed=$((ctFailed + 1))
  elif [ "$strExe" = CoreTests ]; then
    # The start-up tests read what the child of their death tests wrote into
    # the test's folder, so those children are forked ("fast" style), and
    # each runs the engine, which starts threads. A child forked from a
    # process with threads may not start any under ThreadSanitizer, and the
    # first test that reads a disk file starts the I/O thread, which lives
    # as long as the process: so the start-up tests run first, in a process
    # of their own.
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_filter='Startup*' &&
      "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe --gtest_filter='-Startup*') ||
      ctFailed=$((ctFailed + 1))
  else
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe \
      --gtest_filter='-*LargeTest.*') || ctFailed=$((ctFailed + 1))
  fi
done
if [ "$ctFailed" -ne 0 ]; then
  echo "$ctFailed test executable(s) failed"
  exit 1
fi
