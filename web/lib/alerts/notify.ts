// Shows one notification: natively in the desktop shell, else through the ready service worker.
import { hostCommands, insideDesktopShell, invokeHost } from '../desktop';

export async function sendAlert(title: string, body: string): Promise<boolean> {
  try {
    if (insideDesktopShell()) {
      await invokeHost(hostCommands.notify, { title, body });
      return true;
    }
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return false;
    if (typeof navigator === 'undefined' || !('serviceWorker' in navigator)) return false;
    const registration = await navigator.serviceWorker.ready;
    await registration.showNotification(title, { body, icon: '/icon.svg' });
    return true;
  } catch {
    return false;
  }
}
