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
# With THREAD_USERS naming the file in which the address-checked run noted
# the tests that have a second thread at work (cmake/TestThreadUsers.cpp),
# an executable runs only those tests' suites (none: it does not run), as a
# race needs two threads. An executable built again since the file was
# noted, or without a file, runs whole; so do all when the file is empty
# (every run has tests with threads: the noting failed).
# usage: [JOBS=n] [THREAD_USERS=file] run-tests-whole.sh <build folder> <executable>[:<shards>]...
set -uo pipefail
strBuild=$1
shift
iJobs=${JOBS:-1}
strThreadUsers=${THREAD_USERS:-}
# A process under the race checker can take some 6 GB (a GameTests shard
# has): no more run at once than the memory holds, or the kernel kills one.
iMemoryJobs=$(awk '/^MemAvailable:/ { print int($2 / (6 * 1048576)) }' /proc/meminfo 2>/dev/null)
if [ -n "$iMemoryJobs" ]; then
  [ "$iMemoryJobs" -lt 1 ] && iMemoryJobs=1
  [ "$iJobs" -gt "$iMemoryJobs" ] && iJobs=$iMemoryJobs
fi
strLogs=$(mktemp -d)
trap 'rm -rf "$strLogs"' EXIT

# The suites of executable $1 (as "<suite>.*", a line each) that the
# address-checked run noted, or "*" when the executable runs whole.
selected_suites() {
  local strExe=$1
  local strNoted="$(dirname "$strThreadUsers")/$strExe"
  if [ -z "$strThreadUsers" ] || [ ! -s "$strThreadUsers" ] || [ "$strNoted" -nt "$strThreadUsers" ]; then
    echo '*'
    return
  fi
  # A test's full name is "<suite>.<test>"; neither part holds a dot.
  awk -v exe="$strExe" '$1 == exe && index($2, ".") > 1 { print substr($2, 1, index($2, ".") - 1) ".*" }' \
    "$strThreadUsers" | sort -u
}

# The suites of the selection that match (or with -v do not match) the
# pattern, as a GoogleTest filter (empty: none).
filter_of() {
  grep "$@" | paste -sd: -
}

run_whole() {
  local strExe=${1%#*}
  local strSuites
  strSuites=$(selected_suites "$strExe")
  if [ -z "$strSuites" ]; then
    echo "No test of $strExe has a second thread at work."
    return 0
  fi
  if [ "$strSuites" != '*' ]; then
    local ctSuites
    ctSuites=$(env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS "$strBuild/$strExe" --gtest_list_tests | grep -c '^[^ ]')
    echo "$(wc -l <<<"$strSuites") of $ctSuites suites of $strExe have a second thread at work."
  fi
  if [ "$strExe" = GraphicsOGLTests ]; then
    # A shard that fails runs once more, as in the address-checked run: under
    # the race checker a shard has been seen to stall once in the cloth scene
    # while the four ran side by side (alone it passes in seconds).
    GTEST_FILTER=$(filter_of '' <<<"$strSuites") \
      ctest --test-dir "$strBuild" --output-on-failure --repeat until-pass:2 -R '^GraphicsOGLTests_[0-9]+$'
  elif [ "$strExe" = CoreTests ]; then
    # The start-up tests read what the child of their death tests wrote into
    # the test's folder, so those children are forked ("fast" style), and
    # each runs the engine, which starts threads. A child forked from a
    # process with threads may not start any under ThreadSanitizer, and the
    # first test that reads a disk file starts the I/O thread, which lives
    # as long as the process: so the start-up tests run first, in a process
    # of their own.
    local strStartup strOthers
    strStartup=$(filter_of -e '^Startup' -e '^\*$' <<<"$strSuites")
    strOthers=$(filter_of -v '^Startup' <<<"$strSuites")
    (cd "$strBuild" &&
      { [ -z "$strStartup" ] || "./$strExe" --gtest_brief=1 --gtest_filter="${strStartup/#\*/Startup*}"; } &&
      { [ -z "$strOthers" ] || "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe \
          --gtest_filter="$strOthers-Startup*"; })
  else
    (cd "$strBuild" && "./$strExe" --gtest_brief=1 --gtest_death_test_style=threadsafe \
      --gtest_filter="$(filter_of '' <<<"$strSuites")-*LargeTest.*")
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
