// The browser build's MD5 (Debian's node-blueimp-md5, as the worker links it) against OpenSSL's
// (node's crypto): the cache names of downloaded pictures must be the desktop's, and the digest
// sees the text's UTF-8 bytes, as the worker hands them over (lengths around the 64-byte blocks,
// a byte order mark, characters of two, three and four bytes).
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const md5 = require('/usr/share/nodejs/blueimp-md5/js/md5.js');

const inputs = ['', 'a', 'abc', 'message digest', 'Content/Cross Promo/1.png', 'Display/Animals/cat.png',
                '\uFEFFbom', 'caf\u00e9', '\u732b', '\u{1F3A8} palette'];
for (const n of [55, 56, 57, 63, 64, 65, 119, 120, 128, 1000]) inputs.push('x'.repeat(n));

test('blueimp-md5 gives OpenSSL\'s digests', () => {
  for (const text of inputs) {
    const openssl = crypto.createHash('md5').update(Buffer.from(text, 'utf8')).digest('hex');
    assert.equal(md5(text), openssl, JSON.stringify(text));
    const raw = md5(text, null, true);
    assert.equal(Buffer.from(raw, 'latin1').toString('hex'), openssl, JSON.stringify(text));
  }
});
