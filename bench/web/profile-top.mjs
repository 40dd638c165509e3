// The functions that took the most of a DevTools CPU profile (scripts/web-run --cpu-profile),
// by their own time, and optionally only in the samples under a function of a given name.
//   node bench/web/profile-top.mjs FILE.cpuprofile [--under NAME] [--top N]
import fs from 'node:fs';

const args = process.argv.slice(2);
const file = args[0];
const under = args.includes('--under') ? args[args.indexOf('--under') + 1] : null;
const top = args.includes('--top') ? Number(args[args.indexOf('--top') + 1]) : 30;
const profile = JSON.parse(fs.readFileSync(file, 'utf8'));

const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
const parent = new Map();
for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'anonymous'})`;
function inside(id) {
  for (let at = id; at !== undefined; at = parent.get(at)) if (name(nodes.get(at)) === under) return true;
  return false;
}

// Each sample counts its interval, the time to the next sample.
const self = new Map();
let total = 0;
for (let i = 0; i < profile.samples.length; i++) {
  const id = profile.samples[i];
  const ms = (profile.timeDeltas[i + 1] || 0) / 1000;
  const n = nodes.get(id);
  if (name(n) === '(idle)' || name(n) === '(program)') continue;
  if (under && !inside(id)) continue;
  self.set(name(n), (self.get(name(n)) || 0) + ms);
  total += ms;
}
console.log(`${total.toFixed(1)} ms of samples${under ? ` under ${under}` : ''}`);
for (const [fn, ms] of [...self].sort((a, b) => b[1] - a[1]).slice(0, top))
  console.log(`${ms.toFixed(1).padStart(9)} ms ${(100 * ms / total).toFixed(1).padStart(5)} %  ${fn}`);
