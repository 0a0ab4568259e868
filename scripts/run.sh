#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds Kinorama and writes
# the demonstration movie; the command line prints where the movie went.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$ROOT/scripts/install-deps.sh"
bash "$ROOT/scripts/build.sh" normal
movie="$("$ROOT/build/src/cli/kinorama" demo "$@")"
echo "run.sh: the editor does not exist yet; the main job compiles the demonstration project (a picture, a text, a sound and graphics) into a movie."
echo "run.sh: demonstration movie written to $movie"
echo "run.sh: list its tags with: $ROOT/build/src/cli/kinorama dump \"$movie\""
