// The game's files for offline play. The cache is named after the build (browser/package-page.sh
// writes the version), so a new deployment fills a new cache in full before it takes over and the
// old one is dropped: a page never mixes the files of two builds.
const CACHE = 'airtime-@BUILD_VERSION@';
// The files fetched after the first frame (music, ghosts) are cached too: offline, they come from here.
const LATE_FILES = @LATE_FILES@;
const FILES = ['airtime.html', 'airtime.js', 'airtime.wasm', 'airtime.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'].concat(LATE_FILES.map((f) => f[0]));

// The page registers this worker once its own downloads are done, so the files are usually in the
// browser's cache by then: 'no-cache' asks the server whether each is current (a cheap 304 when it
// is) instead of downloading everything a second time, and never takes a stale copy.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('airtime-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache (the address's arguments do not matter); anything else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
