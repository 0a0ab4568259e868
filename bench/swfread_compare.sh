#!/usr/bin/env bash
# Reads large SWF files with the import's reader and with swf-parser, and prints our time
# divided by swf-parser's (goal <= 0.1; swf-parser parses bytes already in memory, so ours
# is taken so too, and also from the file) and our peak memory divided by the file size
# (goal <= 3). Each program runs in a process of its own; the files are made first, by
# another process, unless they exist:
#   swfread_bench.swf         the benchmark movie, JPEG bitmaps included;
#   swfread_bench_nojpeg.swf  the same with noise bitmaps of the same size in place of the
#                             JPEG ones. swf-parser's time is taken on this one only: its
#                             JPEG size scan grows with the square of each JPEG's length
#                             (about 46 s for one of the 200 kB pictures, some 1.6 hours a
#                             parse of the whole file).
#
# usage: bench/swfread_compare.sh [BUILD_DIR [FOLDER]]
#   BUILD_DIR  an optimised build (default build-bench); FOLDER for the files (default /tmp)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$ROOT/build-bench}"
folder="${2:-${TMPDIR:-/tmp}}"
bench="$build/bench/swfread_bench"
with_jpeg="$folder/swfread_bench.swf"
without_jpeg="$folder/swfread_bench_nojpeg.swf"

[ -f "$with_jpeg" ] || "$bench" make "$with_jpeg"
[ -f "$without_jpeg" ] || "$bench" make "$without_jpeg" --no-jpeg

field() {  # field NAME TEXT: the number after NAME on the "result:" line
  sed -n "s/^result:.* $1 \([0-9.]*\).*/\1/p" <<<"$2"
}

ours_jpeg="$("$bench" read "$with_jpeg")"
echo "$ours_jpeg"
ours="$("$bench" read "$without_jpeg")"
echo "$ours"
theirs="$(node "$ROOT/bench/swfparser_read.mjs" "$without_jpeg")"
echo "$theirs"

awk -v o="$(field seconds "$ours")" -v om="$(field memory_seconds "$ours")" -v t="$(field seconds "$theirs")" \
    -v mj="$(field rss_ratio "$ours_jpeg")" -v m="$(field rss_ratio "$ours")" 'BEGIN {
  printf "time, without JPEG, both from bytes in memory: ours %.3f s / swf-parser %.3f s = %.3f (goal <= 0.1)\n", om, t, om / t
  printf "time, without JPEG, ours from the file: %.3f s / swf-parser %.3f s = %.3f\n", o, t, o / t
  printf "memory: peak RSS / file size = %.2f with JPEG, %.2f without (goal <= 3)\n", mj, m
}'
