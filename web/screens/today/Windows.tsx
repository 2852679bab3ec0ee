import { Badge, Card } from './Cards';
import { dayChips, sightLine, timeText, windowLevel, windowsForDay, windowsTitle } from './labels';
import type { DashboardRead } from './read-types';

// Best windows for the chosen day; the chosen chip belongs to the screen so it survives reloads.
export function BestWindows({
  read,
  zone,
  day,
  onDay,
}: {
  read: DashboardRead;
  zone: string;
  day: number;
  onDay: (day: number) => void;
}) {
  const chips = dayChips(read.windowsAhead, zone);
  const chosen = Math.min(day, chips.length - 1);
  const windows = windowsForDay(read, chosen);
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
          {windows.map((w, i) => (
            <li key={i} class="window-row">
              <span class="window-time mono">{`${timeText(w.start, zone)} – ${timeText(w.end, zone)}`}</span>
              <span class="meter" aria-hidden="true">
                <span class="meter-fill" style={{ width: `${(Math.min(5, Math.max(0, w.score)) / 5) * 100}%` }} />
              </span>
              <Badge level={windowLevel(w.kind)}>{`${w.score}/5`}</Badge>
            </li>
          ))}
        </ul>
      )}
      {sight && <div class="small tone-accent sight-line">{sight}</div>}
      {windows[0] && <div class="muted small">{windows[0].reason}</div>}
    </Card>
  );
}
