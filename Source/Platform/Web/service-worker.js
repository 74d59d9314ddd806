// The offline copy of the site. Installing keeps what the page needs to start, revalidated
// against the server, so that a file the page fetched already comes from the browser's cache
// (the page registers this worker once the game runs); the music and the app's icons are kept as
// they are fetched, and the page asks for each track it fetched before this worker was in
// control. A new build brings a new cache name, which replaces the old cache at once, taking
// along the music it held.
const cacheName = 'rollover-@VERSION@';
const startFiles = @START_FILES@;
const laterFiles = @LATER_FILES@;

// The answer to a request for `file`: from the browser's cache when it has it, else from the
// network; null when neither gives a whole file.
async function fetchOnce(file) {
  const cached = await fetch(new Request(file, { cache: 'only-if-cached', mode: 'same-origin' })).catch(() => null);
  if (cached && cached.ok) {
    return cached;
  }
  const fetched = await fetch(file).catch(() => null);
  return fetched && fetched.ok ? fetched : null;
}

async function keep(cache, file) {
  if (await cache.match(file)) {
    return;
  }
  const response = await fetchOnce(file);
  if (response) {
    await cache.put(file, response);
  }
}

const pathOf = (file) => new URL(file, self.registration.scope).pathname;

// The later files an older build's cache holds, to keep again under this build's name.
async function laterFilesKeptBefore() {
  const kept = new Set();
  for (const name of await caches.keys()) {
    if (name.startsWith('rollover-') && name !== cacheName) {
      for (const request of await (await caches.open(name)).keys()) {
        kept.add(new URL(request.url).pathname);
      }
    }
  }
  return laterFiles.filter((file) => kept.has(pathOf(file)));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await cache.addAll(startFiles.map((file) => new Request(file, { cache: 'no-cache' })));
    for (const file of await laterFilesKeptBefore()) {
      await keep(cache, file);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('rollover-') && name !== cacheName)
          .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The page fetched one of the later files before this worker was in control: { keep: 'sounds/x.ogg' }.
self.addEventListener('message', (event) => {
  const file = event.data && event.data.keep;
  if (laterFiles.includes(file)) {
    event.waitUntil(caches.open(cacheName).then((cache) => keep(cache, file)));
  }
});

const laterFileOf = (url) => laterFiles.find((file) => pathOf(file) === url.pathname);

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const cached = await cache.match(event.request, { ignoreSearch: true }) ||
      (event.request.mode === 'navigate' ? await cache.match('./') : undefined);
    if (cached) {
      return cached;
    }
    const response = await fetch(event.request);
    const later = laterFileOf(new URL(event.request.url));
    if (later && response.ok) {
      event.waitUntil(cache.put(later, response.clone()));
    }
    return response;
  })());
});
