// The page of the browser build: the canvas, the child's fingers, the speakers, links,
// downloads and the share sheet. The app itself runs in a worker (crayonbox.js); this page starts
// it and answers what it asks. scripts/web-run starts the page with `window.crayonboxRun` set
// (a scripted run: its command line, its files, and `crayonboxHost` to hand results out).
'use strict';

(function () {
  var canvas = document.getElementById('screen');
  var note = document.getElementById('note');
  var run = window.crayonboxRun || null;
  var worker = null;

  function say(text) {
    note.textContent = text;
    note.style.display = 'flex';
  }

  // The screen: in a scripted run the size asked for; in a tab its size in device pixels, up to
  // about 1440 x 2560 (the renderer's work grows with every pixel).
  function screenSize() {
    if (run) return run.screen;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.round(window.innerWidth * ratio), h = Math.round(window.innerHeight * ratio);
    var most = 1440 * 2560;
    if (w * h > most) {
      var k = Math.sqrt(most / (w * h));
      w = Math.round(w * k);
      h = Math.round(h * k);
    }
    return [Math.max(w, 64), Math.max(h, 64)];
  }
  var screen = screenSize();

  // The canvas keeps the screen's shape, as large as the window allows, centred.
  function place() {
    var k = Math.min(window.innerWidth / screen[0], window.innerHeight / screen[1]);
    var w = screen[0] * k, h = screen[1] * k;
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = (window.innerWidth - w) / 2 + 'px';
    canvas.style.top = (window.innerHeight - h) / 2 + 'px';
  }

  // The safe area (the notch, the home bar) in screen pixels, origin bottom-left.
  function safeArea() {
    var style = getComputedStyle(document.getElementById('safe'));
    var k = screen[0] / parseFloat(canvas.style.width);
    var top = parseFloat(style.paddingTop) * k, right = parseFloat(style.paddingRight) * k;
    var bottom = parseFloat(style.paddingBottom) * k, left = parseFloat(style.paddingLeft) * k;
    if (!(top || right || bottom || left)) return null;
    var x = Math.round(left), y = Math.round(bottom);
    return [x, y, Math.round(screen[0] - right) - x, Math.round(screen[1] - top) - y].join(',');
  }

  function commandLine() {
    var args = ['--screen', screen[0] + 'x' + screen[1], '--data-dir', '/crayonbox', '--content', '/content',
                '--promo-base', new URL('content/promo-server/', location.href).href];
    // A scripted run is headless (frames of exactly 1/60 s, back to back); a live one (the
    // browser tests' touches) runs at the browser's pace with the page's own input.
    if (run) return args.concat(run.live ? [] : ['--headless'], run.args);
    var safe = safeArea();
    if (safe) args.push('--safe-area', safe);
    if (navigator.maxTouchPoints > 0 && matchMedia('(pointer: coarse)').matches) args.push('--mobile');
    return args;
  }

  // --- fingers, mouse and wheel -------------------------------------------------------------

  var MOUSE_MOVE = 1, MOUSE_DOWN = 2, MOUSE_UP = 3, TOUCH_DOWN = 4, TOUCH_MOVE = 5, TOUCH_UP = 6, WHEEL = 7;
  var pending = [];
  var flushQueued = false;

  function send(kind, pointer, u, v) {
    pending.push([kind, pointer, u, v]);
    if (!flushQueued) {
      flushQueued = true;
      queueMicrotask(function () {
        flushQueued = false;
        if (worker) worker.postMessage({type: 'input', events: pending});
        pending = [];
      });
    }
  }

  function where(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height];
  }

  // The mouse's buttons as the engine numbers them: left, right, middle.
  var BUTTONS = {0: 0, 1: 2, 2: 1};

  function pointer(e) {
    var at = where(e);
    var mouse = e.pointerType === 'mouse';
    if (e.type === 'pointerdown') {
      canvas.setPointerCapture(e.pointerId);
      sound.wake();
      if (mouse) send(MOUSE_DOWN, BUTTONS[e.button] !== undefined ? BUTTONS[e.button] : -1, at[0], at[1]);
      else send(TOUCH_DOWN, e.pointerId, at[0], at[1]);
    } else if (e.type === 'pointermove') {
      send(mouse ? MOUSE_MOVE : TOUCH_MOVE, e.pointerId, at[0], at[1]);
    } else if (mouse) {
      send(MOUSE_UP, BUTTONS[e.button] !== undefined ? BUTTONS[e.button] : 0, at[0], at[1]);
    } else {
      send(TOUCH_UP, e.pointerId, at[0], at[1]);
    }
    e.preventDefault();
  }

  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (type) {
    canvas.addEventListener(type, pointer, {passive: false});
  });
  canvas.addEventListener('wheel', function (e) {
    // One step a notch, positive away from the user.
    var steps = e.deltaMode === 0 ? -e.deltaY / 100 : -e.deltaY;
    send(WHEEL, 0, steps, 0);
    e.preventDefault();
  }, {passive: false});
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && worker) worker.postMessage({type: 'hidden'});
  });

  // --- sound ----------------------------------------------------------------------------------

  // One source: a new sound cuts the one before. Browsers let sound start only after a touch,
  // so the context is made at the first one; clips are fetched when first played.
  var sound = (function () {
    var audio = null, playing = null;
    var clips = {};  // handle -> {url, buffer: promise of an AudioBuffer}

    function decoded(clip) {
      if (!clip.buffer) {
        clip.buffer = fetch(clip.url).then(function (r) {
          if (!r.ok) throw new Error(r.status);
          return r.arrayBuffer();
        }).then(function (bytes) { return audio.decodeAudioData(bytes); });
        clip.buffer.catch(function () { clip.buffer = null; });
      }
      return clip.buffer;
    }
    return {
      wake: function () {
        if (!audio) {
          var Context = window.AudioContext || window.webkitAudioContext;
          if (Context) audio = new Context();
        }
        if (audio && audio.state === 'suspended') audio.resume();
      },
      load: function (handle, url) { clips[handle] = {url: url, buffer: null}; },
      play: function (handle) {
        var clip = clips[handle];
        if (!audio || !clip) return;
        decoded(clip).then(function (buffer) {
          if (playing) playing.stop();
          playing = audio.createBufferSource();
          playing.buffer = buffer;
          playing.connect(audio.destination);
          playing.start();
        }, function () {});
      },
      stop: function () {
        if (playing) playing.stop();
        playing = null;
      },
    };
  })();

  // --- downloads, share sheet, links ------------------------------------------------------------

  function download(name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function share(name, title, bytes) {
    var file = new File([bytes], name, {type: 'image/png'});
    if (navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: title}).catch(function (e) {
        // A grown-up who closes the sheet has chosen; anything else still gets the picture.
        if (e.name !== 'AbortError') download(name, bytes);
      });
    } else {
      download(name, bytes);
    }
  }

  // --- the worker -----------------------------------------------------------------------------

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function hostMessage(m) {
    if (m.type === 'file') window.crayonboxHost({type: 'file', path: m.path, offset: m.offset, data: toBase64(m.bytes)});
    else window.crayonboxHost(m);
  }

  function answer(e) {
    var m = e.data;
    if (m.type === 'link') window.open(m.url, '_blank', 'noopener');
    else if (m.type === 'clip') sound.load(m.handle, m.url);
    else if (m.type === 'play') sound.play(m.handle);
    else if (m.type === 'stop') sound.stop();
    else if (m.type === 'download') download(m.name, m.bytes);
    else if (m.type === 'share') share(m.name, m.title, m.bytes);
    else if (m.type === 'shown') window.crayonboxShown = performance.now();  // the first frame on the screen
    else if (run) hostMessage(m);
    else if (m.type === 'err') console.error(m.text);
    else if (m.type === 'out') console.log(m.text);
    else if (m.type === 'exit' && m.status !== 0) say('Crayonbox stopped (' + m.status + '). Reload the page to start again.');
  }

  function startWorker() {
    place();
    canvas.width = screen[0];
    canvas.height = screen[1];
    if (!canvas.transferControlToOffscreen) {
      say('This browser is too old for Crayonbox.');
      return;
    }
    var offscreen = canvas.transferControlToOffscreen();
    worker = new Worker('crayonbox.js');
    worker.onmessage = answer;
    worker.onerror = function (e) { answer({data: {type: 'err', text: 'crayonbox: ' + e.message}}); };
    var files = {};
    if (run) Object.keys(run.files).forEach(function (path) { files[path] = run.files[path]; });
    // Binary files of a scripted run come as base64.
    if (run && run.binaryFiles) Object.keys(run.binaryFiles).forEach(function (path) {
      files[path] = Uint8Array.from(atob(run.binaryFiles[path]), function (c) { return c.charCodeAt(0); });
    });
    worker.postMessage({type: 'start', canvas: offscreen, args: commandLine(), files: files,
                        headless: !!run && !run.live, stepTimes: !!run && !!run.stepTimes, mirror: run ? run.mirror : [], folders: run ? run.folders : [],
                        dataOut: run ? run.dataOut : null},
                       [offscreen]);
  }

  window.addEventListener('resize', place);

  // The service worker keeps the app and the content it opened for the next visit, offline too.
  // On the first visit the app waits (briefly) for it, so that what it opens is kept.
  function withServiceWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return Promise.resolve();
    return navigator.serviceWorker.register('sw.js').then(function () {
      if (navigator.serviceWorker.controller) return;
      return new Promise(function (resolve) {
        navigator.serviceWorker.addEventListener('controllerchange', resolve);
        setTimeout(resolve, 3000);
      });
    }).catch(function () {});
  }

  // One tab at a time: two would each keep their own copy of the pictures and overwrite the
  // other's.
  function onlyTab() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request('crayonbox-storage', {ifAvailable: true}, function (lock) {
        resolve(!!lock);
        return lock ? new Promise(function () {}) : null;  // held while the page lives
      });
    });
  }

  onlyTab().then(function (mine) {
    if (!mine) {
      say('Crayonbox is already open in another tab.');
      if (run) window.crayonboxHost({type: 'exit', status: 1});
      return;
    }
    withServiceWorker().then(startWorker);
  });
})();
