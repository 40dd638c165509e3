// scripts/web-run: a script of the headless runner's language, run by the browser build in
// Debian's Chromium (headless), writing its captures and trace lines where the desktop's
// headless runner would. The page is served by serve.py on 127.0.0.1; the run inside the page
// sees this machine's paths for its script, captures and trace, and every file it writes there
// is copied out as it is written, so the trace and the captures are the desktop's, line for line.
//
// node web-run.mjs --screen WxH --script FILE --capture-dir DIR --trace FILE [--profile DIR]
//                  [--offline] [--timeout S] [--step-times FILE] [--cpu-profile FILE] [--data-dir DIR]
//                  [app options: --seed N --clock T --scene NAME ...]
//
// --profile DIR keeps the browser's storage (the pictures, the preferences, the service worker's
// cache) between runs; the site is then always served on the same port, since the storage
// belongs to the address. --offline serves nothing: the page must come from the service worker.
// --data-dir DIR lays DIR's files into the app's data folder before the run (over what the
// browser keeps) and copies the whole data folder back into DIR when the run ends, as the desktop's
// --data-dir is seen by a test.
// --step-times FILE writes how long each frame took in the worker, in milliseconds, one a line.
// --cpu-profile FILE writes the worker's CPU profile over the whole run (DevTools' .cpuprofile;
// bench/web/profile-top.mjs sums it by function), sampled every 100 us.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {host, launch, portFor, serve, SITE} from './browser.mjs';

const APP_OPTIONS_WITH_VALUE = new Set(['--seed', '--clock', '--scene', '--category', '--picture', '--glow',
                                        '--seconds', '--safe-area', '--promo-base']);
const APP_FLAGS = new Set(['--mobile', '--mute']);

function fail(message, status = 2) {
  process.stderr.write(`web-run: ${message}\n`);
  process.exit(status);
}

function parse(argv) {
  const o = {screen: [1080, 1920], appArgs: [], timeout: 600};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) fail(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--screen') {
      const m = /^(\d+)x(\d+)$/.exec(value());
      if (!m || +m[1] <= 0 || +m[2] <= 0) fail('bad value for --screen (expected WxH)');
      o.screen = [+m[1], +m[2]];
    } else if (a === '--script') o.script = path.resolve(value());
    else if (a === '--capture-dir') o.captureDir = path.resolve(value());
    else if (a === '--trace') o.trace = path.resolve(value());
    else if (a === '--profile') o.profile = path.resolve(value());
    else if (a === '--offline') o.offline = true;
    else if (a === '--timeout') o.timeout = Number(value());
    else if (a === '--step-times') o.stepTimes = path.resolve(value());
    else if (a === '--cpu-profile') o.cpuProfile = path.resolve(value());
    else if (a === '--data-dir') o.dataDir = path.resolve(value());
    else if (APP_OPTIONS_WITH_VALUE.has(a)) o.appArgs.push(a, value());
    else if (APP_FLAGS.has(a)) o.appArgs.push(a);
    else fail(`unknown option ${a}`);
  }
  if (!o.script) fail('--script FILE is needed');
  return o;
}

// The app's worker profiled from its first line: the page's DevTools session attaches to the
// worker as it starts (held until the profiler runs) and speaks to it through the page's session.
async function profileWorker(page) {
  const session = await page.context().newCDPSession(page);
  let worker = null, next = 1;
  const answers = new Map();
  const send = (sessionId, method, params = {}) => new Promise((resolve, reject) => {
    const id = next++;
    answers.set(id, {resolve, reject});
    session.send('Target.sendMessageToTarget', {sessionId, message: JSON.stringify({id, method, params})});
  });
  session.on('Target.receivedMessageFromTarget', ({message}) => {
    const m = JSON.parse(message);
    const answer = answers.get(m.id);
    if (!answer) return;
    answers.delete(m.id);
    if (m.error) answer.reject(new Error(m.error.message));
    else answer.resolve(m.result);
  });
  const started = new Promise((resolve) => {
    session.on('Target.attachedToTarget', async ({sessionId, targetInfo}) => {
      if (targetInfo.type !== 'worker' || worker) return;
      worker = sessionId;
      await send(sessionId, 'Profiler.enable');
      await send(sessionId, 'Profiler.setSamplingInterval', {interval: 100});
      await send(sessionId, 'Profiler.start');
      await send(sessionId, 'Runtime.runIfWaitingForDebugger');
      resolve();
    });
  });
  await session.send('Target.setAutoAttach', {autoAttach: true, waitForDebuggerOnStart: true, flatten: false});
  return {stop: async () => {
    await started;
    return (await send(worker, 'Profiler.stop')).profile;
  }};
}

async function main() {
  const o = parse(process.argv.slice(2));
  if (!fs.existsSync(path.join(SITE, 'index.html'))) fail('there is no web build; scripts/web-run builds it');
  let script;
  try {
    script = fs.readFileSync(o.script, 'utf8');
  } catch (e) {
    fail(`cannot read the script ${o.script}`);
  }
  const args = ['--script', o.script];
  const mirror = [];
  const folders = [];
  if (o.captureDir) {
    args.push('--capture-dir', o.captureDir);
    mirror.push(o.captureDir);
    folders.push(o.captureDir);
  }
  if (o.trace) {
    args.push('--trace', o.trace);
    mirror.push(o.trace);
    folders.push(path.dirname(o.trace));
    fs.mkdirSync(path.dirname(o.trace), {recursive: true});
    fs.writeFileSync(o.trace, '');
  }
  args.push(...o.appArgs);
  // The worker's data folder (web/page/app.js gives the app --data-dir /crayonbox).
  const binaryFiles = {};
  if (o.dataDir) {
    fs.mkdirSync(o.dataDir, {recursive: true});
    for (const relative of fs.readdirSync(o.dataDir, {recursive: true})) {
      const file = path.join(o.dataDir, relative);
      if (fs.statSync(file).isFile()) binaryFiles[`/crayonbox/${relative}`] = fs.readFileSync(file).toString('base64');
    }
  }

  const port = await portFor(o.profile);
  const server = o.offline ? null : await serve(port);
  const profile = o.profile || fs.mkdtempSync(path.join(os.tmpdir(), 'crayonbox-web-'));
  const browser = await launch(path.join(profile, 'chromium'),
                               {width: Math.ceil(o.screen[0] / 2), height: Math.ceil(o.screen[1] / 2)});
  let status = 4;
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const steps = (times) => fs.writeFileSync(o.stepTimes, times.map((t) => typeof t === 'number' ? t.toFixed(3) : t).join('\n') + '\n');
    const ended = new Promise((resolve) => page.exposeFunction('crayonboxHost', host(resolve, steps)));
    await page.addInitScript((run) => { window.crayonboxRun = run; },
                             {screen: o.screen, args, files: {[o.script]: script}, binaryFiles, folders, mirror,
                              stepTimes: !!o.stepTimes, dataOut: o.dataDir || null});
    const profiler = o.cpuProfile ? await profileWorker(page) : null;
    page.on('pageerror', (e) => process.stderr.write(`web-run: the page failed: ${e.message}\n`));
    await page.goto(`http://127.0.0.1:${port}/`);
    const late = new Promise((resolve) => setTimeout(() => resolve(null), o.timeout * 1000));
    const result = await Promise.race([ended, late]);
    if (result === null) process.stderr.write(`web-run: the run did not end within ${o.timeout} s\n`);
    else status = result;
    if (profiler) fs.writeFileSync(o.cpuProfile, JSON.stringify(await profiler.stop()));
  } catch (e) {
    process.stderr.write(`web-run: ${e.message}\n`);
  } finally {
    await browser.close();
    if (server) server.kill();
    if (!o.profile) fs.rmSync(profile, {recursive: true, force: true});
  }
  process.exit(status);
}

main();
