// The page's offline copy (web/FORMAT.md). web/pack.mjs writes the version and the files in.
// One version is kept, in a cache of its own name: the first visit stores it, every later
// start is served from it (offline too), and a new version that the browser finds while the
// game plays is stored beside it and taken on the next start.
const kVersion = null;
const kFiles = [];
const kCache = 'pixelcolor-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

// A new version waits for the page that plays the old one to close, so a game is never
// handed files of two versions; then the old copy goes.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('pixelcolor-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the game's options: any address of the page is the page.
  const stored = request.mode === 'navigate'
    ? caches.match('./', { cacheName: kCache })
    : caches.match(request, { cacheName: kCache, ignoreSearch: false });
  event.respondWith(stored.then((response) => response || fetch(request)));
});
