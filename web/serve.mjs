// Serves the browser build's folder on 127.0.0.1 (loopback only), the way a good static host
// would (web/FORMAT.md): the wasm type browsers insist on for streaming compilation, the
// precompressed copy (.br, .gz) the browser accepts, validators, and long caching for files
// whose name carries their version.
//   node web/serve.mjs FOLDER [PORT]   (port 0: any free one; the address goes to stdout)
import { realpathSync } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// index.0123abcd.wasm: the name changes with the content, so the file never does.
const kVersioned = /\.[0-9a-f]{12,}\.[a-z]+$/;
const kYear = 'public, max-age=31536000, immutable';
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

function fail(response, status, text) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' }).end(text + '\n');
}

// The file a request names inside `root` (its real path, links resolved), or null.
async function fileOf(realRoot, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://x').pathname);
  } catch {
    return null;  // a malformed escape
  }
  // (no NUL, and no hidden files: the folder's own notes are not the page's)
  if (path.includes('\0') || path.split('/').some((part) => part.startsWith('.'))) return null;
  const file = normalize(join(realRoot, path.endsWith('/') ? path + 'index.html' : path));
  if (!file.startsWith(realRoot + sep)) return null;
  try {
    const real = await realpath(file);
    return real.startsWith(realRoot + sep) ? real : null;  // no link leads out of the folder
  } catch {
    return null;
  }
}

// Whether an Accept-Encoding header takes this encoding ("br;q=0" refuses it).
function accepts(header, encoding) {
  return header.split(',').some((part) => {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    return name.trim() === encoding && (!q || Number(q[1]) > 0);
  });
}

// The precompressed copy the browser accepts, when the folder holds one beside the file.
async function variantOf(realRoot, file, accepted) {
  for (const [encoding, suffix] of kEncodings) {
    if (!accepts(accepted, encoding)) continue;
    try {
      const real = await realpath(file + suffix);
      if (real.startsWith(realRoot + sep) && (await stat(real)).isFile()) return { path: real, encoding };
    } catch {
      // none of this encoding
    }
  }
  return { path: file, encoding: null };
}

function isFresh(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match) return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

// Sends exactly `size` bytes of the open file. A file cut short while it is sent ends the
// connection instead, so the browser sees a broken answer, never a wrong one.
function send(handle, size, response) {
  const stream = handle.createReadStream({ start: 0, end: Math.max(0, size - 1), autoClose: true });
  let sent = 0;
  stream.on('data', (chunk) => { sent += chunk.length; });
  stream.on('error', () => fail(response, 500, 'cannot read the file'));
  stream.on('end', () => { if (sent < size) response.destroy(); });
  response.on('close', () => stream.destroy());
  stream.pipe(response);
}

async function answer(realRoot, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    fail(response, 405, 'method not allowed');
    return;
  }
  const file = await fileOf(realRoot, request.url);
  if (!file) {
    fail(response, 404, 'not found');
    return;
  }
  const { path, encoding } = await variantOf(realRoot, file, request.headers['accept-encoding'] || '');
  let handle;
  try {
    handle = await open(path, 'r');
  } catch (error) {
    fail(response, error.code === 'ENOENT' || error.code === 'EISDIR' ? 404 : 500, 'cannot open the file');
    return;
  }
  let info;
  try {
    info = await handle.stat();
  } catch {
    await handle.close();
    fail(response, 500, 'cannot read the file');
    return;
  }
  if (!info.isFile()) {
    await handle.close();
    fail(response, 404, 'not found');
    return;
  }
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
    'Cache-Control': kVersioned.test(file) ? kYear : 'no-cache',
    ETag: etag,
    'Last-Modified': info.mtime.toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (isFresh(request, etag, info.mtimeMs)) {
    await handle.close();
    response.writeHead(304, headers).end();
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Length': info.size });
  if (request.method === 'HEAD' || info.size === 0) {
    await handle.close();
    response.end();
    return;
  }
  send(handle, info.size, response);
}

// Resolves with the server and its address once it listens.
export function serve(folder, port = 0) {
  const realRoot = realpathSync(resolve(folder));
  const server = createServer((request, response) => {
    answer(realRoot, request, response).catch(() => fail(response, 500, 'internal error'));
  });
  // A malformed request gets its answer and closes; the server goes on.
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port ?? 8080));
  console.log(`像素涂色 in the browser: ${url}  (Ctrl+C stops)`);
}
