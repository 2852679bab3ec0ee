/// <reference lib="webworker" />
// The offline worker: copies of the screens and of data answers, served when the network fails
// or stalls, and the pushed alerts.
import {
  dropOldCaches,
  networkFirst,
  precache,
  pushNotice,
  routeFor,
  type CachesLike,
  type WorkerDeps,
} from './lib/offline/worker-core';

declare const self: ServiceWorkerGlobalScope;

self.addEventListener('install', (event) => {
  event.waitUntil(precache(caches as unknown as CachesLike).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    dropOldCaches(caches as unknown as CachesLike)
      .catch(() => undefined)
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const route = routeFor(event.request, self.location.origin);
  if (!route) return;
  const deps: WorkerDeps = {
    caches: caches as unknown as CachesLike,
    fetch: (request) => fetch(request),
    setTimeout: (fn, ms) => setTimeout(fn, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    waitUntil: (work) => event.waitUntil(work),
  };
  event.respondWith(networkFirst(event.request, route.cacheName, route.trim, route.navigation, deps));
});

self.addEventListener('push', (event) => {
  let text: string | undefined;
  try {
    text = event.data?.text();
  } catch {
    text = undefined;
  }
  const notice = pushNotice(text);
  event.waitUntil(self.registration.showNotification(notice.title, notice.options));
});

self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  const data = event.notification.data as { url?: unknown } | undefined;
  const url = typeof data?.url === 'string' && data.url ? data.url : '/';
  event.waitUntil(self.clients.openWindow(url).then(() => undefined));
});
