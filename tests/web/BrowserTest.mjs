// The browser build in real headless Chromium, through the page address (the automation
// script and the game's options ride in it): the home screen, a picture opened and painted,
// then new page loads in the same browser profile, which must find the progress kept.
//   node tests/web/BrowserTest.mjs WEB_BUILD_FOLDER SCREENSHOT_FOLDER
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';

import { serve } from '../../web/serve.mjs';
import { Chromium } from './Chromium.mjs';
import { kEnterTutorial, node, play as playPage, skippingTutorial } from './GamePage.mjs';

const [buildDir, shotDir] = process.argv.slice(2);
const kChromium = process.env.PIXELCOLOR_CHROMIUM || '/usr/bin/chromium-headless-shell';
const kPicture = 'Food/food_001';
const kRecord = 'food_001';
const kStart = { seed: '1', clock: '1700000000', 'data-dir': 'browser-test' };
// One pinch step in, so taps paint instead of starting the tap zoom; the palette keeps colour 1.
const kOpenAndZoom = ['tapnode color_scorll/page_1/c1', 'pinch 540 1200 200 200 0.05', 'wait 0.2'];
// Time after the last dump for a screenshot of a still screen, before the program ends.
const kHold = 'wait 1.5';

let server, url, browser, profile;

test.before(async () => {
  ({ server, url } = await serve(buildDir));
  profile = mkdtempSync(join(tmpdir(), 'pixelcolor-chromium-'));
  browser = await Chromium.launch(kChromium, profile, 540, 960);
  mkdirSync(shotDir, { recursive: true });
});

test.after(async () => {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

const play = (options, lines, onDump) => playPage(browser, url, { ...kStart, ...options }, lines, onDump);

async function shoot(name) {
  writeFileSync(join(shotDir, name), await browser.screenshot());
}

function remaining(dump) {
  return Number(node(dump, 'down/color_count/Text').text);
}

function cellCentres(dump) {
  const cells = new Map();
  for (const n of dump.nodes) {
    const m = /\/Canvas\/(\d+)_(\d+)$/.exec(n.path);
    if (m) cells.set(`${m[1]}_${m[2]}`, { x: n.rect[0] + n.rect[2] / 2, y: n.rect[1] + n.rect[3] / 2, row: Number(m[2]) });
  }
  return cells;
}

test('the picture maker films with the browser camera', async () => {
  const options = { 'data-dir': 'browser-maker' };
  const teach = await play(options, [...kEnterTutorial, 'dump /tmp/teach.json']);
  assert.equal(teach.exitCode, 0, teach.console.join('\n'));
  assert.ok(teach.dumps['/tmp/teach.json'].json.nodes.some((n) => n.text === '电脑上：鼠标滚轮向前滚一格'),
    'without a touch screen, the tutorial tells how the mouse wheel zooms');
  const toMaker = [
    ...skippingTutorial(teach.dumps['/tmp/teach.json'].json),
    'tapnode LoginAward/bg/btn_get_award', 'wait 0.3', 'tapnode btn_close_reward', 'wait 0.5',
    'tapnode bottom/btn_cz', 'wait 0.5',
  ];
  const run = await play(options, [
    ...toMaker, 'tapnode camera', 'wait 2', 'dump /tmp/live.json', kHold, 'tapnode btn_save', 'wait 0.5',
    'dump /tmp/saved.json',
  ], (file) => (file === '/tmp/live.json' ? shoot('maker-live.png') : Promise.resolve()));
  assert.equal(run.exitCode, 0, run.console.join('\n'));
  assert.ok(!run.console.some((line) => line.includes('did not open')), run.console.join('\n'));
  const saved = run.dumps['/tmp/saved.json'].json;
  assert.ok(saved.nodes.some((n) => /Scroller\/Content\/Photo_[\d-]+\/card$/.test(n.path)),
    'the camera picture is in the list of creations');

  const prefs = await play({ ...options, 'print-prefs': '' });
  const stored = JSON.parse(prefs.console.find((line) => line.startsWith('{')));
  assert.match(stored.produce, /^\/data\/browser-maker\/Photo_[\d-]+\.png;$/);
});

test('the game in Chromium keeps its progress across page loads', async (t) => {
  await t.test('the page opens on the start-up screen, then the home screen', async () => {
    const run = await play({}, ['wait 2.5', 'dump /tmp/home.json', kHold], () => shoot('home.png'));
    assert.equal(run.exitCode, 0, run.console.join('\n'));
    const home = run.dumps['/tmp/home.json'];
    assert.equal(home.json.scene, 1);
    // a new player is invited to the tutorial first
    assert.ok(node(home.json, 'MainSceneManager/TeachPanel/Button'));
    assert.equal(await browser.evaluate('document.title'), '像素涂色');
    // The canvas is the game's portrait screen, as large as the window lets it be.
    const [w, h] = await browser.evaluate('[document.getElementById("canvas").clientWidth, document.getElementById("canvas").clientHeight]');
    assert.ok(Math.abs(w / h - 9 / 16) < 0.01 && (Math.abs(w - 540) <= 1 || Math.abs(h - 960) <= 1), `${w}x${h}`);
    console.log(`first frame ${run.firstFrameMs} ms after the page began loading`);
  });

  let before, painted;
  await t.test('a picture opened from the address is painted by taps', async () => {
    const opened = await play({ open: kPicture }, [...kOpenAndZoom, 'dump /tmp/board.json']);
    assert.equal(opened.exitCode, 0, opened.console.join('\n'));
    const board = opened.dumps['/tmp/board.json'].json;
    assert.equal(board.scene, 2);
    before = remaining(board);
    // Every cell of three rows in reach of a finger: those of colour 1 take the paint.
    const taps = [...cellCentres(board).values()]
      .filter((c) => c.row >= 10 && c.row <= 12 && c.y > 600 && c.y < 1500)
      .map((c) => `tap ${c.x} ${c.y}`);
    assert.ok(taps.length > 0);
    const run = await play({ open: kPicture }, [...kOpenAndZoom, ...taps, 'wait 0.5', 'dump /tmp/painted.json', kHold],
      () => shoot('board.png'));
    assert.equal(run.exitCode, 0, run.console.join('\n'));
    painted = before - remaining(run.dumps['/tmp/painted.json'].json);
    assert.ok(painted > 0, `no cell of colour 1 was painted (${before} left)`);
  });

  await t.test('a new page load finds the painted cells in the store and on the board', async () => {
    const prefs = await play({ 'print-prefs': '' });
    assert.equal(prefs.exitCode, 0, prefs.console.join('\n'));
    const json = prefs.console.find((line) => line.startsWith('{'));
    assert.ok(json, prefs.console.join('\n'));
    const stored = JSON.parse(json);
    const record = stored[kRecord];
    assert.equal(typeof record, 'string');
    assert.equal(record.split(':').filter(Boolean).length, painted, record);

    const run = await play({ open: kPicture }, [...kOpenAndZoom, 'dump /tmp/again.json', kHold], () => shoot('board-reloaded.png'));
    assert.equal(run.exitCode, 0, run.console.join('\n'));
    assert.equal(remaining(run.dumps['/tmp/again.json'].json), before - painted);
  });
});

test('a script in the address plays on a folder of its own, never on the player\'s progress', async () => {
  // "..": a name that would lead out of the stored folder is ignored
  const run = await play({ 'data-dir': '..' }, ['wait 2.5']);
  assert.equal(run.exitCode, 0, run.console.join('\n'));
  assert.ok(run.console.some((line) => line.includes('data-dir ignored')), run.console.join('\n'));
  const own = await play({ 'data-dir': 'script', 'print-prefs': '' });
  assert.equal(own.exitCode, 0, own.console.join('\n'));
  assert.ok(own.console.some((line) => line.startsWith('{') && line.includes('20200309A')), own.console.join('\n'));
  const player = await play({ 'data-dir': null, 'print-prefs': '' });
  assert.equal(player.exitCode, 2, 'the player\'s own folder holds no store: ' + player.console.join('\n'));
});

test('real fingers and a real mouse play the page: a pinch zooms the board in, clicks paint', async () => {
  const [width, height] = await browser.evaluate('[innerWidth, innerHeight]');
  // The game's portrait screen, letterboxed in the window: from its coordinates to the page's.
  const scale = Math.min(width / 1080, height / 1920);
  const page = (x, y) => ({ x: (width - 1080 * scale) / 2 + x * scale, y: (height - 1920 * scale) / 2 + y * scale });
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
  const cellSize = (dump) => dump.nodes.find((n) => /\/Canvas\/\d+_\d+$/.test(n.path)).rect[2];

  async function pinchOut() {
    const fingers = (gap) => [{ id: 1, ...page(540 - gap / 2, 1000) }, { id: 2, ...page(540 + gap / 2, 1000) }];
    await browser.touch('touchStart', fingers(100));
    for (let gap = 120; gap <= 200; gap += 20) {
      await sleep(30);
      await browser.touch('touchMove', fingers(gap));
    }
    await browser.touch('touchEnd', []);
  }

  // Clicks up to five cells of colour 1 in plain view.
  async function clickColourOne(dump) {
    const ones = dump.nodes
      .filter((n) => /\/Canvas\/\d+_\d+\/index_text$/.test(n.path) && n.text === '1')
      .map((n) => ({ x: n.rect[0] + n.rect[2] / 2, y: n.rect[1] + n.rect[3] / 2 }))
      .filter((c) => c.x > 40 && c.x < 1040 && c.y > 300 && c.y < 1400);
    assert.ok(ones.length > 0, 'no cell of colour 1 in view');
    for (const cell of ones.slice(0, 5)) {
      const at = page(cell.x, cell.y);
      await browser.click(at.x, at.y);
    }
  }

  const run = await play({ 'data-dir': 'browser-input', open: kPicture },
    ['tapnode color_scorll/page_1/c1', 'wait 0.5', 'dump /tmp/before.json', 'wait 2', 'dump /tmp/pinched.json',
     'wait 2', 'dump /tmp/clicked.json'],
    async (file, dump) => {
      if (file === '/tmp/before.json') await pinchOut();
      else if (file === '/tmp/pinched.json') await clickColourOne(dump);
    });
  assert.equal(run.exitCode, 0, run.console.join('\n'));
  const [before, pinched, clicked] = ['before', 'pinched', 'clicked'].map((name) => run.dumps[`/tmp/${name}.json`].json);
  assert.ok(cellSize(pinched) > cellSize(before) * 1.5, `cells of ${cellSize(before)} grew to ${cellSize(pinched)}`);
  assert.ok(remaining(clicked) < remaining(pinched), `no click painted a cell (${remaining(pinched)} left)`);
});

test('a second tab on the same progress does not start, so it cannot overwrite the first one\'s', async () => {
  const options = { 'data-dir': 'browser-tabs' };
  const first = play(options, ['wait 4', 'dump /tmp/first.json']);
  await new Promise((done) => setTimeout(done, 1500));
  const tab = await browser.openTab();
  const lines = [];
  const stop = tab.onConsole((line) => lines.push(line));
  try {
    await tab.navigate(url + '?' + new URLSearchParams({ ...kStart, ...options, script: 'wait 0.5' }));
    for (let waited = 0; !lines.some((line) => line.startsWith('pixelcolor: exit')) && waited < 20000; waited += 100)
      await new Promise((done) => setTimeout(done, 100));
    assert.ok(lines.includes('pixelcolor: exit 1'), lines.join('\n'));
    assert.ok(!lines.some((line) => line.startsWith('pixelcolor: first frame')), 'the second tab never starts the game');
    assert.equal(await tab.evaluate('document.getElementById("status").textContent'), '游戏已在另一个标签页中打开');
  } finally {
    stop();
    await browser.closeTab(tab);
  }
  assert.equal((await first).exitCode, 0);
  // With the first page gone, the folder is free again.
  assert.equal((await play(options, ['wait 0.2'])).exitCode, 0);
});

test('a second asset pack that cannot be downloaded is told on the loading screen, with a button that reloads', async () => {
  const tab = await browser.openTab();
  const lines = [];
  const stop = tab.onConsole((line) => lines.push(line));
  const text = (id) => tab.evaluate(`document.getElementById(${JSON.stringify(id)}).textContent`);
  const waitFor = async (what, check) => {
    for (let waited = 0; !(await check()) && waited < 20000; waited += 100)
      await new Promise((done) => setTimeout(done, 100));
    assert.ok(await check(), what + '\n' + lines.join('\n'));
  };
  try {
    // (past the service worker that an earlier page of this profile installed)
    await tab.send('Network.enable', {}, tab.session);
    await tab.send('Network.setBypassServiceWorker', { bypass: true }, tab.session);
    await tab.send('Network.setBlockedURLs', { urls: ['*/rest.*.data*'] }, tab.session);
    await tab.navigate(url + '?' + new URLSearchParams({ ...kStart, 'data-dir': 'browser-offline-pack' }));
    await waitFor('the failure is told', async () => (await text('status')) === '加载失败，请检查网络后重试');
    assert.ok(lines.some((line) => line.startsWith('pixelcolor: cannot load the rest of the assets (rest.data')));
    assert.equal(await tab.evaluate('getComputedStyle(document.getElementById("loading")).opacity'), '1');
    assert.equal(await text('retry'), '重新加载');
    writeFileSync(join(shotDir, 'pack-failed.png'), await tab.screenshot());

    // The network is back: the button reloads and the game goes on past the start-up screen.
    await tab.send('Network.setBlockedURLs', { urls: [] }, tab.session);
    lines.length = 0;
    await tab.evaluate('document.getElementById("retry").click()');
    await waitFor('the reloaded page plays', async () => lines.some((line) => line.startsWith('pixelcolor: first frame')));
    await waitFor('the pack arrives', async () => tab.evaluate('Module.gameHeld && !Module.gameHeld()'));
    assert.ok(!lines.some((line) => line.includes('cannot load the rest')), lines.join('\n'));
  } finally {
    stop();
    await browser.closeTab(tab);
  }
});
