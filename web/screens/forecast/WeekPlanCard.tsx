// "Which day, and where": the week plan's best window each day, its spot, the other water and,
// on request, the site's dissection.
import { useState } from 'preact/hooks';
import { Card, Stars } from '../../frame/cards';
import { dateKeyWeekday, timeText } from '../../frame/format';
import { dissectionRows, planLine, weekNote } from './labels';
import type { DayPlan, WeekPlan } from './read-types';

const spotHref = (id: string) => `/spot?id=${encodeURIComponent(id)}`;
const span = (w: { start: string; end: string }, zone: string) => `${timeText(w.start, zone)} to ${timeText(w.end, zone)}`;

export function WeekPlanCard({ plan, zone }: { plan: WeekPlan; zone: string }) {
  // Open dissections by spot and date, kept while the screen is open.
  const [open, setOpen] = useState<Record<string, boolean>>({});
  if (plan.byDay.length === 0) return null;
  return (
    <Card title="Which day, and where" class="week-plan">
      <p class="card-note">{weekNote(plan.days)}</p>
      {plan.byDay.map((day) => {
        const key = `${day.spotId}|${day.date}`;
        return (
          <PlanDay key={key} day={day} zone={zone} open={!!open[key]} onToggle={() => setOpen({ ...open, [key]: !open[key] })} />
        );
      })}
    </Card>
  );
}

function PlanDay({ day, zone, open, onToggle }: { day: DayPlan; zone: string; open: boolean; onToggle: () => void }) {
  const rows = day.dissection ? dissectionRows(day.dissection) : [];
  return (
    <div class="plan-day">
      <div class="plan-head">
        <span class="plan-weekday">{dateKeyWeekday(day.date, zone)}</span>
        <Stars score={day.window.score} />
      </div>
      <div class="plan-spot">
        <a href={spotHref(day.spotId)}>{day.spotName}</a>
        <span class="mono">{` · ${span(day.window, zone)}`}</span>
      </div>
      <div class="muted small">{planLine(day.window)}</div>
      {day.also.length > 0 && (
        <div class="small plan-also">
          {'Also: '}
          {day.also.map((a, i) => (
            <span key={a.spotId}>
              {i > 0 && ' · '}
              <a href={spotHref(a.spotId)}>{a.spotName}</a> <span class="mono">{span(a.window, zone)}</span>{' '}
              <Stars score={a.window.score} />
            </span>
          ))}
        </div>
      )}
      {rows.length > 0 && (
        <>
          <button type="button" class="link-button small" aria-expanded={open} onClick={onToggle}>
            {open ? 'Hide the site' : 'Dissect the site'}
          </button>
          {open && (
            <table class="dissection small">
              <tbody>
                {rows.map(([label, text]) => (
                  <tr key={label}>
                    <th scope="row">{label}</th>
                    <td>{text}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </>
      )}
    </div>
  );
}
