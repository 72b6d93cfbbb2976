// The page as phone and tablet players meet it, in headless Chromium emulating a phone
// (390 x 844 CSS pixels, 3 device pixels each, touch) and a landscape tablet (1024 x 768,
// touch), driven by real touch events: taps at the edges of the screen, the browser's back,
// share, the album, vibration, the installed app, offline play and the bytes and time to the
// first frame on slow networks (printed). Screenshots go to SCREENSHOT_FOLDER.
//   node tests/web/PhoneTest.mjs PAGE_FOLDER SCREENSHOT_FOLDER
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';

import { serve } from '../../web/serve.mjs';
import { Chromium } from './Chromium.mjs';
import { centre, kEnterTutorial, node, pageSpot, play as playPage, skippingTutorial } from './GamePage.mjs';

const [pageDir, shotDir] = process.argv.slice(2);
const kChromium = process.env.PIXELCOLOR_CHROMIUM || '/usr/bin/chromium-headless-shell';
const kDevices = {
  phone: { width: 390, height: 844, scale: 3, mobile: true, touch: true },
  tablet: { width: 1024, height: 768, scale: 1, mobile: true, touch: true },
};
const kStart = { seed: '1', clock: '1700000000' };
const kPicture = 'Food/food_001';
// Stand-ins for a phone's motor and share sheet, which headless Chromium has not: they
// remember what the page asked of them.
const kMotor = `
  window.vibrations = [];
  navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };`;
const kShareSheet = `
  window.shared = [];
  navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
  navigator.share = async (data) => { window.shared.push(...data.files.map((f) => [f.name, f.type, f.size])); };`;

let server, url, port, browser, profile, downloads;
const figures = [];

async function startServer() {
  ({ server } = await serve(pageDir, port ?? 0));
  port = server.address().port;
  url = `http://127.0.0.1:${port}/`;
}

function stopServer() {
  server.closeAllConnections();
  server.close();
}

test.before(async () => {
  await startServer();
  profile = mkdtempSync(join(tmpdir(), 'pixelcolor-phone-'));
  downloads = join(profile, 'downloads');
  browser = await Chromium.launch(kChromium, profile, 390, 844);
  await browser.addScript(kMotor);
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  mkdirSync(shotDir, { recursive: true });
});

test.after(async () => {
  await browser?.close();
  if (server) stopServer();
  if (profile) rmSync(profile, { recursive: true, force: true });
  console.log('figures:\n' + figures.map((f) => '  ' + f).join('\n'));
});

const play = (options, lines, onDump, beforeStart) => playPage(browser, url, { ...kStart, ...options }, lines, onDump, beforeStart);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function shoot(name) {
  writeFileSync(join(shotDir, name), await browser.screenshot());
}

// A real finger on the centre of a node of the last dump.
async function tapNode(device, dump, suffix) {
  const n = node(dump, suffix);
  assert.ok(n, `no ${suffix} on screen`);
  const at = pageSpot(device.width, device.height, centre(n).x, centre(n).y);
  await browser.tap(at.x, at.y);
}

function waitForDownload() {
  return new Promise((done) => {
    const stop = browser.on('Browser.downloadProgress', (p) => {
      if (p.state === 'completed') {
        stop();
        done(p);
      }
    });
  });
}

const steps = (count, seconds = 1.2) => Array.from({ length: count }, (_, i) => [`wait ${seconds}`, `dump /tmp/${i}.json`]).flat();

for (const [name, device] of Object.entries(kDevices)) {
  test(`${name}: fingers hit the controls at every edge of the board; a wrong cell vibrates; share downloads`, async () => {
    await browser.emulate(device);
    const download = waitForDownload();
    const spots = [];
    let wrong = null;
    // One tap per dump, each checked in the next dump.
    const plan = [
      ['down/color_scorll/page_1/c6', 'bottom left'],  // a palette colour
      ['down/color_scorll/page_1/c5', 'right'],
      ['btn_share', 'top right'],
      ['btn_return', 'top left'],
    ];
    const run = await play({ 'data-dir': `${name}-edges`, open: kPicture },
      ['tapnode color_scorll/page_1/c1', 'pinch 540 1200 200 200 0.05', ...steps(plan.length + 2)],
      async (file, dump) => {
        const i = Number(/(\d+)\.json$/.exec(file)[1]);
        if (i === 0) {
          // a cell that is not colour 1, where a finger can reach it
          wrong = dump.nodes.find((n) => /\/Canvas\/\d+_\d+\/index_text$/.test(n.path) && n.text !== '1' &&
            centre(n).y > 700 && centre(n).y < 1400 && centre(n).x > 100 && centre(n).x < 980);
          assert.ok(wrong, 'no cell of another colour in view');
          const at = pageSpot(device.width, device.height, centre(wrong).x, centre(wrong).y);
          await browser.tap(at.x, at.y);
          return;
        }
        if (i - 1 < plan.length) {
          spots.push(i);
          await tapNode(device, dump, plan[i - 1][0]);
        }
      });
    assert.equal(run.exitCode, 0, run.console.join('\n'));
    const dump = (i) => run.dumps[`/tmp/${i}.json`].json;
    assert.deepEqual(await browser.evaluate('window.vibrations'), [30], 'a wrong cell vibrates once, for 30 ms');
    assert.ok(node(dump(2), 'page_1/c6/selected'), 'bottom left: the palette colour is selected');
    assert.ok(node(dump(3), 'page_1/c5/selected'), 'right: the palette colour is selected');
    assert.ok(run.console.some((line) => line.includes('toast: 已下载：share.jpg')), 'top right: the share is offered as a download');
    const done = await download;
    assert.ok(done.receivedBytes > 1000, 'the share image arrives');
    assert.equal(dump(5).scene, 1, 'top left: the return button leaves the board');
  });
}

test('phone: the share sheet takes the file where the browser shares files, with a toast', async () => {
  const device = kDevices.phone;
  await browser.emulate(device);
  const { identifier } = await browser.addScript(kShareSheet);
  const run = await play({ 'data-dir': 'phone-share', open: kPicture },
    ['wait 1', 'dump /tmp/0.json', 'wait 1.5', 'dump /tmp/1.json', 'wait 2'],
    async (file, dump) => {
      if (file === '/tmp/0.json') await tapNode(device, dump, 'btn_share');
      else await shoot('share-toast.png');
    });
  await browser.send('Page.removeScriptToEvaluateOnNewDocument', { identifier }, browser.session);
  assert.equal(run.exitCode, 0, run.console.join('\n'));
  const shared = await browser.evaluate('window.shared');
  assert.equal(shared.length, 1);
  assert.deepEqual(shared[0].slice(0, 2), ['share.jpg', 'image/jpeg']);
  assert.ok(run.console.some((line) => line.includes('toast: 已分享')), run.console.join('\n'));
});

// A phone's album photo: a JPEG stored as the sensor saw it (sideways, 72 x 96) with the
// EXIF orientation 6 (turn a quarter clockwise to see it), which the album honours. Seen
// upright it is 96 x 72, white with a red top-left corner: stored, that corner is bottom left.
async function sidewaysPhoto() {
  const base64 = await browser.evaluate(`(async () => {
    const canvas = new OffscreenCanvas(72, 96);
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, 72, 96);
    g.fillStyle = '#f00';
    g.fillRect(0, 72, 24, 24);
    const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.95 })).arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  })()`);
  const jpeg = Buffer.from(base64, 'base64');
  // APP1: "Exif\0\0", a big-endian TIFF header, one directory with one entry: orientation 6.
  const tiff = Buffer.from([0x4d, 0x4d, 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0]);
  const payload = Buffer.concat([Buffer.from('Exif\0\0', 'binary'), tiff]);
  const segment = Buffer.concat([Buffer.from([0xff, 0xe1, (payload.length + 2) >> 8, (payload.length + 2) & 0xff]), payload]);
  return Buffer.concat([jpeg.subarray(0, 2), segment, jpeg.subarray(2)]);
}

// In the page: the first creation stored under `folder` (emscripten's IndexedDB copy of the
// data folder), decoded, with the colours of three of its corners.
async function storedCorners(folder) {
  const db = await new Promise((done, fail) => {
    const request = indexedDB.open('/data');
    request.onsuccess = () => done(request.result);
    request.onerror = () => fail(request.error);
  });
  const asked = (request) => new Promise((done, fail) => {
    request.onsuccess = () => done(request.result);
    request.onerror = () => fail(request.error);
  });
  try {
    const files = db.transaction('FILE_DATA').objectStore('FILE_DATA');
    const path = (await asked(files.getAllKeys())).find((key) => key.startsWith(folder) && /\/Photo_[^/]*\.png$/.test(key));
    if (!path) return null;
    const entry = await asked(db.transaction('FILE_DATA').objectStore('FILE_DATA').get(path));
    const picture = await createImageBitmap(new Blob([entry.contents], { type: 'image/png' }));
    const g = new OffscreenCanvas(picture.width, picture.height).getContext('2d');
    g.drawImage(picture, 0, 0);
    const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
    return { path, topLeft: at(0, 0), topRight: at(picture.width - 1, 0), bottomLeft: at(0, picture.height - 1) };
  } finally {
    db.close();
  }
}

test('phone: a photo from the album becomes a creation; a file that is no picture is refused', async () => {
  const device = kDevices.phone;
  await browser.emulate(device);
  const options = { 'data-dir': 'phone-album' };
  const teach = await play(options, [...kEnterTutorial, 'dump /tmp/teach.json'],
    (_, dump) => shoot('tutorial.png'));
  assert.equal(teach.exitCode, 0, teach.console.join('\n'));
  const tutorial = teach.dumps['/tmp/teach.json'].json;
  assert.ok(!tutorial.nodes.some((n) => (n.text || '').includes('电脑上')), 'a touch screen is not told about the mouse wheel');
  assert.ok(tutorial.nodes.some((n) => n.text === '两根手指在画面上张开'));

  const hostile = join(profile, 'not-a-photo.png');
  writeFileSync(hostile, 'this is text, not a picture\n');
  const photo = join(profile, 'stored-sideways.jpg');
  writeFileSync(photo, await sidewaysPhoto());
  const photos = [hostile, photo];
  await browser.send('Page.setInterceptFileChooserDialog', { enabled: true }, browser.session);
  const stopChooser = browser.on('Page.fileChooserOpened', (chooser) => {
    browser.send('DOM.setFileInputFiles', { files: [photos.shift()], backendNodeId: chooser.backendNodeId }, browser.session);
  });
  const toMaker = [
    ...skippingTutorial(tutorial), 'tapnode LoginAward/bg/btn_get_award', 'wait 0.3', 'tapnode btn_close_reward',
    'wait 0.5', 'tapnode bottom/btn_cz', 'wait 0.5',
  ];
  try {
    // The file that is no picture, the panel it leaves closed again, the photo, saved.
    const run = await play(options, [...toMaker, ...steps(5, 1.5), 'wait 1.5'], async (file, dump) => {
      const i = Number(/(\d+)\.json$/.exec(file)[1]);
      if (i === 0 || i === 2) await tapNode(device, dump, 'btn_album');
      else if (i === 1 && node(dump, 'camPanel/btn_back')) await tapNode(device, dump, 'camPanel/btn_back');
      else if (i === 3) await tapNode(device, dump, 'camPanel/btn_save');
      else if (i === 4) await shoot('album-creation.png');
    });
    assert.equal(run.exitCode, 0, run.console.join('\n'));
    // refused as a dropped file is on the desktop: nothing is read from it
    assert.ok(run.console.some((line) => /cannot load image \/tmp\/album\/photo-1\.png|not a PNG or JPEG photo/.test(line)),
      run.console.join('\n'));
    assert.ok(run.console.some((line) => line.includes('photo dropped: /tmp/album/photo-2.jpg')));
    const saved = run.dumps['/tmp/4.json'].json;
    const creations = saved.nodes.filter((n) => /Scroller\/Content\/Photo_[\d-]+\/card$/.test(n.path));
    assert.equal(creations.length, 1, 'the photo, and only the photo, is a creation');
    // The creation is the photo as the album shows it: the red corner top left.
    const made = await browser.evaluate(`(${storedCorners})(${JSON.stringify('/data/' + options['data-dir'] + '/')})`);
    assert.ok(made, 'the creation is in the stored data folder');
    const red = ([r, g, b]) => r > 150 && g < 60 && b < 60;
    assert.ok(red(made.topLeft), `top left ${made.topLeft} of ${made.path}`);
    assert.ok(!red(made.topRight) && !red(made.bottomLeft), `top right ${made.topRight}, bottom left ${made.bottomLeft}`);
  } finally {
    stopChooser();
    await browser.send('Page.setInterceptFileChooserDialog', { enabled: false }, browser.session);
  }
});

// As if the page had been opened first (once its address is committed: until then the tab
// has no page to forget for).
async function forgetHistory(tab) {
  for (let tries = 0; ; ++tries) {
    try {
      return await tab.forgetHistory();
    } catch (error) {
      if (tries > 40) throw error;
      await sleep(25);
    }
  }
}

// The back key until the game asks to quit: the browser's back each time, and 确定 when the
// game asks first.
function backUntilQuit(state) {
  return async (file, dump) => {
    if (state.quit) return;
    const confirm = dump.nodes.find((n) => n.text === '确定');
    if (confirm && dump.nodes.some((n) => (n.text || '').includes('退出'))) {
      const at = pageSpot(kDevices.phone.width, kDevices.phone.height, centre(confirm).x, centre(confirm).y);
      await browser.tap(at.x, at.y);
    } else {
      await browser.back();
    }
  };
}

test('phone: the browser\'s back is the game\'s back key; the game\'s quit never ends the page', async (t) => {
  await browser.emulate(kDevices.phone);
  const lines = ['wait 1'];
  // (enough backs for the board, then each panel the home screen opens on, then its question)
  for (let i = 0; i < 9; ++i) lines.push('wait 1.2', `dump /tmp/${i}.json`);
  lines.push('wait 1', 'dump /tmp/after.json');

  await t.test('opened first, the page stays and the game plays on', async () => {
    const state = { quit: false };
    const stop = browser.onConsole((line) => { if (line.includes('quit: the page goes back')) state.quit = true; });
    const run = await play({ 'data-dir': 'phone-back', open: kPicture }, lines, backUntilQuit(state),
      forgetHistory);
    stop();
    const quitAt = run.console.findIndex((line) => line.includes('quit: the page goes back'));
    assert.ok(quitAt >= 0, 'the back key led to the game\'s quit: ' + run.console.join('\n'));
    assert.ok(run.console.some((line) => line === 'pixelcolor: the game asked to quit, the page goes back'));
    assert.ok(run.dumps['/tmp/after.json'], 'the game played on after it asked to quit');
    assert.equal(run.exitCode, 0, 'only the end of the script ended the program');
  });

  await t.test('come from another page, the browser goes back to it', async () => {
    await browser.navigate(url + 'icon-192.png');
    await sleep(300);
    const state = { quit: false };
    const left = new Promise((done) => {
      const stop = browser.onConsole((line) => {
        if (line.includes('quit: the page goes back')) {
          state.quit = true;
          stop();
          done();
        }
      });
    });
    const query = new URLSearchParams({ ...kStart, 'data-dir': 'phone-back-out', open: kPicture, script: lines.join('\n') });
    const exits = [];
    const stopExit = browser.onConsole((line) => { if (line.startsWith('pixelcolor: exit')) exits.push(line); });
    const onDump = backUntilQuit(state);
    const stopDumps = browser.onConsole((line) => {
      const m = /^dump (\S+) (.*)$/s.exec(line);
      if (m) onDump(m[1], JSON.parse(m[2]));
    });
    await browser.navigate(url + '?' + query);
    await Promise.race([left, sleep(30000)]);
    stopDumps();
    await sleep(1500);
    stopExit();
    assert.ok(state.quit, 'the game asked to quit');
    const { current } = await browser.history();
    assert.ok(current.endsWith('/icon-192.png'), `the browser went back to the page before: ${current}`);
    assert.deepEqual(exits, [], 'the program did not end itself');
  });
});

test('phone: the page looks like the game: its backdrop in the bands, sharp canvas, lasting storage asked for', async () => {
  const device = kDevices.phone;
  await browser.emulate(device);
  const run = await play({ 'data-dir': 'phone-looks' }, ['wait 2.5', 'dump /tmp/home.json', 'wait 1.5'],
    () => shoot('home.png'));
  assert.equal(run.exitCode, 0, run.console.join('\n'));
  assert.ok(run.console.some((line) => line.startsWith('pixelcolor: lasting storage')), 'the page asked for lasting storage');
  const kLooks = `(() => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { bands: document.body.style.background, top: box.top, height: box.height, width: canvas.width,
             css: box.width, ratio: devicePixelRatio, rendering: getComputedStyle(canvas).imageRendering };
  })()`;
  const looks = await browser.evaluate(kLooks);
  assert.ok(looks.top > 50, `the phone is taller than the game's screen: a band above it (${looks.top})`);
  assert.equal(looks.ratio, 3);
  assert.ok(Math.abs(looks.width - looks.css * looks.ratio) <= 3, `the canvas has a pixel per device pixel (${looks.width} for ${looks.css} CSS pixels)`);
  assert.equal(looks.rendering, 'pixelated');

  let bands = null;
  const board = await play({ 'data-dir': 'phone-looks', open: kPicture },
    ['tapnode color_scorll/page_1/c1', 'pinch 540 1200 200 200 0.05', 'wait 1', 'dump /tmp/board.json', 'wait 1.5'],
    async () => {
      await sleep(500);
      await shoot('board.png');
      bands = (await browser.evaluate(kLooks)).bands;
    });
  assert.equal(board.exitCode, 0, board.console.join('\n'));
  // above: the board's backdrop, #F4F1EC; below: the white palette bar
  assert.match(bands, /rgb\(244, 241, 236\) 50%, rgb\(255, 255, 255\) 50%/);
});

test('phone and tablet: installable, and an offline reload plays', async () => {
  for (const [name, device] of Object.entries(kDevices)) {
    await browser.emulate(device);
    const first = await play({ 'data-dir': `${name}-offline` }, ['wait 0.5']);
    assert.equal(first.exitCode, 0, first.console.join('\n'));
    // (the worker has stored the page once it is active)
    assert.equal(await browser.evaluate('navigator.serviceWorker.ready.then((r) => Boolean(r.active))'), true);
    const { installabilityErrors } = await browser.send('Page.getInstallabilityErrors', {}, browser.session);
    figures.push(`${name}: installability errors: ${installabilityErrors.length ? JSON.stringify(installabilityErrors) : 'none'}`);
    assert.deepEqual(installabilityErrors, []);
    const manifest = await browser.send('Page.getAppManifest', {}, browser.session);
    assert.deepEqual(manifest.errors, []);
    // the page's folder holds the page, not the build
    for (const path of ['CMakeCache.txt', 'build.log', 'compile_commands.json', '.pixelcolor-page'])
      assert.equal(await browser.evaluate(`fetch('${url}${path}', { cache: 'no-store' }).then((r) => r.status)`), 404, path);
    stopServer();
    try {
      const offline = await play({ 'data-dir': `${name}-offline` }, ['wait 2.5', 'dump /tmp/home.json']);
      assert.equal(offline.exitCode, 0, offline.console.join('\n'));
      assert.equal(offline.dumps['/tmp/home.json'].json.scene, 1);
      figures.push(`${name}: offline reload with the server down: home screen after ${offline.firstFrameMs} ms to the first frame`);
    } finally {
      await startServer();
    }
  }
});

// A fresh browser profile (nothing cached, no offline copy) on a slow link: the bytes that
// came over the wire until the first frame, and when that frame was drawn.
async function firstVisit(link) {
  const fresh = mkdtempSync(join(tmpdir(), 'pixelcolor-fresh-'));
  const tab = await Chromium.launch(kChromium, fresh, 390, 844);
  try {
    await tab.emulate(kDevices.phone);
    await tab.emulateNetwork(link);
    let bytes = 0;
    let counting = true;
    tab.on('Network.loadingFinished', (p) => { if (counting) bytes += p.encodedDataLength; });
    tab.onConsole((line) => { if (line.startsWith('pixelcolor: first frame')) counting = false; });
    const run = await playPage(tab, url, { ...kStart, 'data-dir': 'fresh' }, ['wait 0.5'], undefined);
    assert.equal(run.exitCode, 0, run.console.join('\n'));
    return { bytes, firstFrameMs: run.firstFrameMs };
  } finally {
    await tab.close();
    rmSync(fresh, { recursive: true, force: true });
  }
}

test('a first visit on a slow network: bytes and time to the first frame', async () => {
  for (const [label, link] of [['10 Mbps / 40 ms', { latency: 40, throughput: 10e6 / 8 }],
    ['1.6 Mbps / 150 ms', { latency: 150, throughput: 1.6e6 / 8 }]]) {
    const { bytes, firstFrameMs } = await firstVisit(link);
    figures.push(`first visit at ${label}: ${(bytes / 1e6).toFixed(2)} MB transferred, first frame after ${firstFrameMs} ms`);
    assert.ok(bytes > 0);
  }
});

test('a new version of the page is taken on the next start, not in the middle of a game', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pixelcolor-versions-'));
  const fresh = mkdtempSync(join(tmpdir(), 'pixelcolor-fresh-'));
  cpSync(pageDir, folder, { recursive: true });
  const own = await serve(folder);
  const first = await Chromium.launch(kChromium, fresh, 390, 844);
  const version = (tab) => tab.evaluate('document.documentElement.dataset.version || "first"');
  const worker = (tab) => tab.evaluate(
    'navigator.serviceWorker.getRegistration().then((r) => !r ? "none" : r.waiting ? "waiting" : r.installing ? "installing" : "active")');
  try {
    assert.equal((await playPage(first, own.url, { ...kStart, 'data-dir': 'versions' }, ['wait 0.5'])).exitCode, 0);
    assert.equal(await first.evaluate('navigator.serviceWorker.ready.then(() => "ready")'), 'ready');
    // A new version comes out while the game is open.
    for (const copy of ['index.html.br', 'index.html.gz', 'sw.js.br', 'sw.js.gz']) rmSync(join(folder, copy), { force: true });
    writeFileSync(join(folder, 'index.html'), readFileSync(join(folder, 'index.html'), 'utf8').replace('<html lang="zh-CN">', '<html lang="zh-CN" data-version="second">'));
    writeFileSync(join(folder, 'sw.js'), readFileSync(join(folder, 'sw.js'), 'utf8').replace(/const kVersion = "([0-9a-f]+)";/, 'const kVersion = "$1-second";'));
    assert.equal((await playPage(first, own.url, { ...kStart, 'data-dir': 'versions' }, ['wait 0.5'])).exitCode, 0);
    assert.equal(await version(first), 'first', 'a reload while the old version is open plays the old one');
    for (let waited = 0; (await worker(first)) !== 'waiting' && waited < 20000; waited += 200) await sleep(200);
    assert.equal(await worker(first), 'waiting', 'the new version is stored beside the old one');
    // The next start: the page was closed, and is opened again.
    const next = await first.openTab();
    await first.closeTab(first);
    await sleep(1500);  // (the browser lets the new version take over once no page of the old is open)
    assert.equal((await playPage(next, own.url, { ...kStart, 'data-dir': 'versions' }, ['wait 0.5'])).exitCode, 0);
    assert.equal(await version(next), 'second', 'the next start plays the new version');
    figures.push('a new version: stored while the old one played, taken on the next start');
  } finally {
    await first.close();
    own.server.closeAllConnections();
    own.server.close();
    rmSync(folder, { recursive: true, force: true });
    rmSync(fresh, { recursive: true, force: true });
  }
});
