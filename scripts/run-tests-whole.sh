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
# Executables run JOBS at a time (default 1); each one's output is printed
# whole when it ends, so the log reads one executable after another. An
# executable named as "<executable>:<n>" runs in n processes, each a share
# of its tests (GoogleTest's sharding), so that a long one does not keep the
# others' processors idle at the end.
# usage: [JOBS=n] run-tests-whole.sh <build folder> <executable>[:<shards>]...
set -uo pipefail
strBuild=$1
shift
iJobs=${JOBS:-1}
# A process under the race checker can take some 6 GB (a GameTests shard
# has): no more run at once than the memory holds, or the kernel kills one.
iMemoryJobs=$(awk '/^MemAvailable:/ { print int($2 / (6 * 1048576)) }' /proc/meminfo 2>/dev/null)
if [ -n "$iMemoryJobs" ]; then
  [ "$iMemoryJobs" -lt 1 ] && iMemoryJobs=1
  [ "$iJobs" -gt "$iMemoryJobs" ] && iJobs=$iMemoryJobs
fi
strLogs=$(mktemp -d)
trap 'rm -rf "$strLogs"' EXIT

run_whole() {
  local strExe=${1%#*}
  if [ "$strExe" = GraphicsOGLTests ]; then
    # A shard that fails runs once more, as in the address-checked run: under
    # the race checker a shard has been seen to stall once in the cloth scene
    # while the four ran side by side (alone it passes in seconds).
    ctest --test-dir "$strBuild" --output-on-failure --repeat until-pass:2 -R '^GraphicsOGLTests_[0-9]+$'
  elif [ "$strExe" = CoreTests ]; then
    # The start-up tests read what the child of their death tests wrote into
    # the test's folder, so those children are forked ("fast" style), and
    # each runs the engine, which starts threads. A child forked from a
    # process with threads may not start any under ThreadSanitizer, and the
    # first test that reads a disk file starts the I/O thread, which lives
    # as long as the process: so the start-up tests run first, in a process
    # of their own.
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_filter='Startup*' &&
      "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe --gtest_filter='-Startup*')
  else
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe \
      --gtest_filter='-*LargeTest.*')
  fi
}

# Runs one executable into its log and leaves its exit status beside it.
run_logged() {
  local strExe=$1
  local iStart=$SECONDS
  run_whole "$strExe" >"$strLogs/$strExe.log" 2>&1
  local iStatus=$?
  echo "$iStatus $((SECONDS - iStart))" >"$strLogs/$strExe.status"
}

# Prints the log of every executable that has ended and not been printed.
print_ended() {
  local strStatus strExe iStatus iSeconds
  for strStatus in "$strLogs"/*.status; do
    [ -e "$strStatus" ] || continue
    strExe=$(basename "$strStatus" .status)
    read -r iStatus iSeconds <"$strStatus"
    echo "== $strExe (${iSeconds} s)"
    cat "$strLogs/$strExe.log"
    if [ "$iStatus" -ne 0 ]; then
      echo "== $strExe failed (exit $iStatus)"
      ctFailed=$((ctFailed + 1))
    fi
    rm -f "$strStatus" "$strLogs/$strExe.log"
  done
}

# The runs: "<executable>" whole, or "<executable>#<i>" for shard i.
astrRuns=()
for strArg in "$@"; do
  if [[ "$strArg" == *:* ]]; then
    for ((i = 0; i < ${strArg#*:}; i++)); do astrRuns+=("${strArg%:*}#$i/${strArg#*:}"); done
  else
    astrRuns+=("$strArg")
  fi
done

ctFailed=0
ctRunning=0
for strRun in "${astrRuns[@]}"; do
  if [ "$ctRunning" -ge "$iJobs" ]; then
    wait -n
    ctRunning=$((ctRunning - 1))
    print_ended
  fi
  if [[ "$strRun" == *#* ]]; then
    strShard=${strRun#*#}
    GTEST_SHARD_INDEX=${strShard%/*} GTEST_TOTAL_SHARDS=${strShard#*/} run_logged "${strRun%/*}" &
  else
    run_logged "$strRun" &
  fi
  ctRunning=$((ctRunning + 1))
done
wait
print_ended
if [ "$ctFailed" -ne 0 ]; then
  echo "$ctFailed test executable(s) failed"
  exit 1
fi
