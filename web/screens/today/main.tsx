// The Today screen's entry: the town, its one read, and the screen or the splash.
import { useEffect, useState } from 'preact/hooks';
import { TopBar } from '../../frame/TopBar';
import { TownPicker } from '../../frame/TownPicker';
import { useTowns } from '../../frame/useTownScreen';
import { mountScreen } from '../../frame/Frame';
import { AiBriefingCard } from '../../lib/ai-briefing/AiBriefingCard';
import type { AiFacts } from '../../lib/ai-briefing/briefing';
import { AlertsButton } from '../../lib/alerts/AlertsButton';
import { checkInAppAlert } from '../../lib/alerts/in-app';
import { pageNow } from '../../lib/engine';
import { todayLicenceBanner } from '../../lib/licences';
import { pageSettings } from '../../lib/settings';
import { townBySlug, useTownChoice } from '../../lib/town';
import { useRead } from '../../lib/useRead';
import { DEFAULT_LON, zoneName } from './labels';
import type { DashboardRead } from './read-types';
import { Splash } from './Splash';
import { Today } from './Today';
import './today.css';

function TodayScreen() {
  const choice = useTownChoice();
  const towns = useTowns();
  const town = townBySlug(towns, choice.slug);
  const zone = zoneName(town?.lon ?? DEFAULT_LON);
  const { data: read, loadedAt } = useRead<DashboardRead>('dashboard', { town: choice.slug });
  const [day, setDay] = useState(0);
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

  if (!read) return <Splash />;
  return (
    <>
      <TopBar nowMs={nowMs} zone={zone}>
        <AlertsButton centre={town ? { ...town } : undefined} />
      </TopBar>
      <TownPicker townName={town?.name ?? choice.slug} onPick={(t) => choice.pick(t.slug)} />
      <Today
          read={read}
          zone={zone}
          nowMs={nowMs}
          day={day}
          onDay={setDay}
          licences={todayLicenceBanner(new Date(nowMs))}
          regulatorSite={pageSettings.regulationsAddress}
          aiCard={
            <AiBriefingCard key={choice.slug} facts={read.aiFacts as unknown as AiFacts} signature={read.aiSignature} />
          }
      />
    </>
  );
}

mountScreen(<TodayScreen />);
