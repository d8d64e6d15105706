#!/usr/bin/env bash
# What continuous integration costs on a small machine: clones the committed
# tree into new folders and runs its .ci/run pinned to two cores (JOBS=2),
# first with an empty compiler cache, then again in a second fresh clone with
# the cache that the first run filled. Prints for each run its wall time, its
# CPU seconds, the cost of each step and the compiler cache's hit rate.
#
#   tools/ci-time.sh [WORK_FOLDER]    (default: a new folder under /tmp)
#
# The runs keep their logs in WORK_FOLDER (cold.log, warm.log).
set -euo pipefail
strTop="$(cd "$(dirname "$0")/.." && pwd)"
strWork="${1:-$(mktemp -d /tmp/vimo-ci-time.XXXXXX)}"
mkdir -p "$strWork"
strCache="$strWork/ccache"
rm -rf "$strCache"
mkdir -p "$strCache"

# One run of .ci/run in a new clone: RUN_NAME.
run_ci() {
  local strName=$1
  local strClone="$strWork/$strName"
  rm -rf "$strClone"
  git clone -q "$strTop" "$strClone"
  local strLog="$strWork/$strName.log"
  local fStart fEnd
  fStart=$(date +%s.%N)
  # CPU of everything the run starts, from the kernel's accounting of children.
  local iStatus=0
  (cd "$strClone" && CCACHE_DIR="$strCache" JOBS=2 \
    python3 "$strTop/scripts/step-time.py" "whole run" -- taskset -c 0,1 .ci/run) >"$strLog" 2>&1 || iStatus=$?
  fEnd=$(date +%s.%N)
  echo "== $strName run (exit $iStatus), log $strLog"
  awk -v s="$fStart" -v e="$fEnd" 'BEGIN { printf "wall: %.0f s (%.1f min)\n", e - s, (e - s) / 60 }'
  grep -E '^step |^ccache: ' "$strLog" || true
  rm -rf "$strClone"
  return $iStatus
}

iCold=0
iWarm=0
run_ci cold || iCold=$?
run_ci warm || iWarm=$?
[ "$iCold" -eq 0 ] && [ "$iWarm" -eq 0 ]
