import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../test-support';
import { checkInAppAlert } from './in-app';

type Step = [iso: string, storm: boolean, major: boolean, recommendation?: string];

async function run(steps: Step[], alerts: string | null = 'on') {
  if (alerts !== null) localStorage.setItem('pelora.alerts', alerts);
  const sent: string[] = [];
  for (const [iso, storm, major, recommendation] of steps) {
    await checkInAppAlert({ stormActive: storm, stormRecommendation: recommendation, majorOpenNow: major }, Date.parse(iso), async (title, body) => {
      sent.push(`${title}: ${body}`);
      return true;
    });
  }
  return sent;
}

describe('in-app alert check', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it('sends each kind once per UTC hour, a storm before a prime window', async () => {
    expect(
      await run([
        ['2026-06-01T14:10:00Z', true, true, 'Get off the water.'],
        ['2026-06-01T14:50:00Z', true, false, 'Get off the water.'],
        ['2026-06-01T15:05:00Z', true, false, 'Get off the water.'],
      ]),
    ).toEqual(['Storm warning: Get off the water.', 'Storm warning: Get off the water.']);
    expect(localStorage.getItem('pelora.alerts.last')).toBe('storm|2026-06-01T15');
  });

  it('fires again within the hour when the kind changes', async () => {
    expect(
      await run([
        ['2026-06-01T09:20:00Z', false, true],
        ['2026-06-01T09:40:00Z', true, true, ''],
      ]),
    ).toEqual([
      'Prime feeding window: A major solunar window is open. Get on the water.',
      'Storm warning: Leave the water now.',
    ]);
  });

  it.each([['off'], [null], ['yes']])('sends nothing when alerts read %s', async (alerts) => {
    expect(await run([['2026-06-01T09:20:00Z', true, true]], alerts)).toEqual([]);
    expect(localStorage.getItem('pelora.alerts.last')).toBeNull();
  });

  it('sends nothing without a storm or an open major period', async () => {
    expect(await run([['2026-06-01T09:20:00Z', false, false]])).toEqual([]);
  });
});
