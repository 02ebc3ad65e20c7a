// Keeps one build of the site in a cache named after it, so a second visit starts without downloading and
// an offline one starts at all. The build step writes the version and the file list in place of the two
// markers; a new build is a new cache, filled whole before it takes over, and the old one is deleted then,
// so a page never mixes the files of two builds.
'use strict';
const VERSION = '@RB_SITE_VERSION@';
const FILES = @RB_SITE_FILES@;
const CACHE = 'ragdoll-brawl-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('ragdoll-brawl-') && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's own files come from this build's cache first; anything else (a cross-promotion list) goes to
// the network as usual. The address's query (the game's arguments) does not name another file.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
