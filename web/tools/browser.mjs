// What scripts/web-run and the browser tests share: the site's static server on 127.0.0.1, Debian's
// Chromium through Playwright (a fresh or kept profile), and the page's messages to the host.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

export const HERE = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(HERE, '..', '..');
export const SITE = path.join(ROOT, 'build', 'web', 'site');
// Flags that keep Chromium from reaching out or doing more than a test needs.
const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                        '--disable-component-update', '--disable-sync'];

export function freePort() {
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
export async function portFor(profile) {
  if (!profile) return freePort();
  const file = path.join(profile, 'crayonbox-port');
  if (fs.existsSync(file)) return Number(fs.readFileSync(file, 'utf8'));
  const port = await freePort();
  fs.mkdirSync(profile, {recursive: true});
  fs.writeFileSync(file, String(port));
  return port;
}

export function serve(port) {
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

// What the page hands out: files the run wrote, its output, its frames' times, its end.
export function host(done, steps = () => {}) {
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
    } else if (message.type === 'steps') {
      steps(message.times);
    } else if (message.type === 'exit') {
      done(message.status);
    }
  };
}


// Chromium with a profile folder of its own (the browser's storage lives there), a window of
// `viewport` CSS pixels at one device pixel each.
export function launch(profile, viewport) {
  return chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport,
    deviceScaleFactor: 1,
    hasTouch: true,
  });
}
