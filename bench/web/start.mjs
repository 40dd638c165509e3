// The browser build's start on loopback, as a child's tablet meets it: the time to the first
// frame on the screen and to the home scene, and the bytes the site sent before the home scene,
// on a first visit (a fresh browser) and on the next one (the same profile: the service worker's
// cache). Screen 1080x1920; Debian's Chromium, headless.
//
// node bench/web/start.mjs     (after scripts/web-build)
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {freePort, HERE, host, launch, SITE} from '../../web/tools/browser.mjs';

const W = 1080, H = 1920;

async function visit(profile, port) {
  const sent = [];
  const server = spawn('python3', [path.join(HERE, 'serve.py'), '--root', SITE, '--port', String(port)],
                       {env: {...process.env, CRAYONBOX_SERVE_LOG: '1'}, stdio: ['ignore', 'pipe', 'pipe']});
  await new Promise((resolve) => server.stdout.on('data', resolve));
  server.stderr.on('data', (chunk) => {
    for (const line of String(chunk).split('\n')) {
      const m = /^serve: GET (\S+) (\d+) (\d+)/.exec(line);
      if (m) sent.push({at: Date.now(), path: m[1], bytes: Number(m[3])});
    }
  });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'crayonbox-start-'));
  const traceFile = path.join(dir, 'trace.jsonl');
  const browser = await launch(profile, {width: W / 2, height: H / 2});
  try {
    const page = browser.pages()[0];
    let home = 0;
    await page.exposeFunction('crayonboxHost', (m) => {
      host(() => {})(m);
      if (!home && m.type === 'file' && fs.readFileSync(traceFile, 'utf8').includes('"name":"Game"')) home = Date.now();
    });
    await page.addInitScript((run) => { window.crayonboxRun = run; },
                             {live: true, screen: [W, H], files: {}, folders: [dir], mirror: [traceFile],
                              args: ['--trace', traceFile]});
    const start = Date.now();
    await page.goto(`http://127.0.0.1:${port}/`);
    for (let i = 0; i < 300 && !home; i++) await new Promise((resolve) => setTimeout(resolve, 50));
    const shown = await page.evaluate(() => window.crayonboxShown);
    const bytes = sent.filter((s) => s.at <= home).reduce((sum, s) => sum + s.bytes, 0);
    await new Promise((resolve) => setTimeout(resolve, 3000));  // the service worker's cache fills
    return {firstFrameMs: Math.round(shown), homeMs: home - start, bytesBeforeHome: bytes};
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crayonbox-start-profile-'));
const port = await freePort();
try {
  for (const name of ['first visit', 'second visit']) {
    const r = await visit(profile, port);
    console.log(`${name}: first frame ${r.firstFrameMs} ms, home scene ${r.homeMs} ms, ` +
                `${(r.bytesBeforeHome / 1e6).toFixed(2)} MB sent before the home scene`);
  }
} finally {
  fs.rmSync(profile, {recursive: true, force: true});
}
