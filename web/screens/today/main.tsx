// The Today screen's entry: the town, its one read, and the screen or the splash.
import { useEffect, useRef, useState } from 'preact/hooks';
import { TopBar } from '../../frame/TopBar';
import { TownPicker } from '../../frame/TownPicker';
import { useTowns } from '../../frame/useTownScreen';
import { mountScreen } from '../../frame/Frame';
import { useOffline } from '../../frame/OfflineBanner';
import { AiBriefingCard } from '../../lib/ai-briefing/AiBriefingCard';
import type { AiFacts } from '../../lib/ai-briefing/briefing';
import { AlertsButton } from '../../lib/alerts/AlertsButton';
import { checkInAppAlert } from '../../lib/alerts/in-app';
import { pageNow, pagePins } from '../../lib/engine';
import { todayLicenceBanner } from '../../lib/licences';
import { pageSettings } from '../../lib/settings';
import { townBySlug, useTownChoice } from '../../lib/town';
import { useRead } from '../../lib/useRead';
import { noReadText } from './labels';
import { townZone } from '../../frame/format';
import type { DashboardRead } from './read-types';
import { Splash } from './Splash';
import { Today } from './Today';
import './today.css';

function TodayScreen() {
  const choice = useTownChoice();
  const towns = useTowns();
  const offline = useOffline();
  const town = townBySlug(towns, choice.slug);
  const townName = town?.name ?? choice.slug;
  const zone = townZone(town);
  const { data: read, failed, loadedAt } = useRead<DashboardRead>('dashboard', { town: choice.slug });
  const [day, setDay] = useState(0);
  // A pick reloads the screen through the splash; the keyboard goes back to "Change" afterwards.
  const picked = useRef(false);
  // Read at each render: the minute reload re-renders, which moves the clock and the countdowns.
  const nowMs = pageNow();

  useEffect(() => {
    if (!read) return;
    void checkInAppAlert(
      {
        stormActive: read.conditions.storm_status?.active === true,
        stormRecommendation: read.conditions.storm_status?.recommendation,
        majorOpenNow: read.solunarNow?.kind === 'major',
      },
      pageNow(),
    ).catch(() => {
      // An alert that cannot be shown leaves the screen as it is.
    });
  }, [read, loadedAt]);

  // Until the first read, the splash; once a first read has failed, say so and offer the picker
  // (the loader keeps retrying underneath).
  if (!read && !failed) return <Splash />;
  const bars = (
    <>
      <TopBar nowMs={nowMs} zone={zone}>
        <AlertsButton centre={town ? { ...town } : undefined} />
      </TopBar>
      <TownPicker
        townName={townName}
        focusOnMount={picked.current}
        onPick={(t) => {
          picked.current = true;
          choice.pick(t.slug);
        }}
      />
    </>
  );
  if (!read) {
    return (
      <>
        {bars}
        <p class="card no-read" role="alert">
          {noReadText(townName, offline)}
        </p>
      </>
    );
  }
  return (
    <>
      {bars}
      <Today
        read={read}
        townName={townName}
        zone={zone}
        nowMs={nowMs}
        day={day}
        onDay={setDay}
        licences={todayLicenceBanner(new Date(nowMs))}
        regulatorSite={pageSettings.regulationsAddress}
        aiCard={
          <AiBriefingCard
            key={choice.slug}
            facts={read.aiFacts as unknown as AiFacts}
            signature={read.aiSignature}
            place={{ town: choice.slug, at: pagePins().at }}
          />
        }
      />
    </>
  );
}

mountScreen(<TodayScreen />);
