import { useEffect, useRef, useState } from 'preact/hooks';
import './alerts.css';
import { readText, storageKeys } from '../storage';
import type { PushCentre } from './push';
import { browserToggleDeps, toggleAlerts } from './toggle';

export const messageShowMs = 10000;

// The top bar's alerts chip. `centre` is the current town (any record with `lat` and `lon`).
export function AlertsButton({ centre }: { centre?: PushCentre }) {
  const [on, setOn] = useState(() => readText(storageKeys.alerts) === 'on');
  const [working, setWorking] = useState(false);
  const [message, setMessage] = useState<string | undefined>();
  const hideTimer = useRef<ReturnType<typeof setTimeout>>();

  useEffect(() => () => clearTimeout(hideTimer.current), []);

  const show = (text: string | undefined) => {
    if (!text) return;
    clearTimeout(hideTimer.current);
    setMessage(text);
    hideTimer.current = setTimeout(() => setMessage(undefined), messageShowMs);
  };

  const press = async () => {
    setWorking(true);
    try {
      const outcome = await toggleAlerts(on, centre, browserToggleDeps());
      setOn(outcome.on);
      show(outcome.message);
    } finally {
      setWorking(false);
    }
  };

  return (
    <>
      <button type="button" class={on ? 'alerts-button on' : 'alerts-button'} disabled={working} onClick={press}>
        {on ? 'Alerts on' : 'Enable alerts'}
      </button>
      {message && (
        <div class="status-strip" role="status">
          {message}
        </div>
      )}
    </>
  );
}
