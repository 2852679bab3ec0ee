// The Forecast screen laid out from its reads: the week plan, the bite outlook, the days ahead,
// the windows, the repeating pattern and the hour-by-hour table.
import { BiteOutlookChart } from '../../charts/bite-outlook-chart';
import { Card } from '../../frame/cards';
import { dateKeyWeekday } from '../../frame/format';
import { runTone } from '../../frame/tones';
import {
  calmestRun,
  DISCLAIMER,
  firstWindows,
  NO_WINDOWS,
  OUTLOOK_NOTE,
  peakClass,
  setupText,
  skyLabel,
  timelineRows,
  UNAVAILABLE,
  UNAVAILABLE_TITLE,
  windowText,
} from './labels';
import type { BiteWindow, ForecastRead } from './read-types';

export function ForecastBody({ read, zone }: { read: ForecastRead; zone: string }) {
  if (read.timeline.length === 0) {
    return (
      <Card title={UNAVAILABLE_TITLE}>
        <p class="muted">{UNAVAILABLE}</p>
      </Card>
    );
  }
  return (
    <>
      <Card title="Bite outlook" class="outlook">
        <p class="card-note">{OUTLOOK_NOTE}</p>
        <BiteOutlookChart timeline={read.timeline} windows={read.windows} zone={zone} />
        <ul class="legend small">
          <li><span class="key key-window" />Feeding window</li>
          <li><span class="key key-night" />Night</li>
          <li><span class="key key-tide" />Tide</li>
          <li><span class="key key-bite" />Bite score</li>
        </ul>
      </Card>
      <DailyOutlook read={read} zone={zone} />
      <div class="deck">
        <Card title={`Feeding windows ahead (${read.windows.length})`}>
          {read.windows.length === 0 ? <p class="muted small">{NO_WINDOWS}</p> : <WindowTable windows={read.windows} zone={zone} />}
        </Card>
        {read.patternSig && (
          <Card title="When this pattern repeats">
            <p class="pattern-setup">{setupText(read.patternSig)}</p>
            <p class="card-note">The setup behind the best window ahead. It recurs at:</p>
            {read.patternWindows.length <= 1 ? (
              <p class="muted small">Only once in range.</p>
            ) : (
              <WindowTable windows={firstWindows(read.patternWindows)} zone={zone} />
            )}
          </Card>
        )}
      </div>
      <Card title="Conditions timeline">
        <table class="timeline-table small">
          <thead>
            <tr>
              {['When', 'Tide', 'Wind', 'Sun/Moon', 'Bite'].map((h) => (
                <th key={h} scope="col">
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {timelineRows(read.timeline, zone).map((r) => (
              <tr key={r.when}>
                <td class="mono">{r.when}</td>
                <td>{r.tide}</td>
                <td class="mono">{r.wind}</td>
                <td>{r.sky}</td>
                <td>
                  <ScoreBar score={r.score} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </Card>
      <Card class="disclaimer">
        <p class="muted small">{DISCLAIMER}</p>
      </Card>
    </>
  );
}

function ScoreBar({ score }: { score: number }) {
  return (
    <span class={`score-bar ${peakClass(score)}`} role="img" aria-label={`${score} of 5`}>
      <span class="score-fill" style={{ width: `${(Math.min(5, Math.max(0, score)) / 5) * 100}%` }} />
      <span class="score-number mono" aria-hidden="true">
        {score}
      </span>
    </span>
  );
}

function WindowTable({ windows, zone }: { windows: readonly BiteWindow[]; zone: string }) {
  return (
    <table class="window-table small">
      <tbody>
        {windows.map((w) => (
          <tr key={w.start}>
            <td class="mono">{windowText(w, zone)}</td>
            <td class="window-peak">
              <ScoreBar score={w.peakScore} />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function DailyOutlook({ read, zone }: { read: ForecastRead; zone: string }) {
  if (read.daily.length === 0) return null;
  const calmest = calmestRun(read.daily, zone);
  return (
    <Card title="Daily outlook">
      {calmest && <p class="calmest tone-accent">{calmest}</p>}
      <div class="daily-strip">
        {read.daily.map((d) => {
          const sky = skyLabel(d.weather_code);
          const tone = runTone(d.run.level);
          return (
            <div key={d.date} class="daily-col">
              <div class="daily-weekday">{dateKeyWeekday(d.date, zone)}</div>
              <div class={`daily-sky tone-${sky.tone}`}>
                <SkyIcon label={sky.text} />
                <span>{sky.text}</span>
              </div>
              <div class="mono">{`${Math.round(d.temp_max_f)}/${Math.round(d.temp_min_f)}°`}</div>
              <div class="mono">{`${Math.round(d.wind_max_mph)} mph`}</div>
              <div class={`mono tone-${tone}`}>
                {d.wave_max_ft !== undefined && d.wave_max_ft !== null ? `${d.wave_max_ft.toFixed(1)} ft` : 'n/a'}
              </div>
              <div class="mono">{`${Math.round(d.precip_pct)}% rain`}</div>
              <div class={`daily-run tone-${tone}`}>{d.run.label}</div>
            </div>
          );
        })}
      </div>
    </Card>
  );
}

// Simple line icons for the sky labels.
function SkyIcon({ label }: { label: string }) {
  const cloud = 'M7 17h10a4 4 0 0 0 0-8 5 5 0 0 0-9.6 1.5A3.3 3.3 0 0 0 7 17z';
  const paths: Record<string, string[]> = {
    Clear: ['M12 7a5 5 0 1 0 0 10 5 5 0 0 0 0-10z', 'M12 2v2M12 20v2M2 12h2M20 12h2'],
    'Partly cloudy': ['M8 4v1.5M3.5 8.5H5M4.8 4.8l1 1', 'M11 8a4 4 0 0 0-6.5 3.5', cloud],
    Fog: ['M4 9h16M4 13h16M6 17h12'],
    Rain: [cloud, 'M9 20l-1 2M13 20l-1 2M17 20l-1 2'],
    Showers: [cloud, 'M10 20v2M14 20v2'],
    Storms: [cloud, 'M13 17l-2 3h3l-2 3'],
    Cloudy: [cloud],
  };
  return (
    <svg class="sky-icon" width="20" height="20" viewBox="0 0 24 24" aria-hidden="true">
      {(paths[label] ?? [cloud]).map((d) => (
        <path key={d} d={d} />
      ))}
    </svg>
  );
}
