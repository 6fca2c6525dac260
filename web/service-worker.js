// Keeps the whole site in the browser's cache so the game starts offline after the first visit. Every
// request goes to the network first, so a new build is picked up as soon as there is a connection, and
// falls back to the cached copy when there is none.
const CACHE = 'pello-paint';
const SITE = ['./', 'index.html', 'pello.js', 'pello.wasm', 'pello.data', 'manifest.webmanifest',
              'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => cached || Response.error()))
  );
});
