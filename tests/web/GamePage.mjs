// Plays the game's page in a tab through its address (the automation script and the game's
// options ride in it) and collects what its console says: the dumps, the first frame, the
// exit code. Shared by the browser tests.

const kRunLimitMs = 120000;

// Loads the page with these options (and script lines) and waits for the program to end.
// Each dump arrives on the console; `onDump(file, json)` may act on the page meanwhile.
// `beforeStart(tab)` runs once the page's address is committed, before its first frame.
export async function play(tab, url, options, lines = null, onDump = async () => {}, beforeStart = async () => {}) {
  // (an option set to null is left out)
  const query = new URLSearchParams(Object.entries(options).filter(([, value]) => value !== null));
  if (lines) query.set('script', lines.join('\n'));
  const result = { console: [], dumps: {}, firstFrameMs: null, exitCode: null };
  const pending = [];
  let ended;
  const over = new Promise((done) => { ended = done; });
  const stop = tab.onConsole((line, time) => {
    result.console.push(line);
    let m;
    if ((m = /^pixelcolor: first frame (\d+) ms$/.exec(line))) result.firstFrameMs = Number(m[1]);
    else if ((m = /^dump (\S+) (.*)$/s.exec(line))) {
      result.dumps[m[1]] = { json: JSON.parse(m[2]), time };
      pending.push(onDump(m[1], result.dumps[m[1]].json));
    } else if ((m = /^pixelcolor: exit (\d+)$/.exec(line))) {
      result.exitCode = Number(m[1]);
      ended();
    }
  });
  const started = Date.now();
  await tab.navigate(url + '?' + query.toString());
  await beforeStart(tab);
  let timer;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(
      `no exit within ${kRunLimitMs} ms; console:\n${result.console.join('\n')}`)), kRunLimitMs);
  });
  try {
    await Promise.race([over, late]);
    await Promise.all(pending);
  } finally {
    clearTimeout(timer);
    stop();
  }
  result.ms = Date.now() - started;
  return result;
}

export function node(dump, suffix) {
  return dump.nodes.find((n) => n.path.endsWith(suffix));
}

// The tutorial with both zoom tips skipped, from the invitation back to the home screen, as
// tests/scenario/TutorialScript plays it: its cells are found in a dump of the tutorial.
export const kEnterTutorial = ['wait 2.5', 'tapnode TeachPanel/Button', 'wait 0.5'];
export function skippingTutorial(dump) {
  const keys = dump.nodes
    .map((n) => /^TeachManager\/UI2DManager\/(?:scale_canvas\/)?((?:bk|l|l_1|zy|yy|z)\/\d+_\d+)$/.exec(n.path))
    .filter(Boolean).map((m) => m[1]).sort();
  const group = (name) => keys.filter((key) => key.startsWith(name + '/'));
  const tapAll = (list, count) => list.slice(0, count).map((key) => `tapnode ${key}`);
  return [
    ...kEnterTutorial, 'tapnode teach_1/btn_next', 'wait 0.6', 'tapnode c3', ...tapAll(group('z'), 8),
    'wait 2.5', 'tapnode teach_5/btn_next', 'wait 0.6', 'tapnode c2', ...tapAll(group('l_1'), 15),
    'wait 0.2', 'tapnode btn_gun', `tapnode ${group('l')[0]}`, 'tapnode btn_auto',
    ...tapAll([...group('zy'), ...group('yy')], 18), 'wait 1.5', 'tapnode finished_panel/btn_gallery',
    'tapnode finished_panel/btn_return', 'wait 1',
  ];
}

// From the game's logical screen (pixels from the bottom-left of its 1080 x 1920 portrait
// screen) to the page's CSS pixels, with the screen letterboxed in a window of this size.
export function pageSpot(width, height, x, y) {
  const scale = Math.min(width / 1080, height / 1920);
  return { x: (width - 1080 * scale) / 2 + x * scale, y: (height - 1920 * scale) / 2 + (1920 - y) * scale };
}

export function centre(n) {
  return { x: n.rect[0] + n.rect[2] / 2, y: n.rect[1] + n.rect[3] / 2 };
}
