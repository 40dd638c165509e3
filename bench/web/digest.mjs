// The SHA-256 of a 1080x1500 page (6.5 MB of RGBA pixels) in a worker of Debian's Chromium,
// headless: the worker's own (Debian's sha.js as the web build bundles it, build/web/sha256.js),
// whole and in the 128-row bands the colouring page feeds it a frame at a time, beside the
// browser's crypto.subtle (which answers only later, so the engine cannot wait for it) and node's
// OpenSSL. Medians of five.
//
// node bench/web/digest.mjs     (after scripts/web-build)
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {freePort, launch, serve} from '../../web/tools/browser.mjs';

const bundle = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '../../build/web/sha256.js'), 'utf8');
const W = 1080, H = 1500, ROWS = 128;

function worker(W, H, ROWS) {
  const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const page = new Uint8Array(W * H * 4);
  for (let i = 0; i < page.length; i++) page[i] = (i * 2654435761) >>> 24;
  const sha = globalThis.crayonboxSha256;
  const whole = [], band = [];
  for (let r = 0; r < 5; r++) {
    let t = performance.now();
    const id = sha.begin();
    sha.add(id, page);
    sha.finish(id);
    whole.push(performance.now() - t);
    const id2 = sha.begin();
    t = performance.now();
    sha.add(id2, page.subarray(0, W * 4 * ROWS));
    band.push(performance.now() - t);
    sha.forget(id2);
  }
  const subtle = [];
  const more = () => {
    const t = performance.now();
    return crypto.subtle.digest('SHA-256', page).then(() => {
      subtle.push(performance.now() - t);
      if (subtle.length < 5) return more();
      postMessage({whole: median(whole), band: median(band), subtle: median(subtle)});
    });
  };
  more();
}

const port = await freePort();
const server = await serve(port);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crayonbox-digest-'));
const browser = await launch(profile, {width: 200, height: 200});
try {
  const page = browser.pages()[0];
  await page.goto(`http://127.0.0.1:${port}/manifest.webmanifest`);
  const result = await page.evaluate(([code]) => new Promise((resolve) => {
    const w = new Worker(URL.createObjectURL(new Blob([code], {type: 'text/javascript'})));
    w.onmessage = (e) => resolve(e.data);
  }), [`${bundle}\n(${worker})(${W}, ${H}, ${ROWS});`]);
  const data = Buffer.alloc(W * H * 4);
  const times = [];
  for (let r = 0; r < 5; r++) {
    const t = performance.now();
    crypto.createHash('sha256').update(data).digest();
    times.push(performance.now() - t);
  }
  const openssl = times.sort((a, b) => a - b)[2];
  console.log(`sha.js in the worker: ${result.whole.toFixed(1)} ms a page, ${result.band.toFixed(1)} ms a band of ${ROWS} rows`);
  console.log(`crypto.subtle (asynchronous): ${result.subtle.toFixed(1)} ms; OpenSSL (node): ${openssl.toFixed(1)} ms`);
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, {recursive: true, force: true});
}
