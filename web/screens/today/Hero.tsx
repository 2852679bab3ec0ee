import { RingGauge } from '../../charts/ring-gauge';
import { feedingNow, verdict } from './labels';
import type { DashboardRead } from './read-types';

export function Hero({ read, zone }: { read: DashboardRead; zone: string }) {
  const rating = read.conditions.solunar.rating;
  const chip = verdict(rating);
  const feeding = feedingNow(read.solunarNow, zone);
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
      </div>
      <RingGauge value={rating} max={5} label="Solunar" />
    </section>
  );
}
