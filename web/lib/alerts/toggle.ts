// What pressing the alerts button does, apart from drawing it.
import { insideDesktopShell } from '../desktop';
import { storageKeys, writeText } from '../storage';
import { alertMessages, alertsOnNotice, failureMessage, isAppleHandheld } from './messages';
import { sendAlert } from './notify';
import { defaultCentre, pushSubscribe, pushSupported, pushTest, pushUnsubscribe, type PushCentre } from './push';

export interface ToggleOutcome {
  on: boolean;
  message?: string;
}

export interface ToggleDeps {
  desktop: boolean;
  userAgent: string;
  standalone: boolean;
  pushSupported(): boolean;
  pushSubscribe(centre: PushCentre): Promise<{ ok: boolean; reason?: string }>;
  pushUnsubscribe(): Promise<void>;
  pushTest(): Promise<{ ok: boolean }>;
  sendAlert(title: string, body: string): Promise<boolean>;
}

function runningStandalone(): boolean {
  try {
    if (typeof window === 'undefined') return false;
    const legacy = (navigator as Navigator & { standalone?: boolean }).standalone === true;
    return legacy || window.matchMedia('(display-mode: standalone)').matches;
  } catch {
    return false;
  }
}

export function browserToggleDeps(): ToggleDeps {
  return {
    desktop: insideDesktopShell(),
    userAgent: typeof navigator === 'undefined' ? '' : navigator.userAgent,
    standalone: runningStandalone(),
    pushSupported,
    pushSubscribe: (centre) => pushSubscribe(centre),
    pushUnsubscribe,
    pushTest: () => pushTest('plain'),
    sendAlert,
  };
}

export async function toggleAlerts(on: boolean, centre: PushCentre | undefined, deps: ToggleDeps): Promise<ToggleOutcome> {
  if (on) {
    writeText(storageKeys.alerts, 'off');
    if (!deps.desktop) await deps.pushUnsubscribe();
    return { on: false, message: alertMessages.off };
  }
  if (deps.desktop) {
    writeText(storageKeys.alerts, 'on');
    await deps.sendAlert(alertsOnNotice.title, alertsOnNotice.body);
    return { on: true };
  }
  if (isAppleHandheld(deps.userAgent) && !deps.standalone) return { on: false, message: alertMessages.iosHomeScreen };
  if (!deps.pushSupported()) return { on: false, message: alertMessages.unsupported };
  const subscribed = await deps.pushSubscribe(centre ?? defaultCentre);
  if (!subscribed.ok) return { on: false, message: failureMessage(subscribed.reason) };
  writeText(storageKeys.alerts, 'on');
  const test = await deps.pushTest();
  return { on: true, message: test.ok ? alertMessages.onTestSent : alertMessages.onTestUnconfirmed };
}
