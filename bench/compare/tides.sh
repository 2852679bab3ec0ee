#!/usr/bin/env bash
# A year of highs and lows at four reference stations, this engine beside @neaps/tide-predictor
# (Node) on the same constants, in one run; prints each side's time per station-year and the ratio.
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ ! -d tools/tide-fixture/node_modules ]; then
  (cd tools/tide-fixture && npm ci --no-audit --no-fund --loglevel=error)
fi

ours_json=$(mktemp)
trap 'rm -f "$ours_json"' EXIT
build/bench/tarrowind-bench --benchmark_filter=BM_tideYear --benchmark_min_time=0.5 \
  --benchmark_out="$ours_json" --benchmark_out_format=json >/dev/null 2>&1
theirs=$(node bench/compare/neaps-year.mjs)

node - "$ours_json" "$theirs" <<'JS'
const fs = require("node:fs");
const [oursFile, theirsLine] = process.argv.slice(2);
const stations = { pensacola: "8729840", port_manatee: "8726384", mayport: "8720218", key_west: "8724580" };
const theirs = JSON.parse(theirsLine);
let oursTotal = 0, theirsTotal = 0;
for (const run of JSON.parse(fs.readFileSync(oursFile, "utf8")).benchmarks) {
  const name = run.name.split("/")[1];
  const id = stations[name];
  const ours = run.cpu_time;  // milliseconds (the benchmark reports in ms)
  const other = theirs.ms_per_station_year[id];
  oursTotal += ours;
  theirsTotal += other;
  console.log(`${id} ${name.padEnd(13)} engine ${ours.toFixed(2)} ms  ${theirs.predictor} ${other.toFixed(2)} ms  ratio ${(other / ours).toFixed(1)}x`);
}
console.log(`total: engine ${oursTotal.toFixed(2)} ms, ${theirs.predictor} ${theirsTotal.toFixed(2)} ms per four station-years; the engine is ${(theirsTotal / oursTotal).toFixed(1)}x faster`);
JS
