#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vimo need, when they
# are missing. Safe to run again: it does nothing once everything is there.
set -euo pipefail

PACKAGES=(
  g++ make cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-mesa0 libgl1-mesa-dri libtomcrypt-dev libtommath-dev
  zlib1g-dev dpkg-dev python3
)
# `setup.sh fuzz` (make fuzz) adds clang and its libFuzzer runtime; the
# test path never needs them.
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

# What only the benchmarks measure against: cereal's archives, the allocators
# the engine heap is compared with (loaded at run time), oneTBB, GLM, libzip.
if [ "${1:-}" = "bench" ]; then
  PACKAGES+=(libcereal-dev libjemalloc-dev libgoogle-perftools-dev libmimalloc-dev libtbb-dev libglm-dev libzip-dev liblua5.1-0-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -ne 0 ]; then
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Lua is built from Debian's source package with our own patch
# (ScriptLua/Lua/): the source list of the machine's suite is enabled once,
# in a file of its own, and the package's files are fetched into a cache
# folder beside the build folders that outlives them. The build checks the
# archive's SHA-256 before it unpacks it.
LUA_CACHE="$(cd "$(dirname "$0")/.." && pwd)/.cache/lua5.1"
LUA_ORIG="lua5.1_5.1.5.orig.tar.gz"
if [ ! -f "$LUA_CACHE/$LUA_ORIG" ]; then
  SRC_LIST=/etc/apt/sources.list.d/vimo-deb-src.sources
  if [ ! -f "$SRC_LIST" ]; then
    . /etc/os-release
    echo "setup: enabling Debian source packages for $VERSION_CODENAME"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" "$VERSION_CODENAME" | $SUDO tee "$SRC_LIST" >/dev/null
  fi
  $SUDO apt-get update -q
  mkdir -p "$LUA_CACHE"
  echo "setup: fetching the lua5.1 source package into $LUA_CACHE"
  (cd "$LUA_CACHE" && apt-get source --download-only -q lua5.1)
fi
