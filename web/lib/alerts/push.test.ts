import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage, scriptedServer, type ScriptedAnswer, type ScriptedServer } from '../test-support';
import { base64UrlToBytes, pushConfig, pushResyncLicences, pushSubscribe, pushTest, tzOffsetFor } from './push';

// A browser with service workers and push, whose subscription is a plain record.
function fakeBrowser(permission: NotificationPermission, existing = false) {
  const subscribedWith: Array<Uint8Array> = [];
  const subscription = {
    endpoint: 'https://push.example/endpoint-1',
    toJSON: () => ({ endpoint: 'https://push.example/endpoint-1', expirationTime: null, keys: { p256dh: 'p', auth: 'a' } }),
    unsubscribe: async () => true,
  };
  let current = existing ? subscription : null;
  const registration = {
    pushManager: {
      getSubscription: async () => current,
      subscribe: async (options: { applicationServerKey: Uint8Array }) => {
        subscribedWith.push(options.applicationServerKey);
        current = subscription;
        return subscription;
      },
    },
  };
  const notification = { permission, requestPermission: async () => permission };
  vi.stubGlobal('Notification', notification);
  vi.stubGlobal('window', { PushManager: class {}, Notification: notification });
  vi.stubGlobal('navigator', { serviceWorker: { ready: Promise.resolve(registration) } });
  return { subscribedWith };
}

let relay: ScriptedServer | undefined;
async function startRelay(answers: Record<string, ScriptedAnswer>) {
  relay = await scriptedServer((request) => answers[request.path] ?? { status: 404, body: '' });
  pushConfig.relayBase = relay.base;
  return relay;
}
const json = (body: unknown, status = 200): ScriptedAnswer => ({ status, type: 'application/json', body: JSON.stringify(body) });

describe('push subscription', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
    pushConfig.relayBase = '';
  });
  afterEach(async () => {
    vi.unstubAllGlobals();
    await relay?.close();
    relay = undefined;
  });

  it('subscribes with the relay key and sends the place, offset and dated licences', async () => {
    const { subscribedWith } = fakeBrowser('granted');
    localStorage.setItem(
      'pelora.licenses',
      JSON.stringify({ holder: 'H', customer_id: 'C', items: [{ id: 'a', name: 'Snook Permit', term: '1 year', to: '2026-05-01' }, { id: 'b', name: 'Lifetime Saltwater', term: 'Lifetime' }] }),
    );
    const server = await startRelay({ '/push/public-key': json({ publicKey: 'AQID_-8' }), '/push/subscribe': json({}) });
    const centre = { slug: 'synthetic', lat: 30.1, lon: -85.6 };
    expect(await pushSubscribe(centre)).toEqual({ ok: true });
    expect([...subscribedWith[0]!]).toEqual([1, 2, 3, 255, 239]);
    const sent = JSON.parse(server.requests.find((r) => r.path === '/push/subscribe')!.body);
    expect(sent).toEqual({
      subscription: { endpoint: 'https://push.example/endpoint-1', expirationTime: null, keys: { p256dh: 'p', auth: 'a' } },
      lat: 30.1,
      lon: -85.6,
      tzOffsetHours: -5,
      licenses: [{ name: 'Snook Permit', to: '2026-05-01' }],
    });
    expect(JSON.parse(localStorage.getItem('pelora.push.center')!)).toEqual(centre);
    expect(await pushResyncLicences([])).toBe('synced');
  });

  it('does not store the place when the relay refuses it', async () => {
    fakeBrowser('granted', true);
    await startRelay({ '/push/public-key': json({ publicKey: 'AQID' }), '/push/subscribe': json({}, 500) });
    expect(await pushSubscribe({ lat: 27, lon: -82 }, [])).toEqual({ ok: false });
    expect(localStorage.getItem('pelora.push.center')).toBeNull();
    expect(await pushResyncLicences([])).toBe('not-subscribed');
  });

  it.each([
    ['denied permission', 'denied' as const, { '/push/public-key': json({ publicKey: 'AQID' }) }, 'denied'],
    ['a relay without a key', 'granted' as const, { '/push/public-key': json({}) }, 'no-key'],
    ['no relay configured', 'granted' as const, undefined, 'no-key'],
    ['an unreadable key answer', 'granted' as const, { '/push/public-key': { status: 200, type: 'text/html', body: '<html>' } }, 'no-key'],
  ])('fails on %s', async (_name, permission, answers, reason) => {
    fakeBrowser(permission);
    if (answers) await startRelay(answers);
    expect(await pushSubscribe({ lat: 27, lon: -82 }, [])).toEqual({ ok: false, reason });
  });

  it('is unsupported without push in the browser', async () => {
    vi.stubGlobal('window', {});
    expect(await pushSubscribe({ lat: 27, lon: -82 }, [])).toEqual({ ok: false, reason: 'unsupported' });
  });

  it.each([
    [json({ ok: true, status: 201 }), { ok: true, status: 201 }],
    [json({ ok: false, note: 'gone' }), { ok: false, note: 'gone', reason: 'error' }],
    [{ status: 200, type: 'text/plain', body: 'fine' }, { ok: false, reason: 'error' }],
  ])('reads the test push answer %j', async (answer, result) => {
    fakeBrowser('granted', true);
    const server = await startRelay({ '/push/test': answer });
    expect(await pushTest('gator')).toEqual(result);
    expect(JSON.parse(server.requests[0]!.body).kind).toBe('gator');
  });

  it('tests nothing without a subscription', async () => {
    fakeBrowser('granted');
    expect(await pushTest()).toEqual({ ok: false, reason: 'not-subscribed' });
  });
});

describe('push helpers', () => {
  it.each([
    [{ lat: 27, lon: -82, tzOffsetHours: -5 }, -5],
    [{ lat: 30, lon: -85.01 }, -5],
    [{ lat: 30, lon: -85 }, -4],
  ])('offset for %j is %i', (centre, hours) => {
    expect(tzOffsetFor(centre)).toBe(hours);
  });

  it('restores padding when decoding the relay key', () => {
    expect([...base64UrlToBytes('_w')]).toEqual([255]);
    expect([...base64UrlToBytes('AAEC')]).toEqual([0, 1, 2]);
  });
});
