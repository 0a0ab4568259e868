#!/usr/bin/env bash
# Times `kinorama render MOVIE.mp4` (playing, drawing and encoding, sound included) against
# the ffmpeg program encoding the same frames from raw pixels with the same H.264 settings
# (video only), and prints the ratio. The raw frames are the video's own, decoded back,
# unless RAW names the player's own pictures (render_bench --raw): decoded frames have lost
# the sharpest edges, which makes them cheaper to encode than what the player drew.
#
# usage: [RAW=FRAMES.raw] bench/render_video_compare.sh BUILD MOVIE.swf [WORK_DIR]
#   e.g. build/bench/render_bench --tracks-only --raw /tmp/rb/tracks.raw /tmp/rb
#        RAW=/tmp/rb/tracks.raw bench/render_video_compare.sh build /tmp/rb/render_bench_tracks.swf
set -euo pipefail

build="$1"
movie="$2"
work="${3:-$(mktemp -d)}"
mkdir -p "$work"
kinorama="$build/src/cli/kinorama"

seconds() { date +%s.%N; }

start=$(seconds)
"$kinorama" render "$movie" "$work/ours.mp4" >/dev/null
ours=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')

size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$work/ours.mp4")
rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 "$work/ours.mp4")
frames=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 "$work/ours.mp4")
frames_raw="${RAW:-$work/frames.raw}"
if [ -z "${RAW:-}" ]; then
  ffmpeg -v error -y -i "$work/ours.mp4" -an -f rawvideo -pix_fmt bgra "$frames_raw"
elif [ "$(stat -c %s "$RAW")" -ne $(( frames * ${size%x*} * ${size#*x} * 4 )) ]; then
  echo "$RAW does not hold $frames frames of $size" >&2
  exit 1
fi

start=$(seconds)
ffmpeg -v error -y -f rawvideo -pix_fmt bgra -s "$size" -r "$rate" -i "$frames_raw" \
  -vf "scale=out_color_matrix=bt709:out_range=tv:flags=bicubic+accurate_rnd+full_chroma_inp" -c:v libx264 -crf 20 -preset medium -g 60 \
  -movflags +faststart -color_primaries bt709 -color_trc bt709 -colorspace bt709 -pix_fmt yuv420p \
  "$work/ffmpeg.mp4"
theirs=$(awk -v a="$(seconds)" -v b="$start" 'BEGIN { print a - b }')

printf 'movie: %s, %s frames of %s at %s fps\n' "$movie" "$frames" "$size" "$rate"
awk -v o="$ours" -v t="$theirs" \
  'BEGIN { printf "kinorama render: %.2f s\nffmpeg from raw: %.2f s\nratio: %.2f\n", o, t, o / t }'
