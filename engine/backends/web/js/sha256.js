// The worker's SHA-256: Debian's sha.js (node-sha.js), synchronous as the engine's digest is, fed
// a piece at a time. Web.cmake bundles this file with esbuild into one script before the
// program's own, with Debian's browser forms of the Node modules sha.js uses (buffer, inherits).
'use strict';

var Sha256 = require('sha.js/sha256');

// Digests by number, as the program holds them.
globalThis.crayonboxSha256 = (function () {
  var open = {};
  var next = 1;
  return {
    begin: function () {
      open[next] = new Sha256();
      return next++;
    },
    // `bytes` is read at once (a view of the program's memory is fine).
    add: function (id, bytes) { open[id].update(bytes); },
    // The 32 bytes of the digest; the digest is then forgotten.
    finish: function (id) {
      var digest = new Uint8Array(open[id].digest());
      delete open[id];
      return digest;
    },
    forget: function (id) { delete open[id]; },
  };
})();
