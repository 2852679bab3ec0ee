// The engine client every screen uses: one read per screen, the page's pinned town and instant
// passed on, and the loader rule (reload each whole minute, retry a failure after 8 s, keep the
// last read on screen meanwhile).
export type ParamValue = string | number | boolean | undefined | null;
export type ReadParams = Record<string, ParamValue>;

export interface PagePins {
  town?: string;
  at?: string;
}

export const loadFailedText = 'Tarrowind data load failed:';
export const retryDelayMs = 8000;
export const minuteMs = 60000;

export class EngineError extends Error {
  constructor(
    readonly status: number,
    message: string,
  ) {
    super(message);
    this.name = 'EngineError';
  }
}

// `town` and `at` from the page's own address, so a pinned address gives reproducible screens.
export function pagePins(search: string = typeof location === 'undefined' ? '' : location.search): PagePins {
  const query = new URLSearchParams(search);
  const pins: PagePins = {};
  const town = query.get('town')?.trim();
  const at = query.get('at')?.trim();
  if (town) pins.town = town;
  if (at && !Number.isNaN(Date.parse(at))) pins.at = at;
  return pins;
}

// The present instant of the page: the pinned one when the address carries it.
export function pageNow(pins: PagePins = pagePins(), clock: () => number = Date.now): number {
  return pins.at ? Date.parse(pins.at) : clock();
}

function queryText(params: ReadParams): string {
  const query = new URLSearchParams();
  for (const [name, value] of Object.entries(params)) {
    if (value === undefined || value === null || value === '') continue;
    query.set(name, String(value));
  }
  const text = query.toString();
  return text ? `?${text}` : '';
}

// The pinned instant applies unless the caller asks for a moment of its own.
export function readUrl(name: string, params: ReadParams = {}, pins: PagePins = pagePins()): string {
  const merged: ReadParams = { ...params };
  if (merged.at === undefined && pins.at) merged.at = pins.at;
  return `/engine/read/${encodeURIComponent(name)}${queryText(merged)}`;
}

export function catalogueUrl(name: string, params: ReadParams = {}): string {
  return `/engine/catalogue/${encodeURIComponent(name)}${queryText(params)}`;
}

async function getJson<T>(url: string, signal?: AbortSignal): Promise<T> {
  const response = await fetch(url, { signal, headers: { accept: 'application/json' } });
  if (!response.ok) {
    let detail = '';
    try {
      const body = (await response.json()) as { error?: unknown };
      if (typeof body.error === 'string') detail = `: ${body.error}`;
    } catch {
      // the status says enough
    }
    throw new EngineError(response.status, `${url} answered ${response.status}${detail}`);
  }
  return (await response.json()) as T;
}

export function fetchRead<T>(name: string, params: ReadParams = {}, signal?: AbortSignal): Promise<T> {
  return getJson<T>(readUrl(name, params), signal);
}

export function fetchCatalogue<T>(name: string, params: ReadParams = {}, signal?: AbortSignal): Promise<T> {
  return getJson<T>(catalogueUrl(name, params), signal);
}

export interface Timers {
  now(): number;
  setTimeout(fn: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const browserTimers: Timers = {
  now: () => Date.now(),
  setTimeout: (fn, ms) => setTimeout(fn, ms),
  clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface LoaderOptions<T> {
  load(signal: AbortSignal): Promise<T>;
  onData(data: T): void;
  onFailure?(error: unknown): void;
  timers?: Timers;
  log?: (text: string, error: unknown) => void;
}

// Loads at once, again at every whole minute (first at the next minute boundary), and after a
// failure again in 8 s. Only the newest load may deliver; the returned function stops everything.
export function startReadLoader<T>(options: LoaderOptions<T>): () => void {
  const timers = options.timers ?? browserTimers;
  const log = options.log ?? ((text, error) => console.error(text, error));
  let stopped = false;
  let generation = 0;
  let controller: AbortController | undefined;
  let retry: unknown;
  let tick: unknown;

  const load = () => {
    if (stopped) return;
    if (retry !== undefined) {
      timers.clearTimeout(retry);
      retry = undefined;
    }
    controller?.abort();
    const mine = ++generation;
    const current = new AbortController();
    controller = current;
    let pending: Promise<T>;
    try {
      pending = options.load(current.signal);
    } catch (error) {
      pending = Promise.reject(error);
    }
    pending.then(
      (data) => {
        if (stopped || mine !== generation) return;
        options.onData(data);
      },
      (error: unknown) => {
        if (stopped || mine !== generation) return;
        log(loadFailedText, error);
        options.onFailure?.(error);
        retry = timers.setTimeout(() => {
          retry = undefined;
          load();
        }, retryDelayMs);
      },
    );
  };

  const scheduleTick = () => {
    const wait = minuteMs - (timers.now() % minuteMs);
    tick = timers.setTimeout(() => {
      if (stopped) return;
      load();
      scheduleTick();
    }, wait);
  };

  load();
  scheduleTick();

  return () => {
    stopped = true;
    controller?.abort();
    if (retry !== undefined) timers.clearTimeout(retry);
    if (tick !== undefined) timers.clearTimeout(tick);
  };
}
