#!/usr/bin/env bash
# Desktop start-up beside a bare window, under Xvfb: milliseconds from launching a program to the
# first script of the Today page, for `tarrowind` (sandboxed page process, content policy, bridge,
# tray, engine) and for `tarrowind-bare-window` (a GTK + WebKitGTK window of the same size serving
# the same pages through a custom scheme, and nothing else). The two run in alternation, after one
# unmeasured pair, so a busy machine slows both alike. Prints every run, both medians, their ratio,
# the median CPU time (user + system of each process tree up to the first script), the memory
# (PSS) once the page has settled, and the load. The bare window runs WebKit's default, no sandbox;
# BARE_SANDBOX=1 gives it the same sandbox as the program.
# Usage: bench/shell-startup.sh [RUNS] [PAGES_FOLDER]
#   (after `cmake --build build --target tarrowind-desktop tarrowind-bare-window`; PAGES_FOLDER
#   defaults to web/dist, else the smoke test's pages)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
program=$root/build/tarrowind
bare=$root/build/bench/tarrowind-bare-window

if [ -z "${TARROWIND_BENCH_INNER:-}" ]; then
  export TARROWIND_BENCH_INNER=1
  exec timeout 900 xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
pages=${2:-$root/web/dist}
[ -f "$pages/index.html" ] || pages=$root/tests/shell/smoke_pages
cp -r "$pages" "$work/pages"
# The first script of the page, as a file: the content policy refuses inline scripts. It reports
# through the bridge's notify command in Tarrowind, through the "probe" handler in the bare window.
cat >"$work/pages/bench-probe.js" <<'EOF'
(() => {
  const body = 'first-script ' + Date.now();
  if (window.__TARROWIND__) window.__TARROWIND__.invoke('notify', { title: 'bench', body });
  else window.webkit.messageHandlers.probe.postMessage(body);
})();
EOF
sed -i '0,/<head>/s#<head>#<head><script src="/bench-probe.js"></script>#' "$work/pages/index.html"
node "$root/tools/pack-bundle/pack-bundle.mjs" "$work/pages" "$work/bench.twb" >/dev/null

export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache
export LOCALAPPDATA=$work/data TARROWIND_BUNDLE_FILE=$work/bench.twb WEBKIT_DISABLE_DMABUF_RENDERER=1
mkdir -p "$HOME"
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
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Runs one start of $1 ("tarrowind" or "bare"); prints "STARTUP_MS CPU_MS PSS_MB".
measure() {
  local log=$work/$1.log reported
  if [ "$1" = tarrowind ]; then
    reported=$work/bus.txt
  else
    reported=$log
  fi
  local seen
  seen=$(grep -c 'first-script' "$reported")
  local start
  start=$(date +%s%3N)
  if [ "$1" = tarrowind ]; then
    "$program" >"$log" 2>&1 &
  else
    "$bare" "$work/pages" ${BARE_SANDBOX:+--sandbox} >>"$log" 2>/dev/null &
  fi
  local pid=$! cpu=
  for _ in $(seq 1 1200); do
    if [ "$(grep -c 'first-script' "$reported")" -gt "$seen" ]; then
      cpu=$(cpu_ms $pid)
      break
    fi
    sleep 0.02
  done
  local first
  first=$(grep -o 'first-script [0-9]*' "$reported" | tail -1 | awk '{print $2}')
  sleep 2
  local pss
  pss=$(pss_mb $pid)
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null
  [ -n "$cpu" ] || { echo "no first script from $1" >&2; exit 1; }
  echo "$((first - start)) $cpu $pss"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "pages: $pages; $runs runs each, alternating, after one unmeasured pair"
echo "bare window sandbox: $([ -n "${BARE_SANDBOX:-}" ] && echo on || echo off); Tarrowind: on"
: >"$work/bare.log"
measure tarrowind >/dev/null
measure bare >/dev/null
ours=() ours_cpu=() theirs=() theirs_cpu=()
for run in $(seq 1 "$runs"); do
  read -r ms cpu pss < <(measure tarrowind)
  ours+=("$ms") ours_cpu+=("$cpu")
  echo "run $run: tarrowind first script after ${ms} ms, CPU ${cpu} ms, PSS ${pss} MB"
  read -r ms cpu pss < <(measure bare)
  theirs+=("$ms") theirs_cpu+=("$cpu")
  echo "run $run: bare window first script after ${ms} ms, CPU ${cpu} ms, PSS ${pss} MB"
done
ours_median=$(median "${ours[@]}")
theirs_median=$(median "${theirs[@]}")
echo "median first script: tarrowind ${ours_median} ms, bare window ${theirs_median} ms," \
  "ratio $(awk -v a="$ours_median" -v b="$theirs_median" 'BEGIN {printf "%.3f", a / b}')"
echo "median CPU to first script: tarrowind $(median "${ours_cpu[@]}") ms," \
  "bare window $(median "${theirs_cpu[@]}") ms"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
