import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  dropOldCaches,
  foreignCache,
  installList,
  networkFirst,
  ownCache,
  precache,
  pushNotice,
  routeFor,
  type CacheLike,
  type CachesLike,
  type WorkerDeps,
} from './worker-core';

// In-memory caches keeping insertion order, as the real ones do.
class FakeCache implements CacheLike {
  entries = new Map<string, Response>();
  constructor(private readonly fetcher?: (url: string) => Promise<Response>) {}
  async put(request: RequestInfo, response: Response) {
    this.entries.set(urlOf(request), response);
  }
  async delete(request: RequestInfo) {
    return this.entries.delete(urlOf(request));
  }
  async keys() {
    return [...this.entries.keys()].map((url) => new Request(url));
  }
  async add(request: RequestInfo) {
    if (!this.fetcher) throw new Error('no network');
    const response = await this.fetcher(urlOf(request));
    if (!response.ok) throw new TypeError('bad status');
    this.entries.set(urlOf(request), response);
  }
  urls() {
    return [...this.entries.keys()];
  }
}

const origin = 'http://127.0.0.1:8787';
function urlOf(request: RequestInfo): string {
  return new URL(typeof request === 'string' ? request : request.url, origin).href;
}

class FakeCaches implements CachesLike {
  stores = new Map<string, FakeCache>();
  constructor(private readonly fetcher?: (url: string) => Promise<Response>) {}
  async open(name: string) {
    let cache = this.stores.get(name);
    if (!cache) this.stores.set(name, (cache = new FakeCache(this.fetcher)));
    return cache;
  }
  async match(request: RequestInfo, options?: CacheQueryOptions) {
    const wanted = new URL(urlOf(request));
    for (const cache of this.stores.values()) {
      for (const [url, response] of cache.entries) {
        const have = new URL(url);
        const same = options?.ignoreSearch ? have.origin + have.pathname === wanted.origin + wanted.pathname : url === wanted.href;
        if (same) return response.clone();
      }
    }
    return undefined;
  }
  async keys() {
    return [...this.stores.keys()];
  }
  async delete(name: string) {
    return this.stores.delete(name);
  }
}

function deps(caches: FakeCaches, fetcher: (request: Request) => Promise<Response>) {
  const pending: Promise<unknown>[] = [];
  const workerDeps: WorkerDeps = {
    caches,
    fetch: fetcher,
    setTimeout: (fn, ms) => setTimeout(fn, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    waitUntil: (work) => pending.push(work),
  };
  return { workerDeps, settled: () => Promise.all(pending) };
}

const later = (ms: number, response: Response) => new Promise<Response>((resolve) => setTimeout(() => resolve(response), ms));
const text = (response: Response | undefined) => response?.text();

describe('network first', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('serves a slow answer from the copy after 3.5 s and refreshes the copy when it lands', async () => {
    const caches = new FakeCaches();
    (await caches.open(foreignCache)).put('https://data.example/tide', new Response('old'));
    const { workerDeps, settled } = deps(caches, () => later(5000, new Response('new')));
    const served = networkFirst(new Request('https://data.example/tide'), foreignCache, true, false, workerDeps);
    let answer: Response | undefined;
    void served.then((r) => (answer = r));
    await vi.advanceTimersByTimeAsync(3499);
    expect(answer).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(await text(answer)).toBe('old');
    await vi.advanceTimersByTimeAsync(1500);
    await settled();
    expect(await text(await caches.match('https://data.example/tide'))).toBe('new');
  });

  it('serves any network answer that comes first, keeping only successes', async () => {
    const caches = new FakeCaches();
    const { workerDeps, settled } = deps(caches, async () => new Response('gone', { status: 500 }));
    const answer = await networkFirst(new Request(`${origin}/engine/read/dashboard`), ownCache, false, false, workerDeps);
    await settled();
    expect(answer.status).toBe(500);
    expect((await caches.open(ownCache)).urls()).toEqual([]);
  });

  it('serves a navigation from a copy of the same screen with another query, else from "/"', async () => {
    const caches = new FakeCaches();
    const own = await caches.open(ownCache);
    await own.put(`${origin}/spot?id=a`, new Response('spot a'));
    await own.put(`${origin}/`, new Response('today'));
    const offline = () => Promise.reject(new TypeError('offline'));
    const { workerDeps } = deps(caches, offline);
    const navigate = (path: string) => {
      const request = new Request(`${origin}${path}`);
      return networkFirst(request, ownCache, false, true, workerDeps);
    };
    expect(await text(await navigate('/spot?id=b'))).toBe('spot a');
    expect(await text(await navigate('/tides'))).toBe('today');
    // Not a navigation: the query counts, and the network's failure comes through.
    await expect(networkFirst(new Request(`${origin}/spot?id=b`), ownCache, false, false, workerDeps)).rejects.toThrow('offline');
  });

  it('keeps at most 200 foreign answers, evicting the oldest and moving a refreshed one to the end', async () => {
    const caches = new FakeCaches();
    const { workerDeps, settled } = deps(caches, async (request) => new Response(request.url));
    const get = (n: number) => networkFirst(new Request(`https://tiles.example/${n}`), foreignCache, true, false, workerDeps);
    for (let n = 1; n <= 200; n++) await get(n);
    await get(1); // refreshed: now the newest
    await get(201);
    await settled();
    const urls = (await caches.open(foreignCache)).urls();
    expect(urls).toHaveLength(200);
    expect(urls[0]).toBe('https://tiles.example/3');
    expect(urls.slice(-2)).toEqual(['https://tiles.example/1', 'https://tiles.example/201']);
  });
});

describe('install, activate and routing', () => {
  it('precaches what it can and ignores screens that fail', async () => {
    const caches = new FakeCaches(async (url) =>
      url.endsWith('/pair') ? new Response('', { status: 404 }) : new Response(url),
    );
    await precache(caches);
    const urls = (await caches.open(ownCache)).urls();
    expect(urls).toHaveLength(installList.length - 1);
    expect(urls[0]).toBe(`${origin}/`);
  });

  it('drops every cache but its own two', async () => {
    const caches = new FakeCaches();
    for (const name of ['pelora-v3', ownCache, foreignCache, 'other']) await caches.open(name);
    await dropOldCaches(caches);
    expect(await caches.keys()).toEqual([ownCache, foreignCache]);
  });

  it.each([
    ['GET', `${origin}/engine/read/dashboard`, { cacheName: ownCache, trim: false }],
    ['GET', 'https://tiles.example/1/2/3.png', { cacheName: foreignCache, trim: true }],
    ['POST', `${origin}/api/ai-briefing`, undefined],
  ])('%s %s goes to %j', (method, url, expected) => {
    const route = routeFor(new Request(url, { method }), origin);
    expect(route && { cacheName: route.cacheName, trim: route.trim }).toEqual(expected);
  });
});

describe('push message', () => {
  it.each([
    [undefined, 'Tarrowind', 'New fishing alert', '/'],
    ['not json', 'Tarrowind', 'New fishing alert', '/'],
    ['{"url":"/tides"}', 'Tarrowind', 'New fishing alert', '/tides'],
    ['{"title":"Storm","body":"Cells west","url":"/"}', 'Storm', 'Cells west', '/'],
  ])('%s shows %s / %s', (message, title, body, url) => {
    const notice = pushNotice(message);
    expect(notice.title).toBe(title);
    expect(notice.options.body).toBe(body);
    expect(notice.options.data.url).toBe(url);
    expect(notice.options.icon).toBe('/icon-192.png');
  });
});
