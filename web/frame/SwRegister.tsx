import { useEffect, useState } from 'preact/hooks';

export const refreshText = 'New version available. Tap to refresh.';
export const updateProbeMs = 1_800_000;

// Registers the offline worker and offers a reload once a new version has installed beside the
// one that controls this page. Every failure leaves the screen as it is.
export function SwRegister() {
  const [waiting, setWaiting] = useState(false);

  useEffect(() => {
    if (typeof navigator === 'undefined' || !('serviceWorker' in navigator)) return undefined;
    let live = true;
    let probe: ReturnType<typeof setInterval> | undefined;
    const container = navigator.serviceWorker;
    container
      .register('/sw.js')
      .then((registration) => {
        if (!live) return;
        registration.addEventListener('updatefound', () => {
          const incoming = registration.installing;
          incoming?.addEventListener('statechange', () => {
            if (live && incoming.state === 'installed' && container.controller) setWaiting(true);
          });
        });
        probe = setInterval(() => {
          registration.update().catch(() => undefined);
        }, updateProbeMs);
      })
      .catch(() => undefined);
    return () => {
      live = false;
      clearInterval(probe);
    };
  }, []);

  if (!waiting) return null;
  return (
    <button type="button" class="refresh-prompt" onClick={() => location.reload()}>
      {refreshText}
    </button>
  );
}
