// The service worker: keeps the app and every content file it opened, so that the next visit
// works without a network. The app's own files are asked of the site first (a new build reaches
// the child at once) and taken from the cache when the site does not answer; content files come
// from the cache once they are there. A new build (its name below) starts a new cache.
'use strict';

var BUILD = '@BUILD@';
var CACHE = 'crayonbox-' + BUILD;
var APP = ['./', 'index.html', 'app.js', 'crayonbox.js', 'crayonbox.wasm', 'content-index.json',
           'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon-maskable-512.png'];
// How long the site may take to answer before the kept copy of an app file is used.
var PATIENCE_MS = 4000;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(APP); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('crayonbox-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

function keep(request, response) {
  if (response.ok && response.type === 'basic') {
    var copy = response.clone();
    caches.open(CACHE).then(function (cache) { return cache.put(request, copy); });
  }
  return response;
}

function siteFirst(request) {
  var asked = fetch(request).then(function (response) { return keep(request, response); });
  var late = new Promise(function (resolve, reject) { setTimeout(reject, PATIENCE_MS); });
  return Promise.race([asked, late]).catch(function () {
    return caches.match(request, {ignoreSearch: true}).then(function (kept) { return kept || asked; });
  });
}

function cacheFirst(request) {
  return caches.match(request).then(function (kept) {
    return kept || fetch(request).then(function (response) { return keep(request, response); });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  var path = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  event.respondWith(path.indexOf('content/') === 0 ? cacheFirst(request) : siteFirst(request));
});
