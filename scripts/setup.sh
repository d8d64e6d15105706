#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vimo need, when they
# are missing. Safe to run again: it does nothing once everything is there.
set -euo pipefail

PACKAGES=(
  g++ make cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libepoxy-dev libegl-mesa0 libgl1-mesa-dri libtomcrypt-dev libtommath-dev
  zlib1g-dev libsquish-dev dpkg-dev python3
  libopenexr-dev
  libogg-dev libvorbis-dev libtheora-dev libopus-dev
  ccache
  # An X server without a screen: the GL tests start a window under it.
  xvfb xauth
)
# `setup.sh fuzz` (make fuzz) adds clang and its libFuzzer runtime; the
# test path never needs them.
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

# What only the benchmarks measure against: cereal's archives, the allocators
# the engine heap is compared with (loaded at run time), oneTBB, GLM, libzip,
# stb's image resizer and image reader, Bullet's broadphase; OpenEXR (in the
# base set, as the tests check our OpenEXR files with it) is a peer too.
if [ "${1:-}" = "bench" ]; then
  PACKAGES+=(libcereal-dev libjemalloc-dev libgoogle-perftools-dev libmimalloc-dev libtbb-dev libglm-dev libzip-dev liblua5.1-0-dev libstb-dev libbullet-dev)
  # ODE: the peer of the rigid-body step.
  PACKAGES+=(libode-dev)
  # Cal3D: the peer of the pose evaluation.
  PACKAGES+=(libcal3d12-dev)
  # inih: the peer of the level list.
  PACKAGES+=(libinih-dev)
  # OpenAL Soft: the peer of the mixer.
  PACKAGES+=(libopenal-dev)
  # Irrlicht: the peer of the rain's particle quads.
  PACKAGES+=(libirrlicht-dev)
  # nanoflann: the peer of the closest-hostile-puppet search, the
  # puppets-in-range query, the seeking target search and the test bot's
  # target and item search (header only).
  PACKAGES+=(libnanoflann-dev)
  # Detour: the peer of the path search over the navigation mesh.
  PACKAGES+=(librecast-dev)
  # Boost Graph: the peer of the navigation grid search (header only).
  PACKAGES+=(libboost-graph-dev)
  # Boost.Signals2: the peer of the trigger chain (header only).
  PACKAGES+=(libboost-dev)
  # Clipper: the peer of the road decal's clipping.
  PACKAGES+=(libpolyclipping-dev)
  # msgpack-c: the peer of the network messages' wire form.
  PACKAGES+=(libmsgpack-dev)
  # ENet: the peer of the datagram transport.
  PACKAGES+=(libenet-dev)
  # Dear ImGui with its OpenGL 3 backend's source: the peer of the menu widgets.
  PACKAGES+=(libimgui-dev)
  # spdlog: the peer of the console lines forwarded to remote-console sessions.
  PACKAGES+=(libspdlog-dev)
  # Pango: the peer of the message box's layout pass.
  PACKAGES+=(libpango1.0-dev)
  # tinyxml2: the peer of the option description reader.
  PACKAGES+=(libtinyxml2-dev)
  # GLib: the peer of the console-variable values (hash table, g_snprintf).
  PACKAGES+=(libglib2.0-dev)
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

# The compiler cache keeps up to 8 GiB: both sanitizer builds and the plain
# one fit, so a clean clone's build is served from what the last builds stored.
if [ "$(ccache -k max_size 2>/dev/null)" != "8.6G" ]; then
  ccache -M 8Gi >/dev/null
fi

# Lua is built from Debian's source package with our own patch
# (ScriptLua/Lua/): the source entries are derived from the machine's own apt
# sources (their "deb" entries for this release, as "deb-src") into files of
# their own, and the package's files are fetched into a cache folder beside
# the build folders that outlives them. The build checks the archive's
# SHA-256 before it unpacks it.
APT_DIR=/etc/apt
VIMO_LIST="$APT_DIR/sources.list.d/vimo-deb-src.list"
VIMO_SOURCES="$APT_DIR/sources.list.d/vimo-deb-src.sources"

# One-line entries ("deb [options] URI suite components") of this release
# whose type is $1 ("deb" or "deb-src"), as "deb-src" lines.
derive_one_line() {
  local type="$1"
  shift
  awk -v codename="$VERSION_CODENAME" -v type="$type" '
    {
      rest = $0
      sub(/^[ \t]+/, "", rest)
      if (index(rest, type) != 1 || substr(rest, length(type) + 1, 1) !~ /[ \t]/) next
      rest = substr(rest, length(type) + 2)
      sub(/^[ \t]+/, "", rest)
      options = ""
      if (rest ~ /^\[/) {
        options = substr(rest, 1, index(rest, "]"))
        rest = substr(rest, index(rest, "]") + 1)
        sub(/^[ \t]+/, "", rest)
      }
      n = split(rest, f, /[ \t]+/)
      if (n < 2) next
      if (f[2] != codename && index(f[2], codename "-") != 1) next
      print "deb-src " (options == "" ? "" : options " ") rest
    }' "$@"
}

# deb822 stanzas whose types hold $1 ("deb" or "deb-src"), kept to the suites
# of this release, as "deb-src" stanzas. A "deb" stanza that also has
# "deb-src" is not derived again.
derive_deb822() {
  local type="$1"
  shift
  awk -v codename="$VERSION_CODENAME" -v type="$type" '
    BEGIN { RS = ""; FS = "\n" }
    {
      types = ""; enabled = "yes"; suites = ""; nf = 0
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        if (line ~ /^[ \t]/ && nf > 0) { field[nf] = field[nf] "\n" line; continue }
        field[++nf] = line
        key = tolower(line); sub(/:.*/, "", key)
        value = line; sub(/^[^:]*:[ \t]*/, "", value)
        if (key == "types") types = " " value " "
        else if (key == "enabled") enabled = tolower(value)
        else if (key == "suites") suites = value
      }
      if (enabled == "no" || index(types, " " type " ") == 0) next
      if (type == "deb" && index(types, " deb-src ") != 0) next
      n = split(suites, a, /[ \t]+/); kept = ""
      for (j = 1; j <= n; j++) {
        if (a[j] == codename || index(a[j], codename "-") == 1) kept = kept (kept == "" ? "" : " ") a[j]
      }
      if (kept == "") next
      if (count++) print ""
      print "Types: deb-src"
      for (i = 1; i <= nf; i++) {
        key = tolower(field[i]); sub(/:.*/, "", key)
        if (key == "types" || key == "enabled") continue
        if (key == "suites") print "Suites: " kept
        else print field[i]
      }
    }' "$@"
}

# Writes the file when its contents change; an empty text removes it.
write_source_file() {
  local file="$1" text="$2"
  if [ -z "$text" ]; then
    [ -f "$file" ] && $SUDO rm -f "$file"
    return 0
  fi
  if [ ! -f "$file" ] || [ "$(cat "$file")" != "$text" ]; then
    echo "setup: writing $file from the machine's apt sources"
    printf '%s\n' "$text" | $SUDO tee "$file" >/dev/null
  fi
}

LUA_CACHE="$(cd "$(dirname "$0")/.." && pwd)/.cache/lua5.1"
LUA_ORIG="lua5.1_5.1.5.orig.tar.gz"
if [ ! -f "$LUA_CACHE/$LUA_ORIG" ]; then
  . /etc/os-release
  # The machine's own files; ours are made from them.
  one_line_files=()
  for f in "$APT_DIR/sources.list" "$APT_DIR"/sources.list.d/*.list; do
    [ -f "$f" ] && [ "$f" != "$VIMO_LIST" ] && one_line_files+=("$f")
  done
  deb822_files=()
  for f in "$APT_DIR"/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$VIMO_SOURCES" ] && deb822_files+=("$f")
  done
  own_src=""
  one_line=""
  deb822=""
  if [ ${#one_line_files[@]} -ne 0 ]; then
    own_src="$(derive_one_line deb-src "${one_line_files[@]}")"
    one_line="$(derive_one_line deb "${one_line_files[@]}")"
  fi
  if [ ${#deb822_files[@]} -ne 0 ]; then
    own_src="$own_src$(derive_deb822 deb-src "${deb822_files[@]}")"
    deb822="$(derive_deb822 deb "${deb822_files[@]}")"
  fi
  # Source entries of the machine's own serve as they are.
  if [ -n "$own_src" ]; then
    one_line=""
    deb822=""
  elif [ -z "$one_line$deb822" ]; then
    echo "setup: the apt sources name no package archive of $VERSION_CODENAME to fetch lua5.1's source from" >&2
    exit 1
  fi
  write_source_file "$VIMO_LIST" "$one_line"
  write_source_file "$VIMO_SOURCES" "$deb822"
  $SUDO apt-get update -q
  mkdir -p "$LUA_CACHE"
  echo "setup: fetching the lua5.1 source package into $LUA_CACHE"
  (cd "$LUA_CACHE" && apt-get source --download-only -q lua5.1)
fi
