#!/usr/bin/env bash
# First tap to playable on a fresh start in a real window, through the game binary and first-tap.script:
# an empty data folder per run, the bundled file:// host and the same files over a local HTTP server.
# The tile tap asks for the picture; the script presses play 2 s later, when the picture is in, so
# first tap to playable = (picture in memory - tile tap, from the analytics event log's times) + the
# cut and the scene load as the loading pipeline logs them. The window's clock is real, so these are
# the times a player waits (a headless run's clock is simulated: see FirstTapFreshStartBench).
#   bench/app/first-tap.sh [BUILD_DIR] [RUNS]
# Without a display it runs under xvfb-run -s "-screen 0 1280x1024x24" (GL renderer, Mesa).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build/release}" && pwd)"
runs="${2:-3}"
work="$(mktemp -d)"
server=""
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

port=$((20000 + RANDOM % 20000))
(cd "$build/content/host" && exec python3 -m http.server "$port" --bind 127.0.0.1 >/dev/null 2>&1) &
server=$!
sleep 1

run() {  # host-name extra-args...
  local name="$1"; shift
  local data="$work/data-$name-$i" log="$work/log-$name-$i"
  local cmd=("$build/jigsaw" --data-dir "$data" --script "$here/first-tap.script" --log-level info --ads off "$@")
  if [[ -n "${DISPLAY:-}" ]]; then
    SDL_AUDIODRIVER=dummy "${cmd[@]}" >"$log" 2>&1 || true
  else
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}" >"$log" 2>&1 || true
  fi
  python3 - "$name" "$i" "$data/analytics/event-log.jsonl" "$log" <<'PY'
import json, re, sys
from datetime import datetime
name, run, events, log = sys.argv[1:]
def at(line):
    return datetime.fromisoformat(line["time"].replace("Z", "+00:00")).timestamp() * 1000
tap = picture = None
try:
    for raw in open(events):
        e = json.loads(raw)
        if e["event"] == "btn_main_list_unblocked_puzzle_clicked" and tap is None: tap = at(e)
        if e.get("params", {}).get("name") == "big_picture_puzzle_loading_api_time" and picture is None: picture = at(e)
except OSError:
    pass
text = open(log, errors="replace").read()
cut = re.search(r"Perfomance GeneratePuzzleAsync \S+  (\d+) ms", text)
scene = re.search(r"Perfomance LoadGameSceneAsync \S+ End: (\d+) ms", text)
renderer = re.search(r"Renderer (\S+)", text)
if None in (tap, picture, cut, scene):
    print(f"window {name} run {run}: the game scene was not reached (log {log})"); sys.exit(0)
wait = picture - tap
total = wait + int(cut.group(1)) + int(scene.group(1))
print(f"window ({renderer.group(1) if renderer else '?'}) {name} run {run}: first tap to playable {total:.0f} ms "
      f"(tap to picture {wait:.0f} ms, cut {cut.group(1)} ms, scene {scene.group(1)} ms)")
PY
}

for i in $(seq 1 "$runs"); do
  run file
  run http --host "http://127.0.0.1:$port"
done
