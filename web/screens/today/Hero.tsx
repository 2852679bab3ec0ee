import { RingGauge } from '../../charts/ring-gauge';
import { feedingNow, heroVerdict, verdictWindowText } from './labels';
import type { DashboardRead } from './read-types';

// The headline and the day's one verdict with its reason; the ring beside it is the solunar
// rating alone, labelled as such.
export function Hero({ read, zone }: { read: DashboardRead; zone: string }) {
  const rating = read.conditions.solunar.rating;
  const chip = heroVerdict(read);
  const feeding = feedingNow(read.solunarNow, zone);
  const window = verdictWindowText(read.verdict?.window, zone);
  return (
    <section class="hero card">
      <div class="hero-text">
        <div class="eyebrow">Today on the water</div>
        <h1 class="hero-title">{read.briefing.headline}</h1>
        <p class="hero-sub">{read.briefing.conditions_summary}</p>
        <div class="hero-chips">
          <span class={`chip chip-${chip.level}`}>{chip.text}</span>
          {feeding && <span class="hero-feeding">{feeding}</span>}
        </div>
        {read.verdict && (
          <p class="hero-reason">
            {read.verdict.reason}
            {window && <span class="hero-window">{` ${window}.`}</span>}
          </p>
        )}
      </div>
      <RingGauge value={rating} max={5} label="Solunar" />
    </section>
  );
}
