// The Planner's grid: one card per tide-week day with its windows, tides, current turns, weather
// and run call, and the week plan's spot for the day.
import { TideSparkline } from '../../charts/tide-sparkline';
import { MoonDrawing } from '../../charts/moon-drawing';
import { Card, Stars } from '../../frame/cards';
import { dateKeyText, timeText, titleCase } from '../../frame/format';
import { runTone } from '../../frame/tones';
import type { DayPlan, ForecastRead } from '../forecast/read-types';
import type { TidesRead, TideWeekDay } from '../tides/read-types';
import { currentTurns, dayWeather, dayWindows, DISCLAIMER, NO_WEATHER, wavesText } from './labels';

export interface PlannerProps {
  forecast: ForecastRead;
  tides: TidesRead;
  plans: readonly DayPlan[];
  zone: string;
}

export function Planner({ forecast, tides, plans, zone }: PlannerProps) {
  return (
    <>
      <div class="planner-grid">
        {tides.week.map((day, i) => (
          <PlannerDay
            key={day.date}
            day={day}
            heights={tides.weekCurves[i] ?? []}
            forecast={forecast}
            plan={plans.find((p) => p.date === day.date)}
            zone={zone}
          />
        ))}
      </div>
      <Card class="disclaimer">
        <p class="muted small">{DISCLAIMER}</p>
      </Card>
    </>
  );
}

function PlannerDay({
  day,
  heights,
  forecast,
  plan,
  zone,
}: {
  day: TideWeekDay;
  heights: readonly number[];
  forecast: ForecastRead;
  plan?: DayPlan;
  zone: string;
}) {
  const windows = dayWindows(forecast.windows, day.date, zone);
  const turns = currentTurns(forecast, day.date, zone);
  const weather = dayWeather(forecast.daily, day.date);
  const extremes = day.extrema.map((e) => `${e.type === 'H' ? 'High' : 'Low'} ${timeText(e.time, zone)}`);
  return (
    <section class="card planner-day">
      <div class="planner-head">
        <h2 class="planner-date">{dateKeyText(day.date, zone)}</h2>
        <MoonDrawing phase={day.moonPhase} illuminationPct={day.illuminationPct} size={20} title={titleCase(day.moonPhase)} />
        <Stars score={day.solunarRating} label={`Solunar ${day.solunarRating} of 5`} />
      </div>
      <TideSparkline heights={heights} label={`Tide through the day: ${extremes.join(', ')}`} />
      {windows.length > 0 && (
        <div class="planner-block">
          <h3 class="planner-label">Best windows</h3>
          {windows.map((w) => (
            <div key={w.start} class="mono small">
              <span class="tone-accent">{timeText(w.start, zone)}</span>
              {` to ${timeText(w.end, zone)} · ${w.peakScore}/5`}
            </div>
          ))}
        </div>
      )}
      {plan && (
        <div class="planner-block small">
          <h3 class="planner-label">Best spot</h3>
          <a href={`/spot?id=${encodeURIComponent(plan.spotId)}`}>{plan.spotName}</a>
          <span class="mono">{` · ${timeText(plan.window.start, zone)} to ${timeText(plan.window.end, zone)}`}</span>
        </div>
      )}
      <div class="planner-block">
        <h3 class="planner-label">{`Tide · ${day.rangeFt.toFixed(1)} ft ${day.strength}`}</h3>
        <div class="planner-extremes mono small">
          {extremes.map((text) => (
            <span key={text}>{text}</span>
          ))}
        </div>
      </div>
      {turns.length > 0 && (
        <div class="planner-block">
          <h3 class="planner-label">Current turns</h3>
          <div class="planner-extremes mono small">
            {turns.map((t) => (
              <span key={t.label + t.time}>{`${t.label} ${t.time}`}</span>
            ))}
          </div>
        </div>
      )}
      {weather ? (
        <div class="planner-block">
          <dl class="planner-weather">
            <div>
              <dd class="mono">{Math.round(weather.wind_max_mph)}</dd>
              <dt>wind mph</dt>
            </div>
            <div>
              <dd class="mono">{wavesText(weather)}</dd>
              <dt>seas ft</dt>
            </div>
            <div>
              <dd class="mono">{`${Math.round(weather.temp_max_f)}/${Math.round(weather.temp_min_f)}`}</dd>
              <dt>temp</dt>
            </div>
            <div>
              <dd class="mono">{`${Math.round(weather.precip_pct)}%`}</dd>
              <dt>rain</dt>
            </div>
          </dl>
          <div class="small">
            <span class={`planner-run tone-${runTone(weather.run.level)}`}>{weather.run.label}</span> {weather.run.note}
          </div>
        </div>
      ) : (
        <p class="muted small">{NO_WEATHER}</p>
      )}
    </section>
  );
}
