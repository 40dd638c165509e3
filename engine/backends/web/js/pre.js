// The worker's side of the browser build, run before the program's own code. The page
// (web/page/app.js) starts this worker with the canvas, the command line and any files of a
// scripted run; here the program's file system is laid out, the program started and its frames
// driven, and what it asks of the page (sounds, links, downloads, files of a scripted run) is
// posted back.
//
// The file system: /content holds the site's content files, each fetched from the site the
// first time it is read (a synchronous request, which a worker may make, so the engine's reads
// stay as they are on the desktop); /crayonbox is the app's data, kept in IndexedDB: after each
// frame that changed it, the whole change goes to IndexedDB in one transaction, so a picture and
// its thumbnail land together or not at all.
'use strict';

var Crayonbox = (function () {
  var DATA = '/crayonbox';
  var CONTENT = '/content';
  var events = [];             // [kind, pointer, u, v], as the page sent them
  var context = null;          // the canvas's 2D context
  var image = null;            // an ImageData over the program's picture of the canvas
  var mirrored = [];           // folders and files of a scripted run that the page copies out
  var mirrorOffsets = {};      // path -> bytes already copied out (the trace grows by lines)
  var mirrorDirty = {};
  var storageDirty = false;
  var syncing = null;          // the IndexedDB write in flight
  var syncAgain = false;
  var requestsInFlight = [];   // promises of fetches a scripted run waits for between frames
  var loader = 'tick';         // how the next frame comes: the browser's frame clock or at once
  var stepTimes = null;        // milliseconds each frame took, when the host measures them
  var dataOut = null;          // where a scripted run's host wants the data folder at the end
  var shown = false;

  function post(message, transfer) { postMessage(message, transfer || []); }

  // --- the file system -----------------------------------------------------------------------

  function contentUrl(path) {
    if (path.indexOf(CONTENT + '/') !== 0) return '';
    return 'content/' + path.slice(CONTENT.length + 1).split('/').map(encodeURIComponent).join('/');
  }

  // A content file whose bytes come from the site on its first read; its size is known from the
  // index, so looking at a file fetches nothing.
  function addLazyFile(path, size) {
    var slash = path.lastIndexOf('/');
    var node = FS.createFile(path.slice(0, slash), path.slice(slash + 1), {}, true, false);
    node.contents = null;
    Object.defineProperty(node, 'usedBytes', {
      get: function () { return this.contents ? this.contents.length : size; },
      set: function () {},
    });
    var load = function () {
      if (node.contents) return;
      var request = new XMLHttpRequest();
      request.open('GET', contentUrl(path), false);
      request.responseType = 'arraybuffer';
      try {
        request.send(null);
      } catch (e) {
        throw new FS.ErrnoError(29 /* EIO */);
      }
      if (request.status !== 200 || !request.response) throw new FS.ErrnoError(29 /* EIO */);
      node.contents = new Uint8Array(request.response);
    };
    var ops = {};
    Object.keys(node.stream_ops).forEach(function (key) {
      var op = node.stream_ops[key];
      ops[key] = function () {
        load();
        return op.apply(null, arguments);
      };
    });
    node.stream_ops = ops;
  }

  function makeFolders(path) {
    var sofar = '';
    path.split('/').forEach(function (part) {
      if (!part) return;
      sofar += '/' + part;
      try { FS.mkdir(sofar); } catch (e) { /* there already */ }
    });
  }

  function layOutContent(index) {
    Object.keys(index.files).sort().forEach(function (relative) {
      var path = CONTENT + '/' + relative;
      makeFolders(path.slice(0, path.lastIndexOf('/')));
      addLazyFile(path, index.files[relative]);
    });
  }

  function syncFromStorage() {
    return new Promise(function (resolve) {
      FS.syncfs(true, function (error) {
        if (error) post({type: 'err', text: 'crayonbox: the stored pictures could not be read: ' + error});
        resolve();
      });
    });
  }

  // Writes the data folder's changes to IndexedDB, one write at a time; a change made during a
  // write goes in the next one.
  function syncToStorage() {
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    storageDirty = false;
    syncing = new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) post({type: 'err', text: 'crayonbox: could not store the changes: ' + error});
        resolve();
      });
    }).then(function () {
      syncing = null;
      if (syncAgain) {
        syncAgain = false;
        return syncToStorage();
      }
    });
    return syncing;
  }

  function stored() {
    if (storageDirty) syncToStorage();
    return Promise.all([syncing || Promise.resolve(), preferences.written()]);
  }

  function isMirrored(path) {
    return mirrored.some(function (m) { return path === m || path.indexOf(m + '/') === 0; });
  }

  function touched(path) {
    if (!path) return;
    if (path === DATA || path.indexOf(DATA + '/') === 0) storageDirty = true;
    if (isMirrored(path)) mirrorDirty[path] = true;
  }

  // Every change to the file system passes through these few calls of emscripten's FS.
  function watchFiles() {
    function after(name, paths) {
      var call = FS[name];
      FS[name] = function () {
        var result = call.apply(FS, arguments);
        paths(arguments).forEach(touched);
        return result;
      };
    }
    after('write', function (a) { return [a[0].path]; });
    after('truncate', function (a) { return [typeof a[0] === 'string' ? a[0] : '']; });
    after('ftruncate', function (a) { var s = FS.getStream(a[0]); return [s ? s.path : '']; });
    after('unlink', function (a) { return [a[0]]; });
    after('rmdir', function (a) { return [a[0]]; });
    after('mkdir', function (a) { return [a[0]]; });
    after('rename', function (a) {
      mirrorOffsets[a[1]] = 0;  // a file renamed into place is copied out whole
      return [a[0], a[1]];
    });
  }

  // The new bytes of each mirrored file, to the page.
  function copyOut() {
    Object.keys(mirrorDirty).forEach(function (path) {
      delete mirrorDirty[path];
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { return; }  // a temporary, gone again
      if (/\.tmp-[0-9]+-[0-9]+$/.test(path)) return;
      var offset = mirrorOffsets[path] || 0;
      if (bytes.length < offset) offset = 0;
      if (bytes.length === offset && offset > 0) return;
      var part = bytes.slice(offset);
      mirrorOffsets[path] = bytes.length;
      post({type: 'file', path: path, offset: offset, bytes: part}, [part.buffer]);
    });
  }

  // Every file of the data folder, to the host's folder `to` (a scripted run's --data-dir).
  function copyDataOut(from, to) {
    FS.readdir(from).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = from + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) return copyDataOut(path, to + '/' + name);
      var bytes = FS.readFile(path);
      post({type: 'file', path: to + '/' + name, offset: 0, bytes: bytes}, [bytes.buffer]);
    });
  }

  // --- web requests --------------------------------------------------------------------------

  // The fetches the engine started, by id, until it takes their answers. An answer over its
  // limit of decoded bytes is cut off as it streams in.
  var fetches = (function () {
    var table = {};
    var next = 1;

    function fail(entry, why) {
      if (entry.result) return;
      entry.result = 2;
      entry.error = why;
    }

    function readAll(entry, response, maxBytes, controller) {
      var reader = response.body.getReader();
      var parts = [], total = 0;
      function more() {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            var bytes = new Uint8Array(total), at = 0;
            parts.forEach(function (part) {
              bytes.set(part, at);
              at += part.length;
            });
            entry.bytes = bytes;
            entry.result = 1;
            return;
          }
          total += chunk.value.length;
          if (total > maxBytes) {
            fail(entry, 'the answer is larger than the limit of ' + maxBytes + ' bytes');
            controller.abort();
            return;
          }
          parts.push(chunk.value);
          return more();
        });
      }
      return more();
    }

    return {
      start: function (url, timeoutMs, maxBytes) {
        var id = next++;
        var controller = new AbortController();
        var entry = table[id] = {result: 0, status: 0, bytes: null, error: '', controller: controller};
        var timer = timeoutMs > 0 ? setTimeout(function () {
          fail(entry, 'the request timed out');
          controller.abort();
        }, timeoutMs) : 0;
        var done = fetch(url, {signal: controller.signal}).then(function (response) {
          entry.status = response.status;
          if (response.status >= 400) {
            entry.result = 3;
            entry.error = (response.status + ' ' + response.statusText).trim();
            controller.abort();
            return;
          }
          return readAll(entry, response, maxBytes, controller);
        }).catch(function (e) {
          fail(entry, String((e && e.message) || e));
        }).then(function () { clearTimeout(timer); });
        if (loader === 'scripted') requestsInFlight.push(done);
        return id;
      },
      result: function (id) { return table[id] ? table[id].result : 2; },
      get: function (id) { return table[id] || {status: 0, bytes: null, error: 'request lost'}; },
      forget: function (id) {
        var entry = table[id];
        if (!entry) return;
        if (!entry.result) entry.controller.abort();
        delete table[id];
      },
    };
  })();

  // --- preferences ---------------------------------------------------------------------------

  // Every preference of every store path, read before the app starts; each change is written at
  // once, in its own transaction.
  var preferences = (function () {
    var values = {};  // path -> {key: [kind, value]}
    var db = null;
    var writes = [];
    var batch = null;  // the changes of an open batch, written together in one transaction
    var batchDepth = 0;

    // A change goes into the open batch, or is written at once.
    function change(path, apply) {
      if (!db || path === ':memory:') return;
      if (batch) batch.push(apply);
      else write(apply);
    }

    function write(change) {
      var done = new Promise(function (resolve) {
        try {
          var transaction = db.transaction('prefs', 'readwrite');
          change(transaction.objectStore('prefs'));
          transaction.oncomplete = transaction.onerror = transaction.onabort = function () {
            if (transaction.error) post({type: 'err', text: 'crayonbox: a preference was not stored: ' + transaction.error});
            resolve();
          };
        } catch (e) {
          post({type: 'err', text: 'crayonbox: a preference was not stored: ' + e});
          resolve();
        }
      });
      writes.push(done);
      done.then(function () { writes.splice(writes.indexOf(done), 1); });
    }

    return {
      open: function () {
        return new Promise(function (resolve) {
          var request = indexedDB.open('crayonbox-preferences', 1);
          request.onupgradeneeded = function () { request.result.createObjectStore('prefs'); };
          request.onerror = function () {
            post({type: 'err', text: 'crayonbox: preferences are not kept: ' + request.error});
            resolve();
          };
          request.onsuccess = function () {
            db = request.result;
            var cursor = db.transaction('prefs', 'readonly').objectStore('prefs').openCursor();
            cursor.onsuccess = function () {
              var at = cursor.result;
              if (!at) return resolve();
              var path = at.key[0], key = at.key[1];
              (values[path] = values[path] || {})[key] = at.value;
              at.continue();
            };
            cursor.onerror = function () { resolve(); };
          };
        });
      },
      get: function (path, key) { return values[path] && values[path][key]; },
      set: function (path, key, kind, value) {
        (values[path] = values[path] || {})[key] = [kind, value];
        change(path, function (store) { store.put([kind, value], [path, key]); });
      },
      remove: function (path, key) {
        if (values[path]) delete values[path][key];
        change(path, function (store) { store.delete([path, key]); });
      },
      // Coins and what they bought are kept together or not at all: one transaction.
      beginBatch: function () {
        if (batchDepth++ === 0) batch = [];
      },
      endBatch: function () {
        if (batchDepth === 0 || --batchDepth > 0) return;
        var changes = batch;
        batch = null;
        if (changes.length) write(function (store) { changes.forEach(function (apply) { apply(store); }); });
      },
      written: function () { return Promise.all(writes.slice()); },
    };
  })();

  // --- the frame loop ------------------------------------------------------------------------

  var channel = new MessageChannel();
  var soon = [];
  channel.port1.onmessage = function () { soon.shift()(); };
  // The next task at once (a timer would wait 4 ms after a few in a row).
  function nextTask(f) {
    soon.push(f);
    channel.port2.postMessage(0);
  }

  function afterFrame() {
    copyOut();
    if (storageDirty) syncToStorage();
  }

  function step() {
    var start = performance.now();
    var going = Module._cb_web_step();
    if (stepTimes) stepTimes.push(performance.now() - start);
    return going;
  }

  function end() {
    var status = Module._cb_web_finish();
    if (stepTimes) post({type: 'steps', times: stepTimes});
    afterFrame();
    stored().then(function () {
      copyOut();
      if (dataOut) copyDataOut(DATA, dataOut);
      post({type: 'exit', status: status});
    });
  }

  // In the page: a frame each time the browser draws one.
  function tick() {
    if (!step()) return end();
    afterFrame();
    requestAnimationFrame(tick);
  }

  // In a scripted run: frames back to back, each waiting for the requests in flight as the
  // desktop's headless frames wait for their file reads, so a run gives the same frames there
  // and here.
  function scripted() {
    if (!step()) return end();
    afterFrame();
    var waits = requestsInFlight;
    requestsInFlight = [];
    if (waits.length) Promise.all(waits).then(function () { nextTask(scripted); });
    else nextTask(scripted);
  }

  // --- start ---------------------------------------------------------------------------------

  var ready = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });

  function start(message) {
    context = message.canvas.getContext('2d', {alpha: false});
    mirrored = message.mirror || [];
    loader = message.headless ? 'scripted' : 'tick';
    if (message.stepTimes) stepTimes = [];
    dataOut = message.dataOut || null;
    watchFiles();
    makeFolders(DATA);
    FS.mount(IDBFS, {}, DATA);
    return Promise.all([syncFromStorage(), fetch('content-index.json').then(function (r) { return r.json(); }),
                        preferences.open()])
      .then(function (results) {
        layOutContent(results[1]);
        (message.folders || []).forEach(makeFolders);
        Object.keys(message.files || {}).forEach(function (path) {
          makeFolders(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, message.files[path]);
        });
        mirrored.forEach(function (path) { mirrorOffsets[path] = 0; });
        storageDirty = false;
        Module.callMain(message.args);
        if (loader === 'scripted') scripted();
        else requestAnimationFrame(tick);
      })
      .catch(function (error) {
        post({type: 'err', text: 'crayonbox: could not start: ' + error});
        post({type: 'exit', status: 1});
      });
  }

  onmessage = function (e) {
    var m = e.data;
    if (m.type === 'start') ready.then(function () { start(m); });
    else if (m.type === 'input') events.push.apply(events, m.events);
    else if (m.type === 'hidden' && Module._cb_web_background) {
      // The tab went out of sight (its frames stop): the picture is kept and stored now.
      Module._cb_web_background();
      afterFrame();
    }
  };

  return {
    takeEvents: function (heap, at, max) {
      var n = Math.min(max, events.length);
      for (var i = 0; i < n; i++) heap.set(events[i], at + i * 4);
      events.splice(0, n);
      return n;
    },
    putRows: function (pointer, width, height, top, bottom) {
      if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== pointer) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pointer, width * height * 4), width, height);
      }
      context.putImageData(image, 0, 0, 0, top, width, bottom - top);
      if (!shown) {
        shown = true;
        post({type: 'shown'});
      }
    },
    post: function (kind, a, b, bytes, number) {
      if (kind === 'link') post({type: 'link', url: a});
      else if (kind === 'clip') post({type: 'clip', url: a, handle: number});
      else if (kind === 'play') post({type: 'play', handle: number});
      else if (kind === 'stop') post({type: 'stop'});
      else post({type: kind, name: a, title: b, bytes: bytes}, [bytes.buffer]);
    },
    contentUrl: contentUrl,
    preferences: preferences,
    fetches: fetches,
  };
})();

Module.print = function (text) { postMessage({type: 'out', text: text}); };
Module.printErr = function (text) { postMessage({type: 'err', text: text}); };
