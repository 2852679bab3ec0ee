// The Tides screen laid out from one read: the week strip, the chosen day's chart and cards, the week table.
import { Card, Stars } from '../../frame/cards';
import { dateKeyDay, dateKeyWeekday, timeText, zoneShort } from '../../frame/format';
import { MoonDrawing } from '../../charts/moon-drawing';
import { TideDayChart } from '../../charts/tide-day-chart';
import {
  currentNote,
  dayStatus,
  dayTitle,
  extremeTimes,
  periodText,
  phaseTitle,
  rangeText,
  rowDay,
  stationNote,
  strengthTone,
} from './labels';
import type { TideDay, TidesRead, TideWeekDay } from './read-types';

export interface TidesProps {
  read: TidesRead;
  zone: string;
  selected: string | undefined;
  onSelect: (date: string) => void;
}

export function Tides({ read, zone, selected, onSelect }: TidesProps) {
  return (
    <>
      <WeekStrip week={read.week} zone={zone} selected={selected} onSelect={onSelect} />
      {read.day && <DayCard read={read} day={read.day} zone={zone} />}
      <div class="deck">
        {read.day && <SunLight day={read.day} zone={zone} />}
        {read.day && <MoonSolunar day={read.day} zone={zone} />}
      </div>
      <TideWeekTable read={read} zone={zone} selected={selected} onSelect={onSelect} />
    </>
  );
}

function WeekStrip({ week, zone, selected, onSelect }: { week: TideWeekDay[]; zone: string; selected?: string; onSelect: (d: string) => void }) {
  return (
    <div class="week-strip" role="group" aria-label="Day">
      {week.map((d) => (
        <button
          key={d.date}
          type="button"
          class={`week-day${d.date === selected ? ' active' : ''}`}
          aria-pressed={d.date === selected}
          onClick={() => onSelect(d.date)}
        >
          <span class="week-day-name">{dateKeyWeekday(d.date, zone)}</span>
          <span class="week-day-number mono">{dateKeyDay(d.date)}</span>
          <MoonDrawing phase={d.moonPhase} illuminationPct={d.illuminationPct} size={14} title={phaseTitle(d.moonPhase)} />
          <span class={`week-day-range mono tone-${strengthTone(d.strength)}`}>{d.rangeFt.toFixed(1)}</span>
        </button>
      ))}
    </div>
  );
}

function DayCard({ read, day, zone }: { read: TidesRead; day: TideDay; zone: string }) {
  const station = read.currents.station;
  const lane = station && read.dayFlow.runs.length > 0 ? read.dayFlow : null;
  return (
    <Card class="tide-day">
      <h2 class="tide-day-title">{dayTitle(day.date, zone)}</h2>
      <div class="tide-day-status mono">{dayStatus(day)}</div>
      <div class="tide-day-chips">
        <span class={`chip tone-${strengthTone(day.strength)}`}>{`${rangeText(day.rangeFt)} ${day.strength}`}</span>
        <span class="chip chip-moon">
          <MoonDrawing phase={day.moon.phase} illuminationPct={day.moon.illuminationPct} size={14} title={phaseTitle(day.moon.phase)} />
          {`${Math.round(day.moon.illuminationPct)}%`}
        </span>
        <Stars score={day.moon.rating} label={`Solunar ${day.moon.rating} of 5`} />
      </div>
      <TideDayChart
        dayStart={day.dayStart}
        dayEnd={day.dayEnd}
        curve={day.curve}
        min={day.min}
        max={day.max}
        extrema={day.extrema}
        sun={day.sun}
        majorPeriods={day.moon.majorPeriods}
        minorPeriods={day.moon.minorPeriods}
        nowFrac={day.nowFrac}
        now={day.now}
        lane={lane}
        zone={zone}
      />
      <ul class="legend small" aria-label="Legend">
        <li><span class="key key-high" />High</li>
        <li><span class="key key-low" />Low</li>
        <li><span class="key key-solunar" />Solunar feeding</li>
        <li><span class="key key-night" />Night</li>
        {day.now && <li><span class="key key-now" />Now</li>}
        {lane && (
          <>
            <li><span class="key flow-flood" />Flood</li>
            <li><span class="key flow-ebb" />Ebb</li>
            <li><span class="key flow-slack" />Slack</li>
          </>
        )}
      </ul>
      {station && <p class="muted small">{currentNote(station)}</p>}
    </Card>
  );
}

const LIGHT = [
  ['firstLight', 'First light'],
  ['sunrise', 'Sunrise'],
  ['sunset', 'Sunset'],
  ['lastLight', 'Last light'],
] as const;

const timeOrNa = (at: string | null | undefined, zone: string) => (at ? timeText(at, zone) : 'n/a');

function SunLight({ day, zone }: { day: TideDay; zone: string }) {
  return (
    <Card title="Sun & light">
      <dl class="facts">
        {LIGHT.map(([key, label]) => (
          <div key={key}>
            <dt>{label}</dt>
            <dd class="mono">{timeOrNa(day.sun[key], zone)}</dd>
          </div>
        ))}
      </dl>
    </Card>
  );
}

function MoonSolunar({ day, zone }: { day: TideDay; zone: string }) {
  const moon = day.moon;
  return (
    <Card title="Moon & solunar">
      <div class="moon-head">
        <MoonDrawing phase={moon.phase} illuminationPct={moon.illuminationPct} size={34} />
        <span>{phaseTitle(moon.phase)}</span>
      </div>
      <dl class="facts">
        <div>
          <dt>Illumination</dt>
          <dd class="mono">{`${Math.round(moon.illuminationPct)}%`}</dd>
        </div>
        <div>
          <dt>Feeding</dt>
          <dd>
            <Stars score={moon.rating} label={`Solunar ${moon.rating} of 5`} />
          </dd>
        </div>
        <div>
          <dt>Moonrise</dt>
          <dd class="mono">{timeOrNa(moon.moonrise, zone)}</dd>
        </div>
        <div>
          <dt>Moonset</dt>
          <dd class="mono">{timeOrNa(moon.moonset, zone)}</dd>
        </div>
        {moon.majorPeriods.map((p) => (
          <div key={`M${p.start}`}>
            <dt>Major</dt>
            <dd class="mono">{periodText(p, zone)}</dd>
          </div>
        ))}
        {moon.minorPeriods.map((p) => (
          <div key={`m${p.start}`}>
            <dt>Minor</dt>
            <dd class="mono">{periodText(p, zone)}</dd>
          </div>
        ))}
      </dl>
    </Card>
  );
}

function TideWeekTable({ read, zone, selected, onSelect }: TidesProps) {
  return (
    <Card title="Tide week" class="tide-week">
      <table class="week-table">
        <thead>
          <tr>
            <th scope="col">Day</th>
            <th scope="col">Moon</th>
            <th scope="col">Highs</th>
            <th scope="col">Lows</th>
            <th scope="col">Range</th>
          </tr>
        </thead>
        <tbody>
          {read.week.map((d) => (
            <tr key={d.date} class={d.date === selected ? 'selected' : undefined} onClick={() => onSelect(d.date)}>
              <th scope="row">
                <button type="button" class="row-pick" aria-pressed={d.date === selected} onClick={() => onSelect(d.date)}>
                  {rowDay(d.date, zone)}
                </button>
              </th>
              <td>
                <MoonDrawing phase={d.moonPhase} illuminationPct={d.illuminationPct} size={16} title={phaseTitle(d.moonPhase)} />
              </td>
              <td class="mono">{extremeTimes(d.extrema, 'H', zone)}</td>
              <td class="mono">{extremeTimes(d.extrema, 'L', zone)}</td>
              <td class="mono">
                {rangeText(d.rangeFt)} <span class={`tone-${strengthTone(d.strength)}`}>{d.strength}</span>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <p class="muted small">{stationNote(read.tideStationName, zoneShort(zone))}</p>
    </Card>
  );
}
