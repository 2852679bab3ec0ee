#!/usr/bin/env bash
# Screen reads with no live source answering, on 127.0.0.1 only:
#   1. every source stalling: each read through the command line, one fresh process per read
#      (ENGINE may name another build's tarrowind-engine, for a before-and-after);
#   2. the same in one process: each read on a fresh live client, then again on the same client
#      once the failures are remembered (this build only);
#   3. every source unreachable by name: the Today read through the command line with the
#      resolver stand-in preloaded (".invalid" names wait 5 s, then fail; nothing is sent).
# Usage: bench/stalled-sources.sh
#   (after `cmake --build build --target tarrowind-engine tarrowind-stalled-reads slow-resolver`)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
engine=${ENGINE:-$root/build/tarrowind-engine}
stalled=$root/build/bench/tarrowind-stalled-reads
resolver=$root/build/bench/libslow-resolver.so
at=2026-12-15T16:00:00Z
reads=(dashboard spot compare find paddle forecast briefing tides trip-summary ai-facts stamp)

timeRead() {  # name [extra arguments...]: milliseconds of one command-line read
  local start end
  start=$(date +%s%N)
  "$engine" read "$@" --town sarasota --at "$at" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

echo "== every source stalling, one fresh process per read ($engine)"
coproc LISTEN { "$stalled" listen; }
while read -r line <&"${LISTEN[0]}"; do
  export "${line?}"
  [[ $line == TARROWIND_IEM_BASE=* ]] && break
done
export TARROWIND_SERVICE_BASE=
for name in "${reads[@]}"; do printf '%-14s %6s ms\n' "$name" "$(timeRead "$name")"; done
printf '%-14s %6s ms\n' freshwater "$(timeRead freshwater --species peacock-bass)"
exec {LISTEN[1]}>&-
wait "$LISTEN_PID" 2>/dev/null

echo "== every source stalling, in one process (this build)"
"$stalled" stall

echo "== every source unreachable by name ($engine)"
for field in NOAA OPEN_METEO MARINE USGS ERDDAP_GRIDDAP FWC NWS IEM; do
  export "TARROWIND_${field}_BASE=http://${field,,}.sources.invalid"
done
printf '%-14s %6s ms\n' dashboard "$(LD_PRELOAD=$resolver timeRead dashboard)"
echo "== every source unreachable by name, in one process (this build)"
LD_PRELOAD=$resolver "$stalled" unresolvable
