// scripts/web-run: a script of the headless runner's language, run by the browser build in
// Debian's Chromium (headless), writing its captures and trace lines where the desktop's
// headless runner would. The page is served by serve.py on 127.0.0.1; the run inside the page
// sees this machine's paths for its script, captures and trace, and every file it writes there
// is copied out as it is written, so the trace and the captures are the desktop's, line for line.
//
// node web-run.mjs --screen WxH --script FILE --capture-dir DIR --trace FILE [--profile DIR]
//                  [--offline] [--timeout S] [--step-times FILE]
//                  [app options: --seed N --clock T --scene NAME ...]
//
// --profile DIR keeps the browser's storage (the pictures, the preferences, the service worker's
// cache) between runs; the site is then always served on the same port, since the storage
// belongs to the address. --offline serves nothing: the page must come from the service worker.
// --step-times FILE writes how long each frame took in the worker, in milliseconds, one a line.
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
    else if (APP_OPTIONS_WITH_VALUE.has(a)) o.appArgs.push(a, value());
    else if (APP_FLAGS.has(a)) o.appArgs.push(a);
    else fail(`unknown option ${a}`);
  }
  if (!o.script) fail('--script FILE is needed');
  return o;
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

  const port = await portFor(o.profile);
  const server = o.offline ? null : await serve(port);
  const profile = o.profile || fs.mkdtempSync(path.join(os.tmpdir(), 'crayonbox-web-'));
  const browser = await launch(path.join(profile, 'chromium'),
                               {width: Math.ceil(o.screen[0] / 2), height: Math.ceil(o.screen[1] / 2)});
  let status = 4;
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const steps = (times) => fs.writeFileSync(o.stepTimes, times.map((t) => t.toFixed(3)).join('\n') + '\n');
    const ended = new Promise((resolve) => page.exposeFunction('crayonboxHost', host(resolve, steps)));
    await page.addInitScript((run) => { window.crayonboxRun = run; },
                             {screen: o.screen, args, files: {[o.script]: script}, folders, mirror,
                              stepTimes: !!o.stepTimes});
    page.on('pageerror', (e) => process.stderr.write(`web-run: the page failed: ${e.message}\n`));
    await page.goto(`http://127.0.0.1:${port}/`);
    const late = new Promise((resolve) => setTimeout(() => resolve(null), o.timeout * 1000));
    const result = await Promise.race([ended, late]);
    if (result === null) process.stderr.write(`web-run: the run did not end within ${o.timeout} s\n`);
    else status = result;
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
