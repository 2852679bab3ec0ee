#!/usr/bin/env bash
# Desktop start-up figures under Xvfb: milliseconds from launching `tarrowind` to the first script
# of the Today page, and the proportional memory (PSS) of the program's process tree once the page
# has settled. The page bundle is web/dist (the test pages when it is not built) with a probe
# script put first in index.html; the probe reports through the notify command, read off the bus.
# Usage: bench/shell-startup.sh [RUNS] [PAGES_FOLDER]
#   (after `cmake --build build --target tarrowind-desktop`; PAGES_FOLDER defaults to web/dist)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
program=$root/build/tarrowind

if [ -z "${TARROWIND_BENCH_INNER:-}" ]; then
  export TARROWIND_BENCH_INNER=1
  exec timeout 600 xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
pages=${2:-$root/web/dist}
[ -f "$pages/index.html" ] || pages=$root/tests/shell/smoke_pages
cp -r "$pages" "$work/pages"
probe="<script>window.__TARROWIND__.invoke('notify',{title:'bench',body:'first-script '+Date.now()})</script>"
sed -i "0,/<head>/s#<head>#<head>${probe}#" "$work/pages/index.html"
node "$root/tools/pack-bundle/pack-bundle.mjs" "$work/pages" "$work/bench.twb" >/dev/null

export LOCALAPPDATA=$work/data TARROWIND_BUNDLE_FILE=$work/bench.twb WEBKIT_DISABLE_DMABUF_RENDERER=1
/usr/lib/notification-daemon/notification-daemon >/dev/null 2>&1 &
dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >"$work/bus.txt" 2>&1 &
sleep 0.5

tree() {
  echo "$1"
  for child in $(pgrep -P "$1"); do tree "$child"; done
}
# CPU time (user + system, ms) the process tree has used: a figure a busy machine inflates less
# than the wall clock.
cpu_ms() {
  local ticks=0
  for pid in $(tree "$1"); do
    t=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null)
    ticks=$((ticks + ${t:-0}))
  done
  echo $((ticks * 1000 / $(getconf CLK_TCK)))
}
pss_mb() {
  local total=0
  for pid in $(tree "$1"); do
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null)
    total=$((total + ${kb:-0}))
  done
  echo $((total / 1024))
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "bundle: $pages; runs: $runs (run 1 starts with an empty data folder)"
startups=()
for run in $(seq 1 "$runs"); do
  seen=$(grep -c 'first-script' "$work/bus.txt")
  start=$(date +%s%3N)
  "$program" >"$work/run$run.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    [ "$(grep -c 'first-script' "$work/bus.txt")" -gt "$seen" ] && break
    sleep 0.05
  done
  cpu=$(cpu_ms $pid)
  first=$(grep -o 'first-script [0-9]*' "$work/bus.txt" | tail -1 | awk '{print $2}')
  sleep 3
  startup=$((first - start))
  startups+=("$startup")
  echo "run $run: first script after ${startup} ms (CPU ${cpu} ms); PSS of $(tree $pid | wc -l) processes $(pss_mb $pid) MB"
  kill -TERM "$pid"
  wait "$pid"
done
sorted=($(printf '%s\n' "${startups[@]}" | sort -n))
echo "median first script: ${sorted[$((runs / 2))]} ms"
