// The in-app alert a screen raises when a read arrives: a storm, else an open major solunar
// period, each at most once per kind per UTC hour.
import { readText, storageKeys, writeText } from '../storage';
import { sendAlert } from './notify';

export interface InAppAlertInput {
  stormActive: boolean;
  stormRecommendation?: string | null;
  majorOpenNow: boolean;
}

export interface AlertMessage {
  key: string;
  title: string;
  body: string;
}

export function alertsOn(): boolean {
  return readText(storageKeys.alerts) === 'on';
}

// The alert due for these conditions at `now`, before the once-per-hour filter.
export function dueAlert(input: InAppAlertInput, now: number): AlertMessage | undefined {
  const hour = new Date(now).toISOString().slice(0, 13);
  if (input.stormActive) {
    const body = input.stormRecommendation ? input.stormRecommendation : 'Leave the water now.';
    return { key: `storm|${hour}`, title: 'Storm warning', body };
  }
  if (input.majorOpenNow) {
    return {
      key: `prime|${hour}`,
      title: 'Prime feeding window',
      body: 'A major solunar window is open. Get on the water.',
    };
  }
  return undefined;
}

// Returns the alert sent, if any.
export async function checkInAppAlert(
  input: InAppAlertInput,
  now: number = Date.now(),
  send: (title: string, body: string) => Promise<boolean> = sendAlert,
): Promise<AlertMessage | undefined> {
  if (!alertsOn()) return undefined;
  const alert = dueAlert(input, now);
  if (!alert || readText(storageKeys.alertsLast) === alert.key) return undefined;
  writeText(storageKeys.alertsLast, alert.key);
  await send(alert.title, alert.body);
  return alert;
}
