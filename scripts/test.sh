#!/usr/bin/env bash
# Every test on a fresh machine: installs what is missing, then the unit and integration
# tests of the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the real-player checks in tests/e2e.
# Exits non-zero as soon as any step fails.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

# Each stage reports how long it took, so that a slow CI run shows where the time went.
stage_name=""
stage_start=$SECONDS
end_stage() {
  if [ -n "$stage_name" ]; then
    echo "test.sh: ${stage_name} took $((SECONDS - stage_start)) s"
  fi
}
stage() {
  end_stage
  stage_name="$1"
  stage_start=$SECONDS
  echo "test.sh: == ${stage_name}"
}

stage "install dependencies"
bash "$ROOT/scripts/install-deps.sh"

stage "normal build"
bash "$ROOT/scripts/build.sh" normal

stage "unit tests"
ctest --test-dir "$ROOT/build" --output-on-failure --no-tests=error -j "$jobs"

stage "sanitizer build"
bash "$ROOT/scripts/build.sh" sanitize

stage "unit tests under ASan/UBSan"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$ROOT/build-asan" --output-on-failure --no-tests=error -j "$jobs"

stage "fuzz: project files, compile run, pictures, sounds, SWF files and the player"
# libFuzzer with ASan/UBSan on the reader of project files, on the compile run of whatever
# it accepts, on the picture decoders, on the WAVE and MP3 readers, on the SWF reader and on
# the profile files of the quick effects.
# The project and SWF seeds are written by the normal build (new, rich and old-version
# projects; movies of every kind, hand-made and malformed SWF files); the picture and
# sound seeds are small files in fuzz/. Any crash, leak, timeout or sanitizer report
# fails the run.
bash "$ROOT/scripts/build.sh" fuzz
seeds="$ROOT/build-fuzz/seeds-project"
rm -rf "$seeds"
mkdir -p "$seeds"
"$ROOT/build/tests/project_seeds" "$seeds"
swf_seeds="$ROOT/build-fuzz/seeds-swf"
rm -rf "$swf_seeds"
mkdir -p "$swf_seeds"
"$ROOT/build/tests/swf_seeds" "$swf_seeds"
fuzz() {
  local target="$1" seconds="$2" seed_dir="$3"
  local corpus="$ROOT/build-fuzz/corpus-${target}"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  "$ROOT/build-fuzz/fuzz/${target}" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$seed_dir"
}
long="${KINORAMA_FUZZ_SECONDS:-60}"
short="${KINORAMA_FUZZ_SECONDS:-30}"
fuzz project_fuzz "$long" "$seeds"
fuzz compile_fuzz "$long" "$seeds"
fuzz image_fuzz "$short" "$ROOT/fuzz/seeds-image"
fuzz wav_fuzz "$short" "$ROOT/fuzz/seeds-sound"
fuzz mp3_fuzz "$short" "$ROOT/fuzz/seeds-sound"
# Imported SWF files come from anywhere: the reader gets five minutes whatever the others get,
# and the player (reading, drawing, scripts, mouse and sound) three.
fuzz swfreader_fuzz 300 "$swf_seeds"
fuzz player_fuzz 180 "$swf_seeds"
fuzz player_sound_fuzz "$short" "$ROOT/fuzz/seeds-sound"
# The quick effects file: read, written back, a section set and removed.
profile_seeds="$ROOT/build-fuzz/seeds-profile"
rm -rf "$profile_seeds"
mkdir -p "$profile_seeds"
cp "$ROOT/data/QuickEffects.ini" "$profile_seeds/"
fuzz profile_fuzz "$short" "$profile_seeds"

stage "real-player checks"
# The movies and projects come from the sanitizer build, and so does the command line that
# compiles them: the same bytes, and their writing checked too. reader.test.mjs reads the
# same movies, the build's shipped data files and its SWF seeds with `kinorama dump --json`
# and with swf-parser, which must agree. editor.test.mjs drives the normal build's editor
# on a virtual display.
(
  cd "$ROOT/tests/e2e"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    KINORAMA_SETTINGS="$ROOT/build-asan/e2e-settings.ini" \
    KINORAMA_BUILD="$ROOT/build-asan" \
    KINORAMA_E2E_MOVIE="$ROOT/build-asan/tests/e2e_movie" \
    KINORAMA_E2E_PROJECTS="$ROOT/build-asan/tests/e2e_projects" \
    KINORAMA_CLI="$ROOT/build-asan/src/cli/kinorama" \
    KINORAMA_KRM3="$ROOT/build/src/app/KRM3" \
    node --test --test-concurrency=1 ./*.test.mjs
)

end_stage
echo "test.sh: all tests passed in $SECONDS s"
