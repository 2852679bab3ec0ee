// Finds tide references whose phases look referred to local time instead of Greenwich.
//
// Phases taken against a local clock L hours behind UTC sit speed × L degrees off the Greenwich
// ones, so against its neighbours such a station is off by the same number of hours in every
// constituent, and that number is near a whole US clock offset. Real differences between
// neighbouring waters (a river's lag, a lagoon behind an inlet) are rarely the same in hours for
// the semidiurnal and the diurnal tide, and stay short of four hours in these stations.

const SPEED_DEG_PER_HOUR = { M2: 28.9841042, K1: 15.0410686, O1: 13.9430356 };
export const NEIGHBOUR_KM = 15;
export const MIN_NEIGHBOURS = 3;
// The three constituents' shifts must agree to this many hours...
export const MAX_SPREAD_H = 0.5;
// ...and their mean must lie this close to one of the clock offsets of Florida's zones (EDT 4,
// EST and CDT 5, CST 6 hours behind UTC).
export const CLOCK_OFFSETS_H = [4, 5, 6];
export const MAX_CLOCK_GAP_H = 0.75;

function kmBetween(a, b) {
  const rad = Math.PI / 180;
  const h =
    Math.sin(((b.lat - a.lat) * rad) / 2) ** 2 +
    Math.cos(a.lat * rad) * Math.cos(b.lat * rad) * Math.sin(((b.lon - a.lon) * rad) / 2) ** 2;
  return 2 * 6371 * Math.asin(Math.sqrt(h));
}

function phaseOf(station, name) {
  return station.constituents.find((c) => c.name === name)?.phase_deg;
}

// Degrees into (-180, 180].
function wrapped(degrees) {
  const d = (((degrees % 360) + 360) % 360);
  return d > 180 ? d - 360 : d;
}

function circularMean(degrees) {
  const rad = Math.PI / 180;
  const x = degrees.reduce((sum, d) => sum + Math.cos(d * rad), 0);
  const y = degrees.reduce((sum, d) => sum + Math.sin(d * rad), 0);
  return Math.atan2(y, x) / rad;
}

// The station's offset from its neighbours in hours per constituent (negative: its tide comes
// early), or nothing when it has too few neighbours or lacks a constituent.
export function neighbourShifts(station, references) {
  const names = Object.keys(SPEED_DEG_PER_HOUR);
  if (names.some((n) => phaseOf(station, n) === undefined)) return null;
  const neighbours = references.filter(
    (r) =>
      r.id !== station.id &&
      kmBetween(station, r) <= NEIGHBOUR_KM &&
      names.every((n) => phaseOf(r, n) !== undefined),
  );
  if (neighbours.length < MIN_NEIGHBOURS) return null;
  const hours = {};
  for (const n of names) {
    const mean = circularMean(neighbours.map((r) => phaseOf(r, n)));
    hours[n] = wrapped(phaseOf(station, n) - mean) / SPEED_DEG_PER_HOUR[n];
  }
  return { hours, neighbours: neighbours.map((r) => r.id) };
}

// Every reference (records with `id`, `lat`, `lon` and `constituents` of {name, phase_deg})
// whose phases are shifted like a clock's offset: { id, shift_h, neighbours }.
export function localTimePhaseShifts(references) {
  const flagged = [];
  for (const station of references) {
    const found = neighbourShifts(station, references);
    if (!found) continue;
    const values = Object.values(found.hours);
    const spread = Math.max(...values) - Math.min(...values);
    const mean = values.reduce((a, b) => a + b, 0) / values.length;
    const clockGap = Math.min(...CLOCK_OFFSETS_H.map((h) => Math.abs(Math.abs(mean) - h)));
    if (spread <= MAX_SPREAD_H && clockGap <= MAX_CLOCK_GAP_H) {
      flagged.push({ id: station.id, shift_h: Number(mean.toFixed(2)), neighbours: found.neighbours });
    }
  }
  return flagged;
}
