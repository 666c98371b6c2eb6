// The page's service worker: it keeps the page's files, so that the page
// opens with no network (in a field, on a roof), and takes each from the
// server first whenever there is one, so that a new version served is the
// one shown, and kept, at once. The session and the measurement stay in
// local storage, as without it.
'use strict';
const cacheName = 'smithcalc-page';
const pageFiles = [
  './', 'index.html', 'smithcalc.js', 'smithcalc.wasm', 'manifest.webmanifest',
  'icons/smithcalc-192.png', 'icons/smithcalc-512.png'
];

self.addEventListener('install', (event) => {
  // Every file at once, so that the first visit is enough to go offline.
  event.waitUntil(
      caches.open(cacheName)
          .then((cache) => cache.addAll(pageFiles.map((f) => new Request(f, {cache: 'no-store'}))))
          .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// The server's answer when there is one (kept for the next time without
// a network); the kept one when there is none.
async function answer(request) {
  const cache = await caches.open(cacheName);
  try {
    // Past the browser's HTTP cache, so that a new version is seen; a
    // page's own navigation cannot be given options, and takes the
    // server's word.
    const response =
        await (request.mode === 'navigate' ? fetch(request) : fetch(request, {cache: 'no-store'}));
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request, {ignoreSearch: true});
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
