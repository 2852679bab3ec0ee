// The one place that knows how the desktop host exposes itself to the pages.
type Unlisten = () => void;

export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Unlisten | Promise<Unlisten> | void;
}

interface HostGlobals {
  desktopHost?: unknown;
  __TARROWIND__?: HostBridge;
}

function host(): HostGlobals | undefined {
  return typeof window === 'undefined' ? undefined : (window as unknown as HostGlobals);
}

export function hostBridge(): HostBridge | undefined {
  const bridge = host()?.__TARROWIND__;
  return bridge && typeof bridge.invoke === 'function' ? bridge : undefined;
}

// Desktop mode: the host's flag or its bridge is present.
export function insideDesktopShell(): boolean {
  const globals = host();
  return Boolean(globals && (globals.desktopHost || hostBridge()));
}

// Host command names, kept together so a rename on the host side is one edit here.
export const hostCommands = {
  notify: 'notify',
  aiBriefing: 'ai_briefing',
  updateCheck: 'update_check',
  updateInstall: 'update_install',
  restart: 'restart',
} as const;

export const trayCheckUpdateEvent = 'tray://check-update';

export function invokeHost<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = hostBridge();
  if (!bridge) return Promise.reject(new Error('desktop host bridge unavailable'));
  try {
    return bridge.invoke(command, args) as Promise<T>;
  } catch (error) {
    return Promise.reject(error);
  }
}

// Subscribes to a host event; the returned function drops the subscription, also when the host
// hands its unsubscribe back only later.
export function listenHost(event: string, handler: (payload: unknown) => void): Unlisten {
  const bridge = hostBridge();
  if (!bridge || typeof bridge.listen !== 'function') return () => {};
  let dropped = false;
  let unlisten: Unlisten | undefined;
  try {
    const result = bridge.listen(event, (payload) => {
      if (!dropped) handler(payload);
    });
    if (typeof result === 'function') unlisten = result;
    else if (result && typeof (result as Promise<Unlisten>).then === 'function') {
      (result as Promise<Unlisten>).then(
        (fn) => {
          if (dropped) fn();
          else unlisten = fn;
        },
        () => {},
      );
    }
  } catch {
    return () => {};
  }
  return () => {
    dropped = true;
    unlisten?.();
  };
}
