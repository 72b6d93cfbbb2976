// The page's font against the game's texts: every character that a text file of the
// assets or the code holds, and that the full font can draw, must be in the font the page
// ships (a cut-down copy of it, packed in the page's data file).
//   node tests/web/FontSubsetTest.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const [pageDir] = process.argv.slice(2);
const kRepository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kFontPath = '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc';

// The characters a TrueType font (or the first font of a collection) maps, from its cmap.
function characters(font) {
  let base = 0;
  if (font.toString('latin1', 0, 4) === 'ttcf') base = font.readUInt32BE(12);
  const tables = font.readUInt16BE(base + 4);
  let cmap = -1;
  for (let i = 0; i < tables; ++i) {
    const entry = base + 12 + 16 * i;
    if (font.toString('latin1', entry, entry + 4) === 'cmap') cmap = font.readUInt32BE(entry + 8);
  }
  assert.ok(cmap >= 0, 'the font has no cmap');
  const found = new Set();
  const subtables = font.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; ++i) {
    const at = cmap + font.readUInt32BE(cmap + 4 + 8 * i + 4);
    const format = font.readUInt16BE(at);
    if (format === 4) {
      const segments = font.readUInt16BE(at + 6) / 2;
      const ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
      for (let s = 0; s < segments; ++s) {
        const end = font.readUInt16BE(ends + 2 * s), start = font.readUInt16BE(starts + 2 * s);
        const delta = font.readInt16BE(deltas + 2 * s), range = font.readUInt16BE(ranges + 2 * s);
        for (let c = start; c <= end && c !== 0xFFFF; ++c) {
          const glyph = range === 0 ? (c + delta) & 0xFFFF
            : font.readUInt16BE(ranges + 2 * s + range + 2 * (c - start));
          if (glyph !== 0) found.add(c);
        }
      }
    } else if (format === 12) {
      const groups = font.readUInt32BE(at + 12);
      for (let g = 0; g < groups; ++g) {
        const first = font.readUInt32BE(at + 16 + 12 * g), last = font.readUInt32BE(at + 20 + 12 * g);
        for (let c = first; c <= last; ++c) found.add(c);
      }
    }
  }
  return found;
}

// The font the page ships: its place in the data file is in the loader's file table.
function shippedFont() {
  const names = readdirSync(pageDir);
  const loader = readFileSync(join(pageDir, names.find((n) => /^index\.[0-9a-f]+\.js$/.test(n))), 'utf8');
  const m = new RegExp(`"filename":\\s*"${kFontPath.replace(/[./]/g, (c) => '\\' + c)}",\\s*"start":\\s*(\\d+),\\s*"end":\\s*(\\d+)`).exec(loader);
  assert.ok(m, 'the page packs no font at ' + kFontPath);
  const data = readFileSync(join(pageDir, names.find((n) => /^index\.[0-9a-f]+\.data$/.test(n))));
  return data.subarray(Number(m[1]), Number(m[2]));
}

// Every character of every file under the folders that reads as UTF-8 text.
function textCharacters(folders) {
  const found = new Map();  // character -> a file that holds it
  const walk = (path) => {
    if (statSync(path).isDirectory()) {
      for (const name of readdirSync(path)) walk(join(path, name));
      return;
    }
    const bytes = readFileSync(path);
    if (bytes.includes(0)) return;  // a picture, a sound
    const text = new TextDecoder('utf-8', { fatal: false }).decode(bytes);
    if (text.includes('\uFFFD')) return;
    for (const c of text) if (c >= ' ' && !found.has(c)) found.set(c, path);
  };
  for (const folder of folders) walk(join(kRepository, folder));
  return found;
}

test('every character of the game\'s texts that the font can draw is in the page\'s font', () => {
  const shipped = characters(shippedFont());
  const full = characters(readFileSync(kFontPath));
  const texts = textCharacters(['assets', 'game', 'engine', 'app']);
  const missing = [...texts].filter(([c]) => full.has(c.codePointAt(0)) && !shipped.has(c.codePointAt(0)));
  assert.deepEqual(missing.map(([c, file]) => `${c} (${file})`), []);
  // the cut is real: a character no text holds is left out
  assert.ok(!shipped.has('鑫'.codePointAt(0)) && full.has('鑫'.codePointAt(0)));
  console.log(`the page's font: ${shipped.size} characters of the full font's ${full.size}; the texts use ${texts.size}`);
});
