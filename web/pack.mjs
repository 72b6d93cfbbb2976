// Makes the page's folder from the browser build's folder: only the files a browser loads,
// the large ones named by their content's hash (so they can be cached for a year), the web
// app manifest with the icons drawn from the game's logo, the service worker that keeps the
// page for playing offline, and a brotli and a gzip copy beside every file that shrinks.
//   node web/pack.mjs BUILD_FOLDER PAGE_FOLDER
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const assets = join(here, '..', 'assets');
const kMarker = '.pixelcolor-page';
// The files emscripten makes, named by version in the page.
const kVersioned = ['index.js', 'index.wasm', 'index.data', 'rest.js', 'rest.data'];
const kCompressible = /\.(html|js|wasm|data|webmanifest|json)$/;

function fail(message) {
  console.error('pack: ' + message);
  process.exit(1);
}

// The game's backdrop: the start-up screen's full-screen colour, which the page, the
// installed app's splash screen and the icons take too.
function backdrop() {
  const layout = readFileSync(join(assets, 'layouts', 'loading.xml'), 'utf8');
  const m = /<image sprite="ui:rect" color="#([0-9A-Fa-f]{6})FF"/.exec(layout);
  if (!m) fail('no backdrop colour in assets/layouts/loading.xml');
  return '#' + m[1].toUpperCase();
}

// An old page folder is emptied; any other folder that is not empty is left alone.
function emptyFolder(folder) {
  if (existsSync(folder) && readdirSync(folder).length > 0) {
    const ours = existsSync(join(folder, kMarker)) || existsSync(join(folder, 'CMakeCache.txt'));
    if (!ours) fail(`${folder} holds files that are not a page of the game: give an empty or new folder`);
    rmSync(folder, { recursive: true, force: true });
  }
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, kMarker), 'made by web/pack.mjs: emptied on every build\n');
}

function versionOf(bytes) {
  return createHash('sha256').update(bytes).digest('hex').slice(0, 16);
}

function manifest(colour) {
  return JSON.stringify({
    name: '像素涂色',
    short_name: '像素涂色',
    description: '按数字给像素画涂色',
    lang: 'zh-CN',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    theme_color: colour,
    background_color: colour,
    icons: [
      { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
      { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  }, null, 2) + '\n';
}

function compress(folder, name) {
  const bytes = readFileSync(join(folder, name));
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  const gz = gzipSync(bytes, { level: 9 });
  // (a copy that saves next to nothing is not worth a second file)
  if (br.length < bytes.length * 0.95) writeFileSync(join(folder, name + '.br'), br);
  if (gz.length < bytes.length * 0.95) writeFileSync(join(folder, name + '.gz'), gz);
  return { name, bytes: bytes.length, br: Math.min(br.length, bytes.length), gz: Math.min(gz.length, bytes.length) };
}

function main([build, page]) {
  if (!build || !page) fail('usage: node web/pack.mjs BUILD_FOLDER PAGE_FOLDER');
  build = resolve(build);
  page = resolve(page);
  if (page === build) fail('the page folder must not be the build folder');
  const colour = backdrop();
  const shell = readFileSync(join(build, 'index.html'), 'utf8');
  if (!shell.includes(`background: ${colour}`) || !shell.includes(`content="${colour}"`))
    fail(`web/shell.html does not use the game's backdrop ${colour}`);
  emptyFolder(page);

  const names = {};
  for (const name of kVersioned) {
    const bytes = readFileSync(join(build, name));
    names[name] = name.replace(/\.(\w+)$/, `.${versionOf(bytes)}.$1`);
    writeFileSync(join(page, names[name]), bytes);
  }
  const script = `<script async type="text/javascript" src="index.js"></script>`;
  if (!shell.includes(script)) fail('index.html does not load index.js as expected');
  const html = shell.replace(script,
    // (before the loader, which fetches the data file first thing). The game's wasm and
    // data are fetched at once, beside the loader instead of after it.
    `<link rel="preload" href="${names['index.data']}" as="fetch" crossorigin="anonymous">\n` +
    `<script>var PIXELCOLOR_FILES = ${JSON.stringify(names)};\n` +
    `var Module = { locateFile: (path, prefix) => PIXELCOLOR_FILES[path] || prefix + path,\n` +
    `  wasm: fetch(PIXELCOLOR_FILES['index.wasm'], { credentials: 'same-origin' }),\n` +
    `  instantiateWasm: (imports, receive) => { WebAssembly.instantiateStreaming(Module.wasm, imports)\n` +
    `    .then((r) => receive(r.instance, r.module), (e) => console.error('pixelcolor: the game did not load: ' + e)); return {}; } };</script>\n` +
    `<script async src="${names['index.js']}"></script>`);
  writeFileSync(join(page, 'index.html'), html);
  copyFileSync(join(build, 'icon.png'), join(page, 'icon.png'));
  // The page's icons come from the generator of the desktop icons, so both are drawn alike.
  execFileSync('/usr/bin/python3', [join(here, '..', 'tools', 'make_app_icons.py'), 'web', join(assets, 'ui', 'logo.png'), colour, page],
    { stdio: 'inherit' });
  writeFileSync(join(page, 'manifest.webmanifest'), manifest(colour));

  // The service worker keeps one version of the page: these files, under this version's name.
  const files = ['./', 'index.html', 'manifest.webmanifest', 'icon.png', 'icon-192.png', 'icon-512.png',
    'icon-maskable-512.png', ...Object.values(names)];
  const version = versionOf(Buffer.from(files.map((f) => f === './' ? html : f).join('\n')));
  const worker = readFileSync(join(here, 'service-worker.js'), 'utf8')
    .replace('const kVersion = null;', `const kVersion = ${JSON.stringify(version)};`)
    .replace('const kFiles = [];', `const kFiles = ${JSON.stringify(files)};`);
  writeFileSync(join(page, 'sw.js'), worker);

  const sizes = readdirSync(page).filter((name) => kCompressible.test(name)).map((name) => compress(page, name));
  for (const s of sizes) console.error(`pack: ${s.name}: ${s.bytes} bytes, ${s.br} brotli, ${s.gz} gzip`);
  console.error(`pack: the page is in ${page} (version ${version})`);
}

main(process.argv.slice(2));
