#!/usr/bin/env bash
# Tests pass in any order: runs every test program of a build folder whole,
# in one process, with GoogleTest's shuffled order, once per seed, and names
# each program and seed that failed. Not part of CI (ctest runs each program
# in its shards, in the written order); run it after a change that touches
# shared state.
#
#   tools/shuffle-tests.sh [BUILD_FOLDER] [SEED...]   (default: build-asan, seeds 1 2 3)
#
# JOBS (default: the processor count) programs run at once. The GL device's
# program and the whole-program picture test get the environment ctest gives
# them; a sanitizer build gets the options `make test` sets.
set -uo pipefail
strTop="$(cd "$(dirname "$0")/.." && pwd)"
strBuild="$(cd "${1:-$strTop/build-asan}" && pwd)"
shift || true
aSeeds=("$@")
[ ${#aSeeds[@]} -eq 0 ] && aSeeds=(1 2 3)
iJobs="${JOBS:-$(nproc)}"
strLogs="$strBuild/ShuffleLogs"
rm -rf "$strLogs"
mkdir -p "$strLogs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:report_signal_unsafe=0:suppressions=$strTop/scripts/tsan-suppressions.txt}"

# One program, one seed: its log goes to the logs folder, its status to the
# standard output.
run_one() {
  local strExe=$1 iSeed=$2
  local strLog="$strLogs/$strExe.$iSeed.log"
  local aEnv=()
  if [ "$strExe" = GraphicsOGLTests ]; then
    aEnv=(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
      __EGL_VENDOR_LIBRARY_FILENAMES=/usr/share/glvnd/egl_vendor.d/50_mesa.json
      MESA_SHADER_CACHE_DIR="$strBuild/MesaShaderCache")
  fi
  if (cd "$strBuild" && env "${aEnv[@]}" "./$strExe" --gtest_shuffle --gtest_random_seed="$iSeed" \
      --gtest_death_test_style=threadsafe --gtest_brief=1) >"$strLog" 2>&1; then
    echo "passed $strExe seed $iSeed"
  else
    echo "FAILED $strExe seed $iSeed (log $strLog)"
  fi
}
export -f run_one
export strBuild strLogs

aPrograms=()
for strPath in "$strBuild"/*Tests; do
  # The whole-program runs start the program once per process, one test
  # each: ctest runs them, never whole.
  [ "$(basename "$strPath")" = ProgramTests ] && continue
  [ -x "$strPath" ] && [ -f "$strPath" ] && aPrograms+=("$(basename "$strPath")")
done
if [ ${#aPrograms[@]} -eq 0 ]; then
  echo "no test programs in $strBuild"
  exit 1
fi
strResults="$strLogs/results.txt"
for strExe in "${aPrograms[@]}"; do
  for iSeed in "${aSeeds[@]}"; do
    echo "$strExe $iSeed"
  done
done | xargs -P "$iJobs" -n 2 bash -c 'run_one "$0" "$1"' | tee "$strResults"
ctFailed=$(grep -c '^FAILED' "$strResults")
echo "$ctFailed of $(wc -l <"$strResults") runs failed"
[ "$ctFailed" -eq 0 ]
