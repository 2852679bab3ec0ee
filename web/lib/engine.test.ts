import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadFailedText, pageNow, pagePins, readUrl, startReadLoader } from './engine';

describe('read addresses', () => {
  it.each([
    ['', 'dashboard', { town: 'sarasota' }, '/engine/read/dashboard?town=sarasota'],
    ['?at=2026-03-14T15:00:00Z', 'dashboard', { town: 'key-west' }, '/engine/read/dashboard?town=key-west&at=2026-03-14T15%3A00%3A00Z'],
    ['?at=2026-03-14T15:00:00Z', 'tides', { town: 'naples', at: '2026-03-15T00:00:00Z' }, '/engine/read/tides?town=naples&at=2026-03-15T00%3A00%3A00Z'],
    ['?at=not-a-time', 'dashboard', { town: 'sarasota' }, '/engine/read/dashboard?town=sarasota'],
    ['', 'find', { town: 'sarasota', species: undefined, mode: '' }, '/engine/read/find?town=sarasota'],
  ])('page %j asks %s %j at %s', (search, name, params, expected) => {
    expect(readUrl(name, params, pagePins(search))).toBe(expected);
  });

  it('takes the pinned instant as the present', () => {
    expect(pageNow(pagePins('?town=x&at=2026-03-14T15:00:00Z'), () => 5)).toBe(Date.parse('2026-03-14T15:00:00Z'));
    expect(pageNow(pagePins(''), () => 5)).toBe(5);
    expect(pagePins('?town=%20tampa%20')).toEqual({ town: 'tampa' });
  });
});

describe('read loader', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(Date.parse('2026-03-14T15:00:20Z'));
  });
  afterEach(() => vi.useRealTimers());

  function script(outcomes: Array<'ok' | 'fail'>) {
    const delivered: number[] = [];
    const logged: Array<[string, unknown]> = [];
    let calls = 0;
    const stop = startReadLoader<number>({
      load: () => {
        const n = calls++;
        return outcomes[n] === 'fail' ? Promise.reject(new Error(`down ${n}`)) : Promise.resolve(n);
      },
      onData: (n) => delivered.push(n),
      log: (text, error) => logged.push([text, error]),
    });
    return { delivered, logged, stop, calls: () => calls };
  }

  it('reloads at the next whole minute, then every 60 s', async () => {
    const run = script(['ok', 'ok', 'ok', 'ok']);
    await vi.advanceTimersByTimeAsync(0);
    expect(run.delivered).toEqual([0]);
    await vi.advanceTimersByTimeAsync(39_999);
    expect(run.calls()).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(run.delivered).toEqual([0, 1]);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(run.delivered).toEqual([0, 1, 2]);
    run.stop();
    await vi.advanceTimersByTimeAsync(600_000);
    expect(run.calls()).toBe(3);
  });

  it('logs a failure and retries after 8 s, keeping what was delivered', async () => {
    vi.setSystemTime(Date.parse('2026-03-14T15:00:01Z'));
    const run = script(['ok', 'fail', 'fail', 'ok']);
    await vi.advanceTimersByTimeAsync(59_000); // minute reload fails
    expect(run.delivered).toEqual([0]);
    expect(run.logged).toHaveLength(1);
    expect(run.logged[0]?.[0]).toBe(loadFailedText);
    expect(String(run.logged[0]?.[1])).toContain('down 1');
    await vi.advanceTimersByTimeAsync(7_999);
    expect(run.calls()).toBe(2);
    await vi.advanceTimersByTimeAsync(1); // retry fails too
    expect(run.calls()).toBe(3);
    await vi.advanceTimersByTimeAsync(8_000);
    expect(run.delivered).toEqual([0, 3]);
    run.stop();
  });

  it('never delivers a superseded or stopped load', async () => {
    const resolvers: Array<(n: number) => void> = [];
    const delivered: number[] = [];
    const stop = startReadLoader<number>({
      load: () => new Promise<number>((resolve) => resolvers.push(resolve)),
      onData: (n) => delivered.push(n),
      log: () => {},
    });
    await vi.advanceTimersByTimeAsync(40_000); // minute tick starts a second load
    expect(resolvers).toHaveLength(2);
    resolvers[1]?.(2);
    resolvers[0]?.(1);
    await vi.advanceTimersByTimeAsync(0);
    expect(delivered).toEqual([2]);
    await vi.advanceTimersByTimeAsync(60_000);
    stop();
    resolvers[2]?.(3);
    await vi.advanceTimersByTimeAsync(0);
    expect(delivered).toEqual([2]);
  });
});
