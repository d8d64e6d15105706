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
    # The start-up tests share their folder with the child of a forked death
    # test, so they run in a process of their own, before other tests leave
    # threads running.
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_filter='Startup*' &&
      "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe --gtest_filter='-Startup*') ||
      ctFailed=$((ctFailed + 1))
  elif [ "$strExe" = GraphicsTests ]; then
    # The static atlas tests write and read back files of the engine's types,
    # which they declare once per process; other fixtures declare the types
    # again in every set-up, so the atlas tests run in a process of their own.
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_filter='StaticAtlas*' &&
      "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe --gtest_filter='-StaticAtlas*') ||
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
