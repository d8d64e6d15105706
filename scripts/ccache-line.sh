#!/usr/bin/env bash
# Prints one line of the compiler cache's statistics since they were last
# zeroed: compiles served from the cache, compiles made, and the share served.
set -euo pipefail
ccache --print-stats | awk -F'\t' '
  $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
  $1 == "cache_miss" { misses += $2 }
  END {
    total = hits + misses
    printf "ccache: %d hits, %d misses, %.1f%% of %d compiles served from the cache\n",
      hits, misses, total ? 100 * hits / total : 0, total
  }'
