// The browser's storage and the service worker: a picture coloured on a first visit is in the
// book and on its page in a new browser on the same profile, and the whole visit works with the
// site's server gone (the page, the program and every content file it opened come from the
// service worker's cache; the picture and the preferences from IndexedDB).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {launch} from '../../web/tools/browser.mjs';
import {differingPixels, events, HAVE_BUILD, ROOT, scratch, webRun} from './webtest.mjs';

const HERE = path.join(ROOT, 'tests', 'web');

test('a coloured picture outlives the browser, and the second visit needs no network', {skip: !HAVE_BUILD}, async () => {
  const dir = scratch('storage');
  try {
    const profile = path.join(dir, 'profile');
    const first = webRun(path.join(HERE, 'first-visit.txt'), {dir: path.join(dir, 'first'), profile});
    assert.equal(first.status, 0, first.output);

    const second = webRun(path.join(HERE, 'second-visit.txt'), {dir: path.join(dir, 'second'), profile, offline: true});
    assert.equal(second.status, 0, second.output);
    const thumbnail = events(second.trace, 'request').find((line) => line.url.endsWith('My%20Works/1_display_2.png'));
    assert.equal(thumbnail && thumbnail.result, 'success', 'the thumbnail was read back');
    const picture = events(second.trace, 'request').find((line) => line.url.endsWith('My%20Works/1_image_2.png'));
    assert.equal(picture && picture.result, 'success', 'the stored picture was read back');

    // The coloured bus's tile is the one the first visit left.
    const tile = events(second.trace, 'rect').find((line) => line.name === '1_Image 2');
    const browser = await launch(path.join(dir, 'compare'), {width: 100, height: 100});
    try {
      const page = browser.pages()[0];
      const book = (run) => path.join(run.captures, 'book.png');
      assert.equal(await differingPixels(page, book(first), book(second), tile), 0);
      assert.ok(fs.existsSync(path.join(second.captures, 'page.png')));
    } finally {
      await browser.close();
    }
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
