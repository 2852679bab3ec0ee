import { Badge, Card } from './Cards';
import { dayChips, sightLine, timeText, windowLevel, windowsForDay, windowsInOrder, windowsReason, windowsTitle } from './labels';
import type { DashboardRead } from './read-types';

// Best windows for the chosen day in time order, ended ones dimmed; the chosen chip belongs to the
// screen so it survives reloads.
export function BestWindows({
  read,
  zone,
  nowMs,
  day,
  onDay,
}: {
  read: DashboardRead;
  zone: string;
  nowMs: number;
  day: number;
  onDay: (day: number) => void;
}) {
  const chips = dayChips(read.windowsAhead, zone);
  const chosen = Math.min(day, chips.length - 1);
  const windows = windowsForDay(read, chosen);
  const reason = windowsReason(windows, nowMs);
  const sight = chosen === 0 ? sightLine(read.conditions, zone) : null;
  return (
    <Card title={windowsTitle(chosen)} class="windows">
      <div class="day-chips" role="tablist" aria-label="Day">
        {chips.map((label, i) => (
          <button
            key={label + i}
            type="button"
            role="tab"
            aria-selected={i === chosen}
            class={`day-chip${i === chosen ? ' active' : ''}`}
            onClick={() => onDay(i)}
          >
            {label}
          </button>
        ))}
      </div>
      {windows.length === 0 ? (
        <p class="muted small">No bundled tide or current for that day yet.</p>
      ) : (
        <ul class="window-list">
          {windowsInOrder(windows, nowMs).map(({ window: w, past }, i) => (
            <li key={i} class={`window-row${past ? ' window-past' : ''}`}>
              <span class="window-time mono">
                {`${timeText(w.start, zone)} – ${timeText(w.end, zone)}`}
                {past && <span class="window-ended"> ended</span>}
              </span>
              <span class="meter" aria-hidden="true">
                <span class="meter-fill" style={{ width: `${(Math.min(5, Math.max(0, w.score)) / 5) * 100}%` }} />
              </span>
              <Badge level={windowLevel(w.kind)}>{`${w.score}/5`}</Badge>
            </li>
          ))}
        </ul>
      )}
      {sight && <div class="small tone-accent sight-line">{sight}</div>}
      {reason && <div class="muted small">{reason}</div>}
    </Card>
  );
}
