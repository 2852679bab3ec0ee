import { useEffect, useState } from 'preact/hooks';

export const offlineText =
  'Offline. Showing your last saved data. Logs save on this device and sync when you reconnect.';

function isOffline(): boolean {
  return typeof navigator !== 'undefined' && navigator.onLine === false;
}

// Follows the online and offline events; shown only while the browser reports no network.
export function useOffline(): boolean {
  const [offline, setOffline] = useState(isOffline);
  useEffect(() => {
    const update = () => setOffline(isOffline());
    window.addEventListener('online', update);
    window.addEventListener('offline', update);
    update();
    return () => {
      window.removeEventListener('online', update);
      window.removeEventListener('offline', update);
    };
  }, []);
  return offline;
}

export function OfflineBanner() {
  const offline = useOffline();
  if (!offline) return null;
  return (
    <div class="offline-banner" role="status">
      {offlineText}
    </div>
  );
}
