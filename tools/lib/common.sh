# Shared by the tools/ scripts: where things are, and installing what they need.
# shellcheck shell=bash

CLASSDROP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export CLASSDROP_ROOT

# Debian packages the build, the tests and the demo use.
CLASSDROP_PACKAGES=(
  cmake ninja-build g++ python3
  clang libclang-rt-14-dev
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  googletest libgtest-dev
  zlib1g-dev libz-mingw-w64-dev
  wine64 xvfb xauth
  openjdk-17-jdk-headless libopenjfx-java
  nsis
  mmdebstrap
  osslsigncode 7zip python3-yaml
)

# The libFuzzer targets of the fuzz preset, each build/fuzz/<name>_fuzzer with seeds in
# tests/fuzz/corpus/<name>.
CLASSDROP_FUZZ_TARGETS=(class_file class_references dropped_path jar_reader java_choice_script launch_script)

say() { printf '\n== %s\n' "$*"; }

# A Unix path as Wine's programs name it: drive Z: is the root of the Unix file system.
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

# The program's version, A.B.C.D, from the one place it is set: project() in CMakeLists.txt (the
# version block is made from it too).
classdrop_version() {
  sed -nE 's/^project\(ClassDrop VERSION ([0-9]+\.[0-9]+\.[0-9]+\.[0-9]+)[ )].*/\1/p' "$CLASSDROP_ROOT/CMakeLists.txt"
}

# Installs the packages that are missing; does nothing (and needs no network) when all are there.
ensure_packages() {
  local missing=() package
  for package in "${CLASSDROP_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Starts a private Xvfb unless one is given in CLASSDROP_DISPLAY (or keep_display=1 and DISPLAY is
# set), exports DISPLAY, and stops it when the calling script exits.
start_display() {
  if [ "${keep_display:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then return 0; fi
  local number=$((90 + RANDOM % 400))
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
  Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  CLASSDROP_XVFB_PID=$!
  export DISPLAY=":$number"
  local tries=0
  until [ -e "/tmp/.X11-unix/X$number" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$CLASSDROP_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start on :$number" >&2
      return 1
    fi
    sleep 0.1
  done
}

stop_display() {
  if [ -n "${CLASSDROP_XVFB_PID:-}" ]; then
    kill "$CLASSDROP_XVFB_PID" 2>/dev/null || true
    wait "$CLASSDROP_XVFB_PID" 2>/dev/null || true
  fi
}

# Ends every process of the win64 build's Wine prefixes (the tests' and the installer tests').
stop_wine() {
  local prefix
  for prefix in "$CLASSDROP_ROOT/build/win64/wineprefix" "$CLASSDROP_ROOT/build/win64/installer-wineprefix"; do
    if [ -d "$prefix" ]; then WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true; fi
  done
}

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}
