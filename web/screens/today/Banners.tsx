import { licenceBanner, stormBanner, type LicenceEntry } from './labels';
import type { StormStatus } from './read-types';

export function LicenceBanner({ entries }: { entries: readonly LicenceEntry[] }) {
  const banner = licenceBanner(entries);
  if (!banner) return null;
  return (
    <a
      href="/license"
      class={`banner ${banner.expired ? 'banner-critical' : 'banner-warning'}`}
      role={banner.expired ? 'alert' : 'status'}
    >
      <span class="banner-mark" aria-hidden="true">⚠</span>
      <span class="banner-label">{banner.label}</span>
      <span class="banner-text">{banner.text}</span>
    </a>
  );
}

export function StormBanner({ storm }: { storm: StormStatus | undefined }) {
  const banner = stormBanner(storm);
  if (!banner || !storm) return null;
  return (
    <div class={`banner ${banner.critical ? 'banner-critical' : 'banner-warning'}`} role={banner.critical ? 'alert' : 'status'}>
      <span class="banner-mark" aria-hidden="true">⚡</span>
      <span class="banner-label">{banner.label}</span>
      <span class="banner-text">{storm.recommendation}</span>
    </div>
  );
}

export function AlertBoxes({ alerts, note }: { alerts: readonly string[]; note?: string | null }) {
  const boxes = note ? [...alerts, note] : alerts;
  if (boxes.length === 0) return null;
  return (
    <div class="alert-boxes">
      {boxes.map((text, i) => (
        <div key={i} class="alert-box" role="note">
          {text}
        </div>
      ))}
    </div>
  );
}
