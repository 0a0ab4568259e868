#!/usr/bin/env bash
# Times the editor's start-up: from spawning KRM3 to its main window mapped on the display
# (xdotool's search for a visible window named "Kinorama", asked every 10 ms), under Xvfb, with fresh
# settings ("ShowDemo" 0, so that no prompt stands in the way), a fresh home and recovery
# folder, a new untitled project. Prints each run and the median.
#
# usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default: build, 10 runs)
# needs: Xvfb, xdotool (scripts/install-deps.sh installs them)
set -euo pipefail

build=${1:-build}
runs=${2:-10}
krm3=$build/src/app/KRM3
[[ -x $krm3 ]] || { echo "startup.sh: no $krm3 (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free display: Xvfb picks the number and writes it to the descriptor.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$displayfd" number || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$number

times=()
for ((i = 1; i <= runs; i++)); do
    run=$work/run$i
    mkdir -p "$run/home" "$run/state" "$run/config" "$run/tmp"
    printf '[SOFTWARE\\VANTRI\\Kinorama 3\\3.0]\n"ShowDemo"=dword:00000000\n' >"$run/settings.ini"
    # The previous run's window must be gone, or it would be found at once.
    while xdotool search --name Kinorama >/dev/null 2>&1; do sleep 0.01; done
    start=$(date +%s%N)
    HOME=$run/home XDG_STATE_HOME=$run/state XDG_CONFIG_HOME=$run/config TMPDIR=$run/tmp \
        KINORAMA_SETTINGS=$run/settings.ini QT_QPA_PLATFORM=xcb "$krm3" >"$run/log" 2>&1 &
    app_pid=$!
    # xdotool's own --sync looks only every half second; asked every 10 ms instead.
    deadline=$((start + 20000000000))
    until xdotool search --onlyvisible --name Kinorama >/dev/null 2>&1; do
        if (($(date +%s%N) > deadline)); then
            echo "startup.sh: run $i: no window named Kinorama within 20 s" >&2
            cat "$run/log" "$work/xvfb.log" >&2
            exit 1
        fi
        sleep 0.01
    done
    end=$(date +%s%N)
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    ms=$(((end - start) / 1000000))
    times+=("$ms")
    echo "run $i: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "start-up to a mapped main window: median $median ms over $runs runs"
