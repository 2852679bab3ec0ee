import { afterEach, describe, expect, it, vi } from 'vitest';
import { insideDesktopShell, invokeHost, listenHost, type HostBridge } from './desktop';

afterEach(() => vi.unstubAllGlobals());

describe('desktop host', () => {
  it.each([
    [{}, false],
    [{ desktopHost: true }, true],
    [{ __TARROWIND__: { invoke: async () => null, listen: () => () => {} } }, true],
    [{ __TARROWIND__: {} }, false],
  ])('window %j is desktop: %s', (globals, desktop) => {
    vi.stubGlobal('window', globals);
    expect(insideDesktopShell()).toBe(desktop);
  });

  it('rejects host calls in a browser', async () => {
    vi.stubGlobal('window', {});
    await expect(invokeHost('notify', { title: 't', body: 'b' })).rejects.toThrow();
  });

  it('drops a subscription whose unsubscribe arrives late', async () => {
    const handlers: Array<(payload: unknown) => void> = [];
    let released = false;
    let hand: (fn: () => void) => void = () => {};
    const bridge: HostBridge = {
      invoke: async () => null,
      listen: (_name, handler) => {
        handlers.push(handler);
        return new Promise((resolve) => (hand = resolve));
      },
    };
    vi.stubGlobal('window', { __TARROWIND__: bridge });
    const seen: unknown[] = [];
    const stop = listenHost('tray://check-update', (payload) => seen.push(payload));
    handlers[0]?.(1);
    stop();
    handlers[0]?.(2);
    hand(() => (released = true));
    await Promise.resolve();
    await Promise.resolve();
    expect(seen).toEqual([1]);
    expect(released).toBe(true);
  });
});
