// CPU that headless Chromium spends on the browser page left on a still home screen: the
// page (renderer) and the graphics (GPU) process, in CPU seconds per second, medians of a few
// runs. A page that draws a still screen again and again shows it in both.
//   node bench/web_idle.mjs [WEB_BUILD_FOLDER] [RUNS] [SECONDS]   (default build/web, 3 runs of 5 s)
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../web/serve.mjs';
import { Chromium } from '../tests/web/Chromium.mjs';

const here = join(dirname(fileURLToPath(import.meta.url)), '..');
const [buildDir = join(here, 'build/web'), runs = '3', seconds = '5'] = process.argv.slice(2);
const kChromium = process.env.PIXELCOLOR_CHROMIUM || '/usr/bin/chromium-headless-shell';
const kSettle = 5000;  // the start-up screen's two seconds and the home screen's arrival
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticksPerSecond = 100;  // USER_HZ on Linux

// Every process below `root`, with the --type Chromium gave it (the browser itself has none).
function processTree(root) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* gone meanwhile */ }
  }
  const all = [];
  const visit = (pid) => {
    let type = 'browser';
    try {
      const m = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' '));
      if (m) type = m[1];
    } catch { return; }
    all.push({ pid, type });
    for (const child of children.get(pid) || []) visit(child);
  };
  visit(root);
  return all;
}

function ticks(pid) {
  try {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return Number(fields[11]) + Number(fields[12]);  // utime + stime
  } catch { return 0; }
}

function byType(processes) {
  const sums = {};
  for (const { pid, type } of processes) sums[type] = (sums[type] || 0) + ticks(pid);
  return sums;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const { server, url } = await serve(buildDir);
const results = {};
for (let run = 0; run < Number(runs); ++run) {
  const profile = mkdtempSync(join(tmpdir(), 'pixelcolor-idle-'));
  const browser = await Chromium.launch(kChromium, profile, 540, 960);
  let started;
  const firstFrame = new Promise((done) => { started = done; });
  browser.onConsole((line) => { if (line.startsWith('pixelcolor: first frame')) started(); });
  await browser.navigate(`${url}?seed=1&clock=1700000000&data-dir=idle`);
  await firstFrame;
  await sleep(kSettle);
  const processes = processTree(browser.process.pid);
  const before = byType(processes);
  await sleep(Number(seconds) * 1000);
  const after = byType(processes);
  for (const type of Object.keys(after)) {
    const spent = Math.max(0, after[type] - (before[type] || 0));  // a process may have ended meanwhile
    (results[type] ||= []).push(spent / ticksPerSecond / Number(seconds));
  }
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
server.closeAllConnections();
server.close();
const figures = Object.entries(results).map(([type, values]) => `${type} ${median(values).toFixed(2)}`);
console.log(`CPU seconds per second on a still home screen: ${figures.join(', ')} (medians of ${runs} runs of ${seconds} s)`);
