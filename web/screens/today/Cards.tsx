// The answer cards under the instruments, each hidden when the read has nothing for it.
import { Badge, Card, Stars } from '../../frame/cards';
import {
  riverBadge,
  runTone,
  scoreLevel,
  spawnBadge,
  spawnName,
  speciesName,
  spotsElsewhereText,
  timeWithDay,
  trophyLine,
  tryLine,
} from './labels';
import type { DashboardRead, RunCall, Spawning, TrophyRead } from './read-types';

// Other Today pieces take the shared card and badge from here.
export { Badge, Card } from '../../frame/cards';

export function TrophyWatch({ today, tomorrow, zone }: { today?: TrophyRead | null; tomorrow?: TrophyRead | null; zone: string }) {
  if (!today) return null;
  const rows: [string, TrophyRead][] = [['Today', today]];
  if (tomorrow) rows.push(['Tomorrow', tomorrow]);
  return (
    <a href="/find?species=speckled-trout&mode=trophy" class="card card-link trophy">
      <h2 class="card-title">Trophy watch · gator trout</h2>
      {rows.map(([day, r]) => (
        <div key={day} class="trophy-row">
          <span class="trophy-day">{day}</span>
          <Stars score={r.score} />
          <span class="trophy-line">{trophyLine(r, zone)}</span>
        </div>
      ))}
    </a>
  );
}

export function RunCallLine({ run }: { run?: RunCall | null }) {
  if (!run) return null;
  return (
    <div class={`run-call run-${run.level}`}>
      <span class={`run-label tone-${runTone(run.level)}`}>{run.label}</span>
      <span class="run-note">{run.note}</span>
    </div>
  );
}

export function WhereToGo({ read, townName }: { read: DashboardRead; townName: string }) {
  const spots = read.topSpots;
  const elsewhere = read.spotsElsewhere;
  if (spots.length === 0) {
    if (!elsewhere) return null;
    return (
      <Card title="Where to go now" class="spots-elsewhere">
        <p class="small">{spotsElsewhereText(townName, elsewhere)}</p>
        <a href={`/?town=${encodeURIComponent(elsewhere.slug)}`} class="card-more">
          {`Read ${elsewhere.name} →`}
        </a>
      </Card>
    );
  }
  return (
    <Card title="Where to go now">
      <ol class="rank-list">
        {spots.map((s, i) => (
          <li key={s.id} class="rank-row">
            <span class="rank-number mono">{i + 1}</span>
            <div class="rank-body">
              <div class="rank-head">
                <a href={`/spot?id=${encodeURIComponent(s.id)}`} class="rank-name">
                  {s.name}
                </a>
                <Badge level={scoreLevel(s.score)}>{`${s.score}/5`}</Badge>
              </div>
              <div class="muted small">{`${speciesName(read.speciesNames, s.species)} · ${s.reason}`}</div>
            </div>
          </li>
        ))}
      </ol>
      <a href="/find" class="card-more">
        All spots →
      </a>
    </Card>
  );
}

export function FreshWater({ rivers }: { rivers: DashboardRead['rivers'] }) {
  if (rivers.length === 0) return null;
  return (
    <Card title="Fresh water">
      <p class="card-note">
        The rivers reaching this water, live from USGS, against their own median for the month. A creek mouth is a
        salinity front, and a flood moves the front down the bay.
      </p>
      {rivers.map((r) => {
        const badge = riverBadge(r.read.cls);
        return (
          <div key={r.river} class="river-row">
            <div class="rank-head">
              <span class="rank-name">{r.name}</span>
              <Badge level={badge.level}>{badge.text}</Badge>
            </div>
            <div class="small">{r.read.line}</div>
            <div class="muted small">{r.read.note}</div>
          </div>
        );
      })}
    </Card>
  );
}

export function Forage({ forage }: { forage: DashboardRead['forage'] }) {
  if (forage.length === 0) return null;
  return (
    <Card title="What they are eating">
      <p class="card-note">
        The forage in this water this month. Bait presence is the most direct sign of feeding fish there is, so check
        the water and log what you see.
      </p>
      {forage.slice(0, 3).map((f) => (
        <div key={f.ref} class="forage-row">
          <div class="rank-head">
            <span class="rank-name">{f.name}</span>
            {f.peaking && <Badge level="high">Peaking</Badge>}
          </div>
          <div class="small">{f.where}</div>
          <div class="muted small">{f.note}</div>
        </div>
      ))}
    </Card>
  );
}

export function Targets({ read, zone, nowMs }: { read: DashboardRead; zone: string; nowMs: number }) {
  return (
    <Card title="Today's targets">
      <div class="bite-strip">
        {read.bite.map((b) => (
          <div key={b.species} class="bite-cell">
            <span class="bite-name">{speciesName(read.speciesNames, b.species)}</span>
            <span class={`bite-score mono tone-${b.score >= 4 ? 'accent' : 'plain'}`}>{b.score}</span>
          </div>
        ))}
      </div>
      {read.briefing.top_targets.map((t) => {
        const run = read.speciesWindows[t.species];
        return (
          <div key={t.species} class="target">
            <div class="rank-head">
              <span class="rank-name">{speciesName(read.speciesNames, t.species)}</span>
              <Badge level={t.confidence}>{t.confidence}</Badge>
            </div>
            <div class="small">{t.rationale}</div>
            {run && (
              <div class="small tone-accent">{`Best ${run.direction}: ${timeWithDay(run.start, nowMs, zone)} to ${timeWithDay(run.end, nowMs, zone)}`}</div>
            )}
            <div class="small">{`Where: ${t.where_to_look}`}</div>
            <div class="small muted">{tryLine(t.suggested_baits)}</div>
          </div>
        );
      })}
    </Card>
  );
}

export function SpawningNow({ spawning, names }: { spawning?: Spawning[] | null; names?: Record<string, string> }) {
  if (spawning === undefined) return null;
  return (
    <Card title="Spawning now">
      {spawning === null ? (
        <p class="muted small">Checking spawns...</p>
      ) : spawning.length === 0 ? (
        <p class="muted small">No inshore spawns are active in the current conditions.</p>
      ) : (
        spawning.map((s) => {
          const badge = spawnBadge(s.phase);
          return (
            <div key={s.species} class="forage-row">
              <div class="rank-head">
                <span class="rank-name">{names?.[s.species] ?? spawnName(s.species)}</span>
                <Badge level={badge.level}>{badge.text}</Badge>
              </div>
              <div class="muted small">{s.reason}</div>
            </div>
          );
        })
      )}
    </Card>
  );
}
