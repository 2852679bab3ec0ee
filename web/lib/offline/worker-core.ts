// The offline worker's rules, apart from the worker globals so they can run against fakes.
// Imported only by the worker script: nothing here may pull page modules into it.
export const ownCache = 'pelora-v4';
export const foreignCache = 'pelora-ext-v1';
export const foreignCap = 200;
export const networkLimitMs = 3500;

export const installList = [
  '/', '/find', '/log', '/regulations', '/welcome', '/forecast', '/tides', '/planner', '/compare',
  '/journal', '/logbook', '/ramps', '/season', '/species', '/more', '/help', '/get', '/pair',
] as const;

export interface CacheLike {
  put(request: RequestInfo, response: Response): Promise<void>;
  delete(request: RequestInfo): Promise<boolean>;
  keys(): Promise<readonly Request[]>;
  add(request: RequestInfo): Promise<void>;
}

export interface CachesLike {
  open(name: string): Promise<CacheLike>;
  match(request: RequestInfo, options?: CacheQueryOptions): Promise<Response | undefined>;
  keys(): Promise<string[]>;
  delete(name: string): Promise<boolean>;
}

export interface WorkerDeps {
  caches: CachesLike;
  fetch(request: Request): Promise<Response>;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
  // Keeps the worker alive for work that outlives the answer (the cache refresh).
  waitUntil(work: Promise<unknown>): void;
}

// Each screen on its own, so one that cannot be fetched does not keep the others out.
export async function precache(caches: CachesLike): Promise<void> {
  try {
    const cache = await caches.open(ownCache);
    await Promise.all(installList.map((path) => cache.add(path).catch(() => undefined)));
  } catch {
    // the worker installs without copies
  }
}

export async function dropOldCaches(caches: CachesLike): Promise<void> {
  const names = await caches.keys();
  await Promise.all(
    names.filter((name) => name !== ownCache && name !== foreignCache).map((name) => caches.delete(name)),
  );
}

export async function trimCache(cache: CacheLike, cap: number): Promise<void> {
  const keys = await cache.keys();
  for (let i = 0; i < keys.length - cap; i++) {
    const key = keys[i];
    if (key) await cache.delete(key);
  }
}

function keepable(response: Response): boolean {
  return response.ok || response.type === 'opaque';
}

async function keepCopy(request: Request, copy: Response, cacheName: string, trim: boolean, caches: CachesLike) {
  try {
    const cache = await caches.open(cacheName);
    // Delete first so a refreshed entry moves to the newest place.
    await cache.delete(request);
    await cache.put(request, copy);
    if (trim) await trimCache(cache, foreignCap);
  } catch {
    // no copy kept
  }
}

export async function networkFirst(
  request: Request,
  cacheName: string,
  trim: boolean,
  navigation: boolean,
  deps: WorkerDeps,
): Promise<Response> {
  const network = deps.fetch(request);
  deps.waitUntil(
    network.then(
      (response) => (keepable(response) ? keepCopy(request, response.clone(), cacheName, trim, deps.caches) : undefined),
      () => undefined,
    ),
  );

  let timer: unknown;
  const timedOut = new Promise<'timeout'>((resolve) => {
    timer = deps.setTimeout(() => resolve('timeout'), networkLimitMs);
  });
  const first = await Promise.race([
    network.then(
      (response) => ({ response }),
      () => 'failed' as const,
    ),
    timedOut,
  ]);
  deps.clearTimeout(timer);
  if (typeof first === 'object') return first.response;

  try {
    const hit = await deps.caches.match(request, navigation ? { ignoreSearch: true } : undefined);
    if (hit) return hit;
    if (navigation) {
      const root = await deps.caches.match('/');
      if (root) return root;
    }
  } catch {
    // a broken cache is the same as no copy
  }
  return network;
}

export interface FetchRoute {
  cacheName: string;
  trim: boolean;
  navigation: boolean;
}

// Which cache serves a request; undefined leaves it to the network untouched.
export function routeFor(request: Request, ownOrigin: string): FetchRoute | undefined {
  if (request.method !== 'GET') return undefined;
  const url = new URL(request.url);
  // Foreign answers of other schemes (extensions, data) cannot be cached; leave them alone.
  if (url.origin !== ownOrigin && url.protocol !== 'http:' && url.protocol !== 'https:') return undefined;
  const navigation = request.mode === 'navigate';
  return url.origin === ownOrigin
    ? { cacheName: ownCache, trim: false, navigation }
    : { cacheName: foreignCache, trim: true, navigation };
}

export interface PushNotice {
  title: string;
  options: NotificationOptions & { data: { url: string } };
}

export function pushNotice(text: string | undefined): PushNotice {
  let message: Record<string, unknown> = {};
  try {
    const parsed: unknown = text ? JSON.parse(text) : {};
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) message = parsed as Record<string, unknown>;
  } catch {
    // an unreadable message shows the defaults
  }
  const textOr = (value: unknown, fallback: string) => (typeof value === 'string' && value ? value : fallback);
  return {
    title: textOr(message.title, 'Tarrowind'),
    options: {
      body: textOr(message.body, 'New fishing alert'),
      icon: '/icon-192.png',
      badge: '/icon-192.png',
      data: { url: textOr(message.url, '/') },
    },
  };
}
