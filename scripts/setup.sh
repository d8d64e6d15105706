#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vimo need, when they
# are missing. Safe to run again: it does nothing once everything is there.
set -euo pipefail

PACKAGES=(
  g++ make cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-mesa0 libgl1-mesa-dri libtomcrypt-dev libtommath-dev
  zlib1g-dev
)
# `setup.sh fuzz` (make fuzz) adds clang and its libFuzzer runtime; the
# test path never needs them.
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

# What only the benchmarks measure against: cereal's archives, the allocators
# the engine heap is compared with (loaded at run time), oneTBB, GLM, libzip.
if [ "${1:-}" = "bench" ]; then
  PACKAGES+=(libcereal-dev libjemalloc-dev libgoogle-perftools-dev libmimalloc-dev libtbb-dev libglm-dev libzip-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
