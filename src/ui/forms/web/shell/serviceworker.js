// The game kept by the browser: every file of its folder, so that after the first visit it
// starts with no network at all. The build writes in the list of the files with the SHA-256
// of each, and the version, made of them all (cmake/StampServiceWorker.cmake): any change of a
// file makes a new worker, which the browser finds at the next visit that reaches the server.
//
// A new version never comes under a page that is playing: the new worker keeps its own copy
// and waits, without skipWaiting() or clients.claim(), until no page of the old one is open;
// the next start of the game then has it whole. The player's files are none of this: they are
// not kept in these caches, and no version removes them.
"use strict";

const VERSION = "@TSVETOGAD_WORKER_VERSION@";
const FILES = {@TSVETOGAD_WORKER_FILES@
};

// One origin may hold several copies of the game, each in a folder of its own: the caches of
// this one are named by its folder, and a version removes only those of its own folder.
const PREFIX = "tsvetogad " + self.registration.scope + " ";
const CACHE = PREFIX + VERSION;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Each file fetched anew from the server, the browser's HTTP cache's copy taken only if the
// server says it is the same, and kept only if its bytes are this version's. A server that
// dates its files to the second may call a file changed within the second of the copy the
// browser holds the same: then it is fetched once more past the HTTP cache. A folder caught in
// mid-copy on the server is not kept as a mix of two versions: the install fails, and the
// browser tries again at a later visit.
async function fetchChecked(name, digest, mode) {
  const response = await fetch(name, { cache: mode });
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  const bytes = await response.clone().arrayBuffer();
  return hex(await crypto.subtle.digest("SHA-256", bytes)) === digest ? response : null;
}

async function keepFiles() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(FILES).map(async ([name, digest]) => {
    const response = await fetchChecked(name, digest, "no-cache") ??
                     await fetchChecked(name, digest, "reload");
    if (!response) {
      throw new Error(`${name} is not the one of version ${VERSION}`);
    }
    await cache.put(name, response);
  }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepFiles());
});

// Once no page of an older version is open, its copy goes.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
         .map((name) => caches.delete(name)))));
});

// The game's files come from the copy, its folder's own address as index.html; anything else
// goes to the network as if there were no worker.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") {
    return;
  }
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  const scope = self.registration.scope;
  if (!url.href.startsWith(scope)) {
    return;
  }
  const name = url.href.slice(scope.length) || "index.html";
  if (!Object.hasOwn(FILES, name)) {
    return;
  }
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((kept) => kept ?? fetch(request)));
});

// Which version this is, for whoever asks through a message port.
self.addEventListener("message", (event) => {
  if (event.data === "version" && event.ports[0]) {
    event.ports[0].postMessage(VERSION);
  }
});
