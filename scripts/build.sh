#!/usr/bin/env bash
# Configures and builds one flavour of Kinorama with CMake and Ninja, warnings as errors.
#   scripts/build.sh            normal build into build/
#   scripts/build.sh app        the same folder, only what running the programs needs (no
#                               tests, no benchmarks): the editor, the player, the command line
#   scripts/build.sh sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build into build-asan/
#   scripts/build.sh fuzz       libFuzzer targets (clang) into build-fuzz/
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
flavour="${1:-normal}"
targets=()

case "$flavour" in
  normal)
    dir="$ROOT/build"
    options=(-DKINORAMA_WERROR=ON -DKINORAMA_TESTS=ON -DKINORAMA_BENCH=ON)
    ;;
  app)
    dir="$ROOT/build"
    options=(-DKINORAMA_WERROR=ON -DKINORAMA_TESTS=OFF -DKINORAMA_BENCH=OFF)
    ;;
  sanitize|asan)
    dir="$ROOT/build-asan"
    # Benchmarks are never run under the sanitizers; building them would only cost time.
    options=(-DKINORAMA_SANITIZE=ON -DKINORAMA_WERROR=ON -DKINORAMA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
    ;;
  fuzz)
    dir="$ROOT/build-fuzz"
    export CC=clang CXX=clang++
    options=(-DKINORAMA_FUZZ=ON -DKINORAMA_TESTS=OFF -DKINORAMA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    # Only the targets the test command runs (each fuzz target compiles the code under
    # test itself); the others build by name: cmake --build build-fuzz --target NAME.
    targets=(--target project_fuzz compile_fuzz image_fuzz wav_fuzz mp3_fuzz swfreader_fuzz
             player_fuzz player_sound_fuzz profile_fuzz)
    ;;
  *)
    echo "usage: $0 [normal|app|sanitize|fuzz]" >&2
    exit 2
    ;;
esac

# Every flavour compiles through ccache when it is there: CI builds the same sources on the
# same machine again and again.
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Hits across clones: paths inside the clone are hashed relative to the build folder,
  # and the build folder's own path is left out of the hash of objects with debug info.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
fi

cmake -S "$ROOT" -B "$dir" -G Ninja "${options[@]}"
cmake --build "$dir" "${targets[@]}"
