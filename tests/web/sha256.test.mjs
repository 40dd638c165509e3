// The browser build's SHA-256 (Debian's sha.js, bundled for the worker as build/web/sha256.js)
// against OpenSSL's (node's crypto): the digest that names a page's drawing must be the
// desktop's. The worker hands over views of its memory at any offset, whole or a band of rows at
// a time: lengths around the 64-byte blocks, every byte value, pieces split across blocks, and a
// 1080x1500 page fed in 64-row bands as the app feeds it.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';

import {ROOT} from './webtest.mjs';

const BUNDLE = path.join(ROOT, 'build', 'web', 'sha256.js');

function sha256() {
  const context = vm.createContext({});
  vm.runInContext(fs.readFileSync(BUNDLE, 'utf8'), context);
  return context.crayonboxSha256;
}

// The bytes at an odd offset of a bigger buffer, as HEAPU8.subarray gives them.
function inMemory(bytes) {
  const memory = new Uint8Array(bytes.length + 7);
  memory.set(bytes, 3);
  return memory.subarray(3, 3 + bytes.length);
}

function digest(sha, pieces) {
  const id = sha.begin();
  for (const piece of pieces) sha.add(id, inMemory(piece));
  return Buffer.from(sha.finish(id)).toString('hex');
}

const openssl = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

test('sha.js gives OpenSSL\'s digests', {skip: !fs.existsSync(BUNDLE)}, () => {
  const sha = sha256();
  const all = Uint8Array.from({length: 256}, (_, i) => i);
  const cases = [new Uint8Array(0), all];
  for (const n of [1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 1000]) cases.push(crypto.randomBytes(n));
  for (const bytes of cases) {
    assert.equal(digest(sha, [bytes]), openssl(bytes), `${bytes.length} bytes`);
    for (const at of [1, 63, 64, 65]) {
      if (at > bytes.length) continue;
      assert.equal(digest(sha, [bytes.subarray(0, at), bytes.subarray(at)]), openssl(bytes), `${bytes.length} bytes split at ${at}`);
    }
  }
  // Digests in progress side by side keep to their own bytes.
  const a = sha.begin(), b = sha.begin();
  sha.add(a, inMemory(all));
  sha.add(b, inMemory(cases[3]));
  assert.equal(Buffer.from(sha.finish(b)).toString('hex'), openssl(cases[3]));
  assert.equal(Buffer.from(sha.finish(a)).toString('hex'), openssl(all));
});

test('a page fed in bands of rows gives the digest of the whole', {skip: !fs.existsSync(BUNDLE)}, () => {
  const sha = sha256();
  const row = 1080 * 4, page = crypto.randomBytes(row * 1500);
  const bands = [];
  for (let y = 0; y < 1500; y += 64) bands.push(page.subarray(y * row, Math.min(1500, y + 64) * row));
  assert.equal(digest(sha, bands), openssl(page));
});
