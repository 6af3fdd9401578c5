// The page's service worker: keeps one build's files (the page and everything it loads, by their
// versioned addresses) in one cache, so that a repeat visit downloads nothing and the game plays
// offline. The build fills in its version and file list.
//
// A new build is taken as one set: the new worker caches all its files before it counts as
// installed, then waits until the running page says it has every file it will ask for (a page
// of the old build must never get a file of the new one); once active it serves the new page
// and drops the old cache.
'use strict';
var VERSION = '{{VERSION}}';
var CACHE = 'sabre-' + VERSION;
// Address -> SHA-256 of the bytes: a server that has moved on to a newer build answers the old
// addresses with new files, and those must not land in this build's set.
var FILES = {{FILES}};
// Not needed to play (drawn after staging, so not in the build's hashes).
var OPTIONAL = {{OPTIONAL_FILES}};
var PAGE = './';

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function(b) {
    return (b < 16 ? '0' : '') + b.toString(16);
  }).join('');
}

// Every file fetched and checked before any is kept; the versioned ones may come from the HTTP
// cache (their addresses never change content), the page is asked of the server again.
function fetchChecked(url) {
  return fetch(new Request(url, { cache: url === PAGE ? 'no-cache' : 'default' })).then(function(response) {
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    return response.clone().arrayBuffer().then(function(bytes) {
      return crypto.subtle.digest('SHA-256', bytes);
    }).then(function(digest) {
      if (hex(digest) !== FILES[url]) throw new Error(url + ' is not the file of build ' + VERSION);
      return [url, response];
    });
  });
}

self.addEventListener('install', function(event) {
  event.waitUntil(Promise.all(Object.keys(FILES).map(fetchChecked)).then(function(fetched) {
    return caches.open(CACHE).then(function(cache) {
      return Promise.all(fetched.map(function(f) { return cache.put(f[0], f[1]); })).then(function() {
        return Promise.all(OPTIONAL.map(function(url) {
          return cache.add(url).catch(function() {});
        }));
      });
    });
  }).catch(function(e) {
    // Tried again at the next visit; meanwhile the build before stays in use.
    return caches.delete(CACHE).then(function() { throw e; });
  }));
});

self.addEventListener('message', function(event) {
  if (event.data === 'sabre-take-over') self.skipWaiting();
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return /^sabre-/.test(name) && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== location.origin) return;
  if (request.mode === 'navigate') {
    // This build's page, whatever the address's options; the network only when it is missing.
    // Another address (a file opened on its own) is the server's to answer.
    var scope = new URL(self.registration.scope).pathname;
    if (url.pathname !== scope && url.pathname !== scope + 'index.html') return;
    event.respondWith(caches.open(CACHE).then(function(cache) {
      return cache.match(PAGE).then(function(page) { return page || fetch(request); });
    }));
    return;
  }
  // The remote tuning and anything else unversioned go to the network as they always did.
  if (!/[?&]v=/.test(url.search)) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request).then(function(hit) { return hit || fetch(request); });
  }));
});
