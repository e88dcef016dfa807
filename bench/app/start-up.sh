#!/usr/bin/env bash
# Start-up and peak memory, through the game binary in a real window:
#  - process start to the first frame of the menu with a warm cache (a first run fills the data
#    folder), and the splash's own wait, which the first figure includes and the second excludes;
#  - peak resident memory at the menu and in a game at each of the given sizes (14 and 35 a side by
#    default), each a run of its own that quits once the scene is up and a few drags are done.
#   bench/app/start-up.sh [BUILD_DIR] [RUNS] [SIZES...]
# Without a display it runs under xvfb-run -s "-screen 0 1280x1024x24" (GL renderer, Mesa).
set -euo pipefail
# One virtual X server for every run, so that its start is not counted as the game's.
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build/release}" && pwd)"
runs="${2:-5}"
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(14 35)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"

cat >"$work/menu.script" <<'EOF'
wait 3
expect-scene MainScene
quit
EOF
cat >"$work/game.script" <<'EOF'
wait 4
expect-scene PuzzleScene
drag 540 1400 600 800 0.4
drag 400 1440 500 700 0.4
drag 680 1420 760 600 0.4
wait 1
quit
EOF

game() {  # log-file script extra-args...
  local log="$1" script="$2"; shift 2
  local cmd=(/usr/bin/time -f "peak %M kB" "$build/jigsaw" --data-dir "$data" --script "$script"
             --log-level info --ads off --window 540x960 "$@")
  if [[ " $* " == *" --headless "* ]]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${cmd[@]}" >"$log" 2>&1 || true
  else
    SDL_AUDIODRIVER=dummy "${cmd[@]}" >"$log" 2>&1 || true
  fi
}

peak() { sed -n 's/^peak \([0-9]*\) kB$/\1/p' "$1" | tail -1; }

echo "load: $(uptime | sed 's/.*load average: //')"
game "$work/warm.log" "$work/menu.script"   # fills the picture cache and the stored configuration

for ((i = 1; i <= runs; ++i)); do
  launched="$(date +%s%3N)"
  game "$work/menu-$i.log" "$work/menu.script"
  python3 - "$i" "$work/menu-$i.log" "$launched" <<'PY'
import re, sys
from datetime import datetime
run, log, launched = sys.argv[1:]
text = open(log, errors="replace").read()
first = re.search(r"(\d\d):(\d\d):(\d\d)\.(\d\d\d) \w+ Perfomance MainScene first frame: (\d+) ms after start", text)
splash = re.search(r"Splash: loading \S+ after (\d+) ms", text)
if not first:
    print(f"menu run {run}: the menu was not reached (log {log})"); sys.exit(0)
# The log's clock is the wall clock of the day; the process was launched at `launched` (ms since 1970).
day = datetime.fromtimestamp(int(launched) / 1000).replace(hour=0, minute=0, second=0, microsecond=0)
h, m, s_, ms = (int(first.group(k)) for k in range(1, 5))
shown = (day.timestamp() + h * 3600 + m * 60 + s_) * 1000 + ms
line = (f"menu run {run}: process start to first menu frame {shown - int(launched):.0f} ms "
        f"({first.group(5)} ms by the game's own clock)")
if splash:
    line += f", of which the splash held {splash.group(1)} ms"
print(line)
PY
done

picture=mountain_dawn.jpg
# Peak memory: the window (GL renderer, whose driver holds copies of the textures) and headless
# (software renderer).
measure() {  # name script extra-args...
  local name="$1" script="$2"; shift 2
  for renderer in window headless; do
    local log="$work/$name-$renderer.log" extra=()
    [[ $renderer == headless ]] && extra=(--headless)
    game "$log" "$script" "$@" "${extra[@]}"
    if grep -q "$reached" "$log"; then
      echo "$name, $renderer: peak resident $(( $(peak "$log") / 1024 )) MB"
    else
      echo "$name, $renderer: not reached (log $log)"
    fi
  done
}
reached="MainScene first frame"
measure "menu" "$work/menu.script"
reached="GameController: Puzzle_"
for n in "${sizes[@]}"; do
  for mode in heap list; do
    measure "game ${n}x${n} $mode" "$work/game.script" --play "$picture" --pieces "$n" --mode "$mode"
  done
done
