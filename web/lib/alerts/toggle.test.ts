import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../test-support';
import { alertMessages } from './messages';
import { toggleAlerts, type ToggleDeps } from './toggle';

const iphone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15';

function fakeDeps(overrides: Partial<ToggleDeps> = {}) {
  const calls: string[] = [];
  const deps: ToggleDeps = {
    desktop: false,
    userAgent: 'Mozilla/5.0 (X11; Linux x86_64)',
    standalone: false,
    pushSupported: () => true,
    pushSubscribe: async (centre) => {
      calls.push(`subscribe ${centre.lat},${centre.lon}`);
      return { ok: true };
    },
    pushUnsubscribe: async () => {
      calls.push('unsubscribe');
    },
    pushTest: async () => ({ ok: true }),
    sendAlert: async (title) => {
      calls.push(`alert ${title}`);
      return true;
    },
    ...overrides,
  };
  return { deps, calls };
}

describe('alerts button', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it('turns off, dropping the push subscription only in a browser', async () => {
    for (const desktop of [false, true]) {
      const { deps, calls } = fakeDeps({ desktop });
      expect(await toggleAlerts(true, undefined, deps)).toEqual({ on: false, message: 'Alerts off.' });
      expect(localStorage.getItem('pelora.alerts')).toBe('off');
      expect(calls).toEqual(desktop ? [] : ['unsubscribe']);
    }
  });

  it('turns on in the desktop shell with a native notice and no message', async () => {
    const { deps, calls } = fakeDeps({ desktop: true });
    expect(await toggleAlerts(false, undefined, deps)).toEqual({ on: true });
    expect(calls).toEqual(['alert Tarrowind alerts are on']);
    expect(localStorage.getItem('pelora.alerts')).toBe('on');
  });

  it('subscribes the town, or the default centre, and reports the test push', async () => {
    const first = fakeDeps();
    expect(await toggleAlerts(false, { lat: 24.5551, lon: -81.78 }, first.deps)).toEqual({ on: true, message: alertMessages.onTestSent });
    expect(first.calls).toEqual(['subscribe 24.5551,-81.78']);
    const second = fakeDeps({ pushTest: async () => ({ ok: false }) });
    expect(await toggleAlerts(false, undefined, second.deps)).toEqual({ on: true, message: alertMessages.onTestUnconfirmed });
    expect(second.calls).toEqual(['subscribe 27.34,-82.53']);
  });

  it.each([
    [{ userAgent: iphone }, alertMessages.iosHomeScreen],
    [{ pushSupported: () => false }, alertMessages.unsupported],
    [{ pushSubscribe: async () => ({ ok: false, reason: 'denied' }) }, 'Allow notifications for this site, then tap Enable alerts again.'],
    [{ pushSubscribe: async () => ({ ok: false, reason: 'no-key' }) }, 'Push service is unreachable right now. Try again shortly.'],
    [{ pushSubscribe: async () => ({ ok: false, reason: 'strange' }) }, alertMessages.error],
    [{ pushSubscribe: async () => ({ ok: false }) }, alertMessages.error],
  ] as Array<[Partial<ToggleDeps>, string]>)('stays off with the right message (%#)', async (overrides, message) => {
    const { deps } = fakeDeps(overrides);
    expect(await toggleAlerts(false, undefined, deps)).toEqual({ on: false, message });
    expect(localStorage.getItem('pelora.alerts')).toBeNull();
  });

  it('lets an installed iPhone app go on to subscribe', async () => {
    const { deps, calls } = fakeDeps({ userAgent: iphone, standalone: true });
    expect((await toggleAlerts(false, undefined, deps)).on).toBe(true);
    expect(calls).toHaveLength(1);
  });
});
