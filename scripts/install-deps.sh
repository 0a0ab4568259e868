#!/usr/bin/env bash
# Installs everything Kinorama needs to build and test on Debian 12: the Debian packages,
# the copy of Ruffle the program ships (npm, in data/ruffle), then the npm packages of the
# browser checks in tests/e2e. Safe to run again: when all is
# in place it only looks and returns.
#   scripts/install-deps.sh         everything, for building and testing
#   scripts/install-deps.sh --run   only what building and running the programs needs
#                                   (Node.js and npm too: the program ships Ruffle)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build tools and libraries, the media libraries (JPEG and other picture codecs, font
# outlines and lookup with metric-compatible fonts, the MP3 encoder program), publishing's
# HTTP client, XML, local web server and keyring libraries, the browser the real-player
# checks drive, and clang with libFuzzer for the fuzz runs of the readers.
PACKAGES=(
  build-essential cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  libturbojpeg0-dev libstb-dev libfreetype-dev libfontconfig-dev fonts-liberation2 lame
  qt6-base-dev qt6-multimedia-dev libmpg123-dev
  libcurl4-openssl-dev libpugixml-dev libcpp-httplib-dev libssl-dev libsecret-1-dev
  libavcodec-dev libavformat-dev libavfilter-dev libswscale-dev libswresample-dev libavutil-dev
)
# The tests' extras: the display server, input and screen capture of the editor's
# end-to-end test, the sound server of the real recording test, the browser of the
# real-player checks, clang with libFuzzer.
TEST_PACKAGES=(
  ffmpeg xvfb xauth xdotool
  pulseaudio pulseaudio-utils
  chromium
  clang libclang-rt-14-dev
)
run_only=0
if [ "${1:-}" = "--run" ]; then
  run_only=1
else
  PACKAGES+=("${TEST_PACKAGES[@]}")
fi

as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
# Any Node.js >= 20 with its npm will do. Debian's nodejs and npm come in only when there is
# none: a Node.js from another source already carries npm and conflicts with Debian's npm.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

# npm ci only when node_modules is missing or older than the lock file; npm ci leaves its
# own copy of the lock at node_modules/.package-lock.json, which dates the install.
npm_ci() {
  local folder="$1"
  local stamp="$folder/node_modules/.package-lock.json"
  if [ ! -f "$stamp" ] || [ "$folder/package-lock.json" -nt "$stamp" ]; then
    echo "install-deps: npm ci in ${folder#"$ROOT"/}"
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
    touch "$stamp"
  fi
}

# The copy of Ruffle (pinned) that the build puts into the program folder and publishing
# places beside every published page.
npm_ci "$ROOT/data/ruffle"

if [ "$run_only" -eq 1 ]; then
  exit 0
fi

node_major="$(node -p 'process.versions.node.split(".")[0]')"
if [ "$node_major" -lt 20 ]; then
  echo "install-deps: Node.js $(node --version) is too old; the browser checks need 20 or newer" >&2
  exit 1
fi

npm_ci "$ROOT/tests/e2e"
