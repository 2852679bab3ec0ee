import type { ComponentChildren } from 'preact';
import { MoonDrawing } from '../../charts/moon-drawing';
import { baroTile, moonName, redTide, redTideSampled, seasText, tideTile, waterTile, windText, type Tone } from './labels';
import type { DashboardRead } from './read-types';

function Tile({ label, value, tone = 'plain', children }: { label: string; value: ComponentChildren; tone?: Tone; children?: ComponentChildren }) {
  return (
    <div class="tile">
      <div class="tile-label">{label}</div>
      <div class={`tile-value mono tone-${tone}`}>{value}</div>
      {children && <div class="tile-sub">{children}</div>}
    </div>
  );
}

// One row of instruments: water, tide, moon, barometer, wind, red tide and, with marine data, seas.
export function Instruments({ read }: { read: DashboardRead }) {
  const snap = read.conditions;
  const water = waterTile(read);
  const tide = tideTile(snap, read.current, read.observed, read.rangeClass);
  const baro = baroTile(snap.baro_trend);
  const red = redTide(snap.red_tide_status, redTideSampled(read));
  const seas = seasText(read.seas);
  const moon = snap.solunar;
  return (
    <section class="instruments" aria-label="Instruments">
      <Tile label="Water" value={water.value}>
        {water.lines.map((l, i) => (
          <div key={i} class={`tone-${l.tone}`}>
            {l.text}
          </div>
        ))}
      </Tile>
      <Tile label="Tide" value={tide.value}>
        {tide.sub || null}
      </Tile>
      <div class="tile tile-moon">
        <div class="tile-label">Moon</div>
        <div class="moon-row">
          <MoonDrawing phase={moon.moon_phase} illuminationPct={moon.illumination_pct} />
          <div>
            <div class="tile-value-small">{moonName(moon.moon_phase)}</div>
            <div class="tile-sub">{Math.round(moon.illumination_pct)}% lit</div>
          </div>
        </div>
      </div>
      <Tile label="Barometer" value={baro.value}>
        {baro.note && <span class={`tone-${baro.note.tone}`}>{baro.note.text}</span>}
      </Tile>
      <Tile label="Wind" value={windText(snap)} />
      <Tile label="Red tide" value={red.text} tone={red.tone} />
      {seas && <Tile label="Seas" value={seas} />}
    </section>
  );
}
