// scripts/web-run: a script of the headless runner's language, run by the browser build in
// Debian's Chromium (headless), writing its captures and trace lines where the desktop's
// headless runner would. The page is served by serve.py on 127.0.0.1; the run inside the page
// sees this machine's paths for its script, captures and trace, and every file it writes there
// is copied out as it is written, so the trace and the captures are the desktop's, line for line.
//
// node web-run.mjs --screen WxH --script FILE --capture-dir DIR --trace FILE [--profile DIR]
//                  [--offline] [--timeout S] [app options: --seed N --clock T --scene NAME ...]
//
// --profile DIR keeps the browser's storage (the pictures, the preferences, the service worker's
// cache) between runs; the site is then always served on the same port, since the storage
// belongs to the address. --offline serves nothing: the page must come from the service worker.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '..', '..');
const SITE = path.join(ROOT, 'build', 'web', 'site');
// Flags that keep Chromium from reaching out or doing more than a test needs.
const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                        '--disable-component-update', '--disable-sync'];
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
    else if (APP_OPTIONS_WITH_VALUE.has(a)) o.appArgs.push(a, value());
    else if (APP_FLAGS.has(a)) o.appArgs.push(a);
    else fail(`unknown option ${a}`);
  }
  if (!o.script) fail('--script FILE is needed');
  return o;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// A profile keeps its port: the browser's storage belongs to the page's address.
async function portFor(profile) {
  if (!profile) return freePort();
  const file = path.join(profile, 'crayonbox-port');
  if (fs.existsSync(file)) return Number(fs.readFileSync(file, 'utf8'));
  const port = await freePort();
  fs.mkdirSync(profile, {recursive: true});
  fs.writeFileSync(file, String(port));
  return port;
}

function serve(port) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(HERE, 'serve.py'), '--root', SITE, '--port', String(port)],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}); is port ${port} taken?`)));
    server.stdout.on('data', (chunk) => {
      if (String(chunk).includes('serving')) resolve(server);
    });
  });
}

// What the page hands out: files the run wrote, its output, its end.
function host(done) {
  return (message) => {
    if (message.type === 'file') {
      const bytes = Buffer.from(message.data, 'base64');
      fs.mkdirSync(path.dirname(message.path), {recursive: true});
      if (message.offset === 0) {
        fs.writeFileSync(message.path, bytes);
      } else {
        const fd = fs.openSync(message.path, 'r+');
        fs.writeSync(fd, bytes, 0, bytes.length, message.offset);
        fs.closeSync(fd);
      }
    } else if (message.type === 'out') {
      process.stdout.write(message.text + '\n');
    } else if (message.type === 'err') {
      process.stderr.write(message.text + '\n');
    } else if (message.type === 'exit') {
      done(message.status);
    }
  };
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
  const browser = await chromium.launchPersistentContext(path.join(profile, 'chromium'), {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: {width: Math.ceil(o.screen[0] / 2), height: Math.ceil(o.screen[1] / 2)},
    deviceScaleFactor: 1,
  });
  let status = 4;
  try {
    const page = browser.pages()[0] || (await browser.newPage());
    const ended = new Promise((resolve) => page.exposeFunction('crayonboxHost', host(resolve)));
    await page.addInitScript((run) => { window.crayonboxRun = run; },
                             {screen: o.screen, args, files: {[o.script]: script}, folders, mirror});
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
