#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds Kinorama, writes the
# demonstration movie and plays it in the stand-alone player; without a display, renders
# a frame and the whole movie as video instead, and says where they went.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh" normal
movie="$("$ROOT/build/src/cli/kinorama" demo "$@")"
echo "run.sh: the editor does not exist yet; the main job compiles the demonstration project (a picture, a text, a sound and graphics) into a movie."
echo "run.sh: demonstration movie written to $movie"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: playing it in FlashPla (Space plays and stops, Home rewinds, Ctrl+Q quits)"
  exec "$ROOT/build/src/flashpla/FlashPla" "$movie"
fi
echo "run.sh: no display: rendering the movie instead of playing it"
"$ROOT/build/src/cli/kinorama" render "$movie" "${movie%.swf}.png" --frame last
"$ROOT/build/src/cli/kinorama" render "$movie" "${movie%.swf}.mp4"
echo "run.sh: list its tags with: $ROOT/build/src/cli/kinorama dump \"$movie\""
