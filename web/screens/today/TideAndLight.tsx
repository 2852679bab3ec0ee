import { TideChart } from '../../charts/tide-chart';
import { Card } from './Cards';
import { chartExtremes, flowKeyText, LIGHT_LABELS, lightTime, nextExtremeText, timeWithDay } from './labels';
import type { DashboardRead } from './read-types';

export function TideAndLight({ read, zone, nowMs }: { read: DashboardRead; zone: string; nowMs: number }) {
  const next = nextExtremeText(read.tides, nowMs, zone);
  const curve = read.tideCurve;
  const lane = read.flowLane && read.flowLane.runs.length > 0 ? read.flowLane : null;
  const station = read.current.station;
  return (
    <Card title="Tide and light" class="tide-card">
      {next && <div class="tide-next mono">{next}</div>}
      {curve && curve.curve.length > 0 && (
        <TideChart
          samples={curve.curve}
          min={curve.min}
          max={curve.max}
          nowFrac={curve.nowFrac}
          now={curve.now}
          lane={lane}
          startsAt={curve.startsAt}
          endsAt={curve.endsAt}
          zone={zone}
        />
      )}
      {station && lane && (
        <div class="flow-key small">
          <span class="swatch flow-flood" /> flood
          <span class="swatch flow-ebb" /> ebb
          <span class="swatch flow-slack" /> slack
          <span class="muted">{flowKeyText(station)}</span>
        </div>
      )}
      <div class="tide-legend small mono">
        {chartExtremes(read.tides, curve).map((t) => (
          <span key={t.time}>{`${t.type === 'H' ? 'High' : 'Low'} ${timeWithDay(t.time, nowMs, zone)}`}</span>
        ))}
      </div>
      <dl class="light-times">
        {LIGHT_LABELS.map(([key, label]) => (
          <div key={key}>
            <dt>{label}</dt>
            <dd class="mono">{lightTime(read.sun[key], zone)}</dd>
          </div>
        ))}
      </dl>
      {read.tideStation?.name && <div class="muted small">{`NOAA station: ${read.tideStation.name}`}</div>}
      {read.tideStation?.note && <div class="small tone-warning">{read.tideStation.note}</div>}
      <a href="/tides" class="card-more">
        Full tides →
      </a>
    </Card>
  );
}
