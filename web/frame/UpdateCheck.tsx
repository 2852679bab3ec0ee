import { useEffect, useState } from 'preact/hooks';
import { hostCommands, insideDesktopShell, invokeHost, listenHost, trayCheckUpdateEvent } from '../lib/desktop';
import { runUpdateCheck, updateEveryMs, type UpdateFacility } from './update-check';

const hostFacility: UpdateFacility = {
  check: () => invokeHost(hostCommands.updateCheck),
  install: () => invokeHost(hostCommands.updateInstall),
  restart: () => invokeHost(hostCommands.restart),
};

// Desktop only: a silent check when the document loads and every three hours, a manual one on
// the tray's "Check for updates". In a browser it renders and does nothing.
export function UpdateCheck() {
  const [message, setMessage] = useState<string | null>(null);

  useEffect(() => {
    if (!insideDesktopShell()) return undefined;
    let alive = true;
    let clearTimer: ReturnType<typeof setTimeout> | undefined;
    const show = (text: string | null, clearAfterMs?: number) => {
      clearTimeout(clearTimer);
      setMessage(text);
      if (text !== null && clearAfterMs !== undefined) {
        clearTimer = setTimeout(() => alive && setMessage(null), clearAfterMs);
      }
    };
    const check = (manual: boolean) => void runUpdateCheck(manual, hostFacility, show, () => alive);
    check(false);
    const every = setInterval(() => check(false), updateEveryMs);
    const unlisten = listenHost(trayCheckUpdateEvent, () => check(true));
    return () => {
      alive = false;
      clearInterval(every);
      clearTimeout(clearTimer);
      unlisten();
    };
  }, []);

  if (!message) return null;
  return (
    <div class="update-line" role="status">
      {message}
    </div>
  );
}
