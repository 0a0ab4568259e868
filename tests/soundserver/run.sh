#!/usr/bin/env bash
# Runs the real recording test inside a sound server of its own: PulseAudio with one null
# sink, whose monitor is the default input, on a private socket, gone when the test ends.
# Qt does not offer monitors as inputs, so the monitor is remapped into a plain source.
#   run.sh TEST_PROGRAM [gtest arguments...]
set -euo pipefail

program="$1"
shift
if ! command -v pulseaudio >/dev/null || ! command -v paplay >/dev/null; then
  echo "run.sh: pulseaudio and paplay are needed (scripts/install-deps.sh installs them)" >&2
  exit 1
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/kinorama-sound.XXXXXX")"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -m 700 "$scratch/home" "$scratch/runtime"
cat >"$scratch/server.pa" <<PA
load-module module-null-sink sink_name=kinotone rate=44100 channels=1
load-module module-native-protocol-unix auth-anonymous=1 socket=$scratch/native
set-default-sink kinotone
load-module module-remap-source master=kinotone.monitor source_name=kinomic channels=1
set-default-source kinomic
PA

export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/home/.config"
export PULSE_SERVER="unix:$scratch/native"
# -n: no default script; no D-Bus, no idle exit. Root is allowed here: the server is ours.
pulseaudio -n -F "$scratch/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disallow-module-loading=no --log-target=file:"$scratch/server.log" &
server_pid=$!
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "run.sh: the sound server did not start" >&2
  cat "$scratch/server.log" >&2 || true
  exit 1
fi
"$program" "$@"
