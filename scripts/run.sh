#!/usr/bin/env bash
# The main job on a fresh machine: installs what running needs, builds the programs (not
# the tests or benchmarks) and starts the editor. Without a display it says so and does the
# headless demonstration instead: it writes the demonstration movie and renders a frame and
# the whole movie as video. Arguments (a project file) go to the editor.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$ROOT/scripts/install-deps.sh" --run
bash "$ROOT/scripts/build.sh" app
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: starting the editor: $ROOT/build/src/app/KRM3"
  exec "$ROOT/build/src/app/KRM3" "$@"
fi
echo "run.sh: no display, so the editor cannot open; doing the headless demonstration instead."
movie="$("$ROOT/build/src/cli/kinorama" demo)"
echo "run.sh: demonstration movie written to $movie"
"$ROOT/build/src/cli/kinorama" render "$movie" "${movie%.swf}.png" --frame last
"$ROOT/build/src/cli/kinorama" render "$movie" "${movie%.swf}.mp4"
echo "run.sh: list its tags with: $ROOT/build/src/cli/kinorama dump \"$movie\""
echo "run.sh: on a desktop, the same command opens the editor; FlashPla plays a movie: $ROOT/build/src/flashpla/FlashPla \"$movie\""
