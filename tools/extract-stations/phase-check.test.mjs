// Synthetic stations only; the data package is not needed.
import assert from "node:assert/strict";
import test from "node:test";
import { localTimePhaseShifts } from "./phase-check.mjs";

const SPEED = { M2: 28.9841042, K1: 15.0410686, O1: 13.9430356 };

// A station at (lat, lon) whose tide runs `lagH` hours after the base phases, with a separate
// extra lag for the diurnal constituents (as friction gives in a river).
function station(id, lat, lon, lagH = 0, diurnalExtraH = 0) {
  const base = { M2: 250, K1: 30, O1: 20 };
  const constituents = Object.entries(base).map(([name, phase]) => {
    const lag = lagH + (name === "M2" ? 0 : diurnalExtraH);
    return { name, amplitude_ft: 0.5, phase_deg: (((phase + SPEED[name] * lag) % 360) + 360) % 360 };
  });
  return { id, lat, lon, constituents };
}

const bay = [
  station("A", 29.72, -84.98, 0),
  station("B", 29.73, -84.95, 0.2),
  station("C", 29.70, -84.93, 0.1),
  station("D", 29.75, -84.90, -0.1),
];

test("a station off by a clock offset in every constituent is flagged, its neighbours are not", () => {
  for (const lag of [-4.7, -5, 6]) {
    const flagged = localTimePhaseShifts([...bay, station("X", 29.72, -84.89, lag)]);
    assert.deepEqual(flagged.map((f) => f.id), ["X"], `lag ${lag}`);
    assert.ok(Math.abs(flagged[0].shift_h - lag) < 0.2, `shift ${flagged[0].shift_h} for ${lag}`);
    assert.deepEqual(flagged[0].neighbours, ["A", "B", "C", "D"]);
  }
});

test("real lags are left alone", () => {
  const cases = [
    ["an inside water three hours behind the gulf", station("X", 29.72, -84.89, -3)],
    ["a river whose diurnal tide lags more than its semidiurnal", station("X", 29.72, -84.89, 4, 1.5)],
    ["a station with fewer than three neighbours", station("X", 29.2, -84.0, -5)],
  ];
  for (const [label, x] of cases) {
    assert.deepEqual(localTimePhaseShifts([...bay, x]), [], label);
  }
  assert.deepEqual(localTimePhaseShifts(bay), [], "the bay alone");
});

test("a station missing a main constituent is not judged", () => {
  const x = station("X", 29.72, -84.89, -5);
  x.constituents = x.constituents.filter((c) => c.name !== "K1");
  assert.deepEqual(localTimePhaseShifts([...bay, x]), []);
});
