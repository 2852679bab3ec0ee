#!/usr/bin/env bash
# Load run of the web service on 127.0.0.1 with wrk: the dashboard read with a warm live-client
# cache, and a sync carrying 500 catches. Every public source is a local stand-in serving the
# engine's sample documents. Prints requests per second and the 99th-percentile latency of each.
# Usage: bench/server-load.sh [BUILD_DIR]   (DURATION=10s CONNECTIONS=16 THREADS=2 to change)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-16}
threads=${THREADS:-2}

command -v wrk >/dev/null || { echo "server-load: wrk is not installed (apt-get install wrk)" >&2; exit 1; }
cmake --build "$build" --target tarrowind-server tarrowind-sample-upstream >/dev/null

work=$(mktemp -d /tmp/tarrowind-load.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$build/bench/tarrowind-sample-upstream" >"$work/upstream.port" &
pids+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/upstream.port" ] && break
  sleep 0.1
done
[ -s "$work/upstream.port" ] || { echo "server-load: the sample upstream did not start" >&2; exit 1; }
upstream="http://127.0.0.1:$(cat "$work/upstream.port")"

port=$(( (RANDOM % 20000) + 30000 ))
env TARROWIND_SERVICE_BASE= TARROWIND_NOAA_BASE="$upstream" TARROWIND_OPEN_METEO_BASE="$upstream" \
  TARROWIND_MARINE_BASE="$upstream" TARROWIND_USGS_BASE="$upstream" \
  TARROWIND_ERDDAP_GRIDDAP_BASE="$upstream/erddap/griddap" TARROWIND_FWC_BASE="$upstream" \
  TARROWIND_NWS_BASE="$upstream" TARROWIND_IEM_BASE="$upstream" \
  TARROWIND_SYNC_ATTEMPTS_PER_MINUTE=0 \
  "$build/tarrowind-server" --port "$port" --db "sqlite:$work/sync.db" --bundle "$work/no-bundle" \
  >"$work/server.log" 2>&1 &
pids+=($!)
base="http://127.0.0.1:$port"
for _ in $(seq 1 100); do
  curl -sf -o /dev/null "$base/engine/catalogue/towns" && break
  sleep 0.1
done

# Warm the live client's cache with one read, as a screen does on its first paint.
dashboard="$base/engine/read/dashboard?town=sarasota"
curl -sf -o /dev/null "$dashboard"

# A synthetic logbook of 500 catches for one sync code, sent whole as a device does.
cat >"$work/sync.lua" <<'LUA'
local catches = {}
for i = 1, 500 do
  catches[#catches + 1] = string.format(
    '{"id":"00000000-0000-4000-8000-%012d","species":"snook","length_in":%d,' ..
    '"logged_at":"2026-06-%02dT12:00:00.000Z","updated_at":"2026-06-%02dT12:00:00.000Z",' ..
    '"notes":"synthetic load-test catch"}', i, 20 + i % 15, 1 + i % 28, 1 + i % 28)
end
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
wrk.body = '{"catches":[' .. table.concat(catches, ",") .. '],"trips":[]}'
LUA

report() {
  local name=$1 out=$2
  local rps p99
  rps=$(awk '/Requests\/sec/ {print $2}' "$out")
  p99=$(awk '$1 == "99%" {print $2}' "$out")
  local non2xx
  non2xx=$(awk '/Non-2xx/ {print $NF}' "$out")
  printf '%-24s %10s req/s   p99 %8s%s\n' "$name" "$rps" "$p99" "${non2xx:+   non-2xx: $non2xx}"
}

wrk -t"$threads" -c"$connections" -d"$duration" --latency "$dashboard" >"$work/dashboard.txt"
wrk -t"$threads" -c"$connections" -d"$duration" --latency -s "$work/sync.lua" \
  "$base/api/sync?code=LOADTEST" >"$work/sync.txt"

echo "tarrowind-server on 127.0.0.1, wrk -t$threads -c$connections -d$duration"
report "dashboard read" "$work/dashboard.txt"
report "sync, 500 catches" "$work/sync.txt"
