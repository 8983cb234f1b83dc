// The page's service worker: on install it keeps every file of this build (the page, the
// code, the asset pack) in a cache of its own, and from then on answers the page from there,
// so that a later visit starts and plays without the network. A new build comes with a new
// worker (its build id and file list change); the page lets a new worker that waits take over
// before it loads anything else (page-boot.js), and the new worker then drops the old cache.
"use strict";
const kBuild = "@BUILD@";
const kFiles = @FILES@;
const kCache = "glimmerglow-" + kBuild;

self.addEventListener("install", (event) => {
  // "no-cache": asked of the server again (an unchanged file answers 304 from the browser's cache).
  event.waitUntil(caches.open(kCache).then((cache) =>
    cache.addAll(kFiles.map((f) => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("glimmerglow-") && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    // The page itself under any query (index.html?lang=de) and under its folder's address.
    const hit = request.mode === "navigate"
      ? await cache.match("index.html")
      : await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
