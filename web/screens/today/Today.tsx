// The Today screen laid out from one read: verdict first, then instruments, then the answers.
import type { ComponentChildren } from 'preact';
import { AlertBoxes, LicenceBanner, StormBanner } from './Banners';
import { Card, Forage, FreshWater, RunCallLine, SpawningNow, Targets, TrophyWatch, WhereToGo } from './Cards';
import { Hero } from './Hero';
import { Instruments } from './Instruments';
import { DISCLAIMER, isSampled, SAMPLE_NOTE, type LicenceEntry } from './labels';
import type { DashboardRead } from './read-types';
import { TideAndLight } from './TideAndLight';
import { BestWindows } from './Windows';

export interface TodayProps {
  read: DashboardRead;
  townName: string;
  zone: string;
  nowMs: number;
  day: number;
  onDay: (day: number) => void;
  licences: readonly LicenceEntry[];
  regulatorSite: string;
  aiCard?: ComponentChildren;
}

export function Today({ read, townName, zone, nowMs, day, onDay, licences, regulatorSite, aiCard }: TodayProps) {
  return (
    <div class="today">
      {isSampled(read) && (
        <div class="sample-note" role="status">
          {SAMPLE_NOTE}
        </div>
      )}
      <LicenceBanner entries={licences} />
      <StormBanner storm={read.conditions.storm_status} />
      <Hero read={read} zone={zone} />
      <AlertBoxes alerts={read.briefing.alerts} note={read.briefing.regulations_note} />
      <TrophyWatch today={read.gatorToday} tomorrow={read.gatorTomorrow} zone={zone} />
      <Instruments read={read} />
      <RunCallLine run={read.run} />
      <div class="deck">
        <WhereToGo read={read} townName={townName} />
        <FreshWater rivers={read.rivers} />
        <BestWindows read={read} zone={zone} nowMs={nowMs} day={day} onDay={onDay} />
        <TideAndLight read={read} zone={zone} nowMs={nowMs} />
        <Forage forage={read.forage} />
        <Targets read={read} zone={zone} nowMs={nowMs} />
        <SpawningNow spawning={read.spawning} names={read.speciesNames} />
        {aiCard}
        <a href="/season" class="card card-link season-link">
          <span>Season guide: when each species fires</span>
          <span aria-hidden="true">→</span>
        </a>
      </div>
      <Card class="disclaimer">
        <p class="muted small">{DISCLAIMER(regulatorSite)}</p>
      </Card>
    </div>
  );
}
