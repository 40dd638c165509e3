// Touch through the browser's own input (the DevTools protocol's touch events, as a tablet's
// fingers arrive), on the colouring page of a live page running at the browser's pace: one
// finger fills the region it touched, and two fingers moving apart zoom the picture in.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {freePort, host, launch, serve} from '../../web/tools/browser.mjs';
import {differingPixels, events, HAVE_BUILD, scratch} from './webtest.mjs';

const W = 540, H = 960;

function trace(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map(JSON.parse);
}

async function until(what, check, seconds = 60) {
  for (let waited = 0; waited < seconds * 10; waited++) {
    if (check()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`waited ${seconds} s for ${what}`);
}

// Where the desktop program puts an object of the colouring page on this screen.
function locate(dir, name) {
  const script = path.join(dir, 'locate.txt');
  const traceFile = path.join(dir, 'locate.jsonl');
  fs.writeFileSync(script, `wait 1.5\nlocate ${name}\n`);
  spawnSync(path.join(process.env.CRAYONBOX_BINARY_DIR || 'build/asan', 'crayonbox'),
            ['--headless', '--screen', `${W}x${H}`, '--scene', 'Coloring', '--category', '0', '--picture', '5',
             '--data-dir', path.join(dir, 'locate'), '--script', script, '--trace', traceFile]);
  const rect = events(trace(traceFile), 'rect').find((line) => line.name === name);
  assert.ok(rect, `the desktop program located ${name}`);
  return [rect.x + rect.w / 2, H - (rect.y + rect.h / 2)];  // page pixels, from the top
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Fingers as the browser delivers them: a start, moves a frame apart, an end.
async function gesture(cdp, paths, steps) {
  const at = (i) => paths.map(([from, to], id) => ({
    x: from[0] + ((to[0] - from[0]) * i) / steps, y: from[1] + ((to[1] - from[1]) * i) / steps, id}));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: at(0)});
  for (let i = 1; i <= steps; i++) {
    await pause(20);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: at(i)});
  }
  await pause(50);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

test('a finger fills and two fingers zoom, through the browser\'s touch events', {skip: !HAVE_BUILD}, async () => {
  const dir = scratch('touch');
  const port = await freePort();
  const server = await serve(port);
  const browser = await launch(path.join(dir, 'profile'), {width: W, height: H});
  try {
    const traceFile = path.join(dir, 'trace.jsonl');
    const page = browser.pages()[0];
    await page.exposeFunction('crayonboxHost', host(() => {}));
    await page.addInitScript((run) => { window.crayonboxRun = run; }, {
      live: true, screen: [W, H], files: {}, folders: [dir], mirror: [traceFile],
      args: ['--seed', '7', '--scene', 'Coloring', '--category', '0', '--picture', '5', '--trace', traceFile]});
    await page.goto(`http://127.0.0.1:${port}/`);
    await until('the cow', () => events(trace(traceFile), 'request').some((l) => l.url.endsWith('cow.png')));
    await pause(2500);  // the page's opening animation

    const shot = async (name) => {
      const file = path.join(dir, name);
      await page.screenshot({path: file});
      return file;
    };
    const before = await shot('before.png');
    // One finger on the cow's body: the fill tool paints the region it touched.
    await gesture(await browser.newCDPSession(page), [[[270, 470], [280, 480]]], 5);
    await pause(1500);
    const filled = await shot('filled.png');
    const around = {x: 250, y: H - 490, w: 40, h: 40};
    assert.ok(await differingPixels(page, before, filled, around) > 1000, 'the touched region was filled');

    // The magnifier, then two fingers moving apart around the middle of the page: the picture grows.
    const zoomMode = locate(dir, 'ZoomMode');
    await gesture(await browser.newCDPSession(page), [[zoomMode, zoomMode]], 1);
    await pause(500);
    await gesture(await browser.newCDPSession(page), [[[230, 480], [130, 480]], [[310, 480], [410, 480]]], 20);
    await pause(1500);
    const zoomed = await shot('zoomed.png');
    const page_ = {x: 20, y: 300, w: 500, h: 400};
    const changed = await differingPixels(page, filled, zoomed, page_);
    assert.ok(changed > 0.2 * page_.w * page_.h, `the picture was zoomed (${changed} pixels changed)`);
    // The fill went through the app's own path, sound and all.
    assert.ok(events(trace(traceFile), 'sound').some((l) => l.clip === 'FinishDrawing'), 'the fill was heard');
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(dir, {recursive: true, force: true});
  }
});
