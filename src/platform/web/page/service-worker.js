// Keeps the game's files in the browser, so the page plays with no network. The build writes in its id and
// the SHA-256 of each of its files: a new build fills a cache of its own, and only when every file it
// fetched is the one it was built with; once it takes over it deletes the old build's cache.
'use strict';

const build = '@TOVAL_BUILD@';
const files = @TOVAL_FILES@;
const cacheName = 'toval-' + build;

const hex = (bytes) => [...new Uint8Array(bytes)].map((byte) => byte.toString(16).padStart(2, '0')).join('');

async function keep(cache, name, digest) {
  const response = await fetch(name, {cache: 'no-store'});
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  const found = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  // A host half way through taking a newer build: this one is not installed.
  if (found !== digest) throw new Error(`${name} is not the file of build ${build}`);
  await cache.put(name, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    try {
      await Promise.all(Object.entries(files).map(([name, digest]) => keep(cache, name, digest)));
    } catch (failure) {
      await caches.delete(cacheName);
      throw failure;
    }
  })());
});

// A new build waits until the page that asks has all of its files, and takes over only when that page is
// the game's one page open: a page still loading the old build's files would get the new one's.
self.addEventListener('message', (event) => {
  if (event.data !== 'take over') return;
  event.waitUntil(self.clients.matchAll({type: 'window'}).then((pages) => pages.length <= 1 && self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  // The page is one file whatever its query string (?scene=T1 and the like).
  const navigation = request.mode === 'navigate';
  const kept = navigation && url.pathname.endsWith('/') ? 'index.html' : request;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(kept, {ignoreSearch: navigation}))
    .then((response) => response || fetch(request)));
});
