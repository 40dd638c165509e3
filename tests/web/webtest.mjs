// Helpers of the browser tests: runs of scripts/web-run's driver, traces, and pixels of PNG
// files compared by the browser's own decoder.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {ROOT, SITE} from '../../web/tools/browser.mjs';

export {ROOT, SITE};
export const HAVE_BUILD = fs.existsSync(path.join(SITE, 'index.html')) && fs.existsSync('/usr/bin/chromium');

export function scratch(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `crayonbox-${name}-`));
}

// One run of a script; its exit status, trace lines, captures folder and output.
export function webRun(script, {dir, profile, offline = false, options = []}) {
  const captures = path.join(dir, 'cap');
  const trace = path.join(dir, 'trace.jsonl');
  const args = [path.join(ROOT, 'web', 'tools', 'web-run.mjs'), '--screen', '540x960', '--seed', '7', '--script', script,
                '--capture-dir', captures, '--trace', trace, '--timeout', '200', ...options];
  if (profile) args.push('--profile', profile);
  if (offline) args.push('--offline');
  // Not as a child of the test runner: node would run the driver as a test file of its own.
  const env = {...process.env};
  delete env.NODE_TEST_CONTEXT;
  const run = spawnSync('node', args, {encoding: 'utf8', env});
  const lines = fs.existsSync(trace) ? fs.readFileSync(trace, 'utf8').split('\n').filter(Boolean).map(JSON.parse) : [];
  return {status: run.status, trace: lines, captures, output: run.stdout + run.stderr};
}

export function events(trace, kind) {
  return trace.filter((line) => line.event === kind);
}

// How many pixels of two PNG files differ (the page decodes them, as a browser shows them),
// within `rect` when given ({x, y, w, h} in screen pixels from the bottom-left, as `locate` says).
export async function differingPixels(page, a, b, rect = null) {
  return page.evaluate(async ([x, y, rect]) => {
    async function pixels(base64) {
      const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
      const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return [context.getImageData(0, 0, bitmap.width, bitmap.height).data, bitmap.width, bitmap.height];
    }
    const [[p, width, height], [q]] = await Promise.all([pixels(x), pixels(y)]);
    if (p.length !== q.length) return -1;
    const x0 = rect ? Math.round(rect.x) : 0, x1 = rect ? Math.round(rect.x + rect.w) : width;
    const y0 = rect ? height - Math.round(rect.y + rect.h) : 0, y1 = rect ? height - Math.round(rect.y) : height;
    let n = 0;
    for (let row = Math.max(0, y0); row < Math.min(height, y1); row++) {
      for (let col = Math.max(0, x0); col < Math.min(width, x1); col++) {
        const i = (row * width + col) * 4;
        if (p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2]) n++;
      }
    }
    return n;
  }, [fs.readFileSync(a).toString('base64'), fs.readFileSync(b).toString('base64'), rect]);
}
