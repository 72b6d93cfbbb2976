// The page server against hostile and unlucky requests: it answers each with the right
// status, never hands out a file outside its folder, and keeps serving.
//   node tests/web/ServeTest.mjs
import assert from 'node:assert/strict';
import { appendFileSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, truncateSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';

import { serve } from '../../web/serve.mjs';

let server, port, folder, outside;
const kBig = 8 << 20;  // larger than the socket buffers, so a send is still going when the file changes
const answers = [];

test.before(async () => {
  const top = mkdtempSync(join(tmpdir(), 'pixelcolor-serve-'));
  folder = join(top, 'page');
  outside = join(top, 'secret');
  mkdirSync(join(folder, 'sub'), { recursive: true });
  mkdirSync(outside);
  writeFileSync(join(outside, 'passwd'), 'secret\n');
  writeFileSync(join(folder, 'index.html'), '<!doctype html>page\n');
  writeFileSync(join(folder, 'index.0123456789abcdef.wasm'), Buffer.alloc(100, 1));
  writeFileSync(join(folder, 'index.0123456789abcdef.wasm.br'), 'br copy');
  writeFileSync(join(folder, 'index.0123456789abcdef.wasm.gz'), 'gz copy');
  writeFileSync(join(folder, 'big.data'), Buffer.alloc(kBig, 7));
  symlinkSync(outside, join(folder, 'etclink'));
  symlinkSync(join(outside, 'passwd'), join(folder, 'passwd.js'));
  symlinkSync(join(folder, 'index.html'), join(folder, 'sub', 'inner.html'));
  ({ server } = await serve(folder));
  port = server.address().port;
});

test.after(() => {
  server?.closeAllConnections();
  server?.close();
  rmSync(join(folder, '..'), { recursive: true, force: true });
  console.log('answers to the hostile requests:\n' + answers.map((a) => '  ' + a).join('\n'));
});

// One request on a fresh connection: status, headers and the body as far as it came.
function fetchRaw(method, path, headers = {}, { slow = false } = {}) {
  return new Promise((done) => {
    const r = request({ host: '127.0.0.1', port, method, path, headers, agent: false }, (response) => {
      const chunks = [];
      let aborted = false;
      response.on('data', (chunk) => {
        chunks.push(chunk);
        if (slow) {
          response.pause();
          setTimeout(() => response.resume(), 5);
        }
      });
      response.on('aborted', () => { aborted = true; });
      response.on('error', () => { aborted = true; });
      response.on('close', () => {
        const body = Buffer.concat(chunks);
        answers.push(`${method} ${path}${headers['accept-encoding'] ? ` (${headers['accept-encoding']})` : ''}: ` +
          `${response.statusCode}${aborted ? ', cut off' : ''}, ${body.length} bytes`);
        done({ status: response.statusCode, headers: response.headers, body, aborted, started: response });
      });
    });
    r.on('error', (error) => done({ status: 0, error, body: Buffer.alloc(0) }));
    r.end();
  });
}

async function alive() {
  const { status, body } = await fetchRaw('GET', '/');
  assert.equal(status, 200);
  assert.match(body.toString(), /page/);
}

test('only files inside the folder are served, whatever the address says', async () => {
  const cases = [
    ['/', 200], ['/index.html', 200], ['/sub/inner.html', 200],
    ['/etclink/passwd', 404], ['/passwd.js', 404], ['/../secret/passwd', 404], ['/%2e%2e/secret/passwd', 404],
    ['/sub/..%2f..%2fsecret%2fpasswd', 404], ['/%zz', 404], ['/index.html%00.png', 404], ['/sub/', 404],
    ['/missing.js', 404], ['//etc/passwd', 404],
  ];
  for (const [path, status] of cases) {
    const answer = await fetchRaw('GET', path);
    assert.equal(answer.status, status, path);
    assert.ok(!answer.body.toString().includes('secret'), path);
  }
});

test('GET and HEAD only; HEAD sends the headers without the file', async () => {
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    const answer = await fetchRaw(method, '/index.html');
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD');
  }
  const head = await fetchRaw('HEAD', '/big.data');
  assert.equal(head.status, 200);
  assert.equal(Number(head.headers['content-length']), kBig);
  assert.equal(head.body.length, 0);
  await alive();
});

test('the precompressed copy the browser takes, with validators and a year of caching for versioned names', async () => {
  const wasm = '/index.0123456789abcdef.wasm';
  const br = await fetchRaw('GET', wasm, { 'accept-encoding': 'gzip, deflate, br' });
  assert.equal(br.headers['content-encoding'], 'br');
  assert.equal(br.body.toString(), 'br copy');
  assert.equal(br.headers['content-type'], 'application/wasm');
  assert.match(br.headers['cache-control'], /immutable/);
  const gz = await fetchRaw('GET', wasm, { 'accept-encoding': 'gzip, br;q=0' });
  assert.equal(gz.headers['content-encoding'], 'gzip');
  const plain = await fetchRaw('GET', wasm);
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.length, 100);
  for (const [name, value] of [['if-none-match', br.headers.etag], ['if-modified-since', br.headers['last-modified']]]) {
    const again = await fetchRaw('GET', wasm, { 'accept-encoding': 'br', [name]: value });
    assert.equal(again.status, 304, name);
    assert.equal(again.body.length, 0);
  }
  assert.notEqual(gz.headers.etag, br.headers.etag, 'each encoding is a version of its own');
  const page = await fetchRaw('GET', '/');
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.ok(page.headers.etag && page.headers['last-modified']);
});

test('a file that changes while it is sent never arrives with a wrong length', async () => {
  const big = join(folder, 'big.data');
  // Cut short: the answer breaks off before its announced length.
  const cut = fetchRaw('GET', '/big.data', {}, { slow: true });
  await new Promise((done) => setTimeout(done, 50));
  truncateSync(big, 1000);
  const shortened = await cut;
  assert.equal(Number(shortened.headers['content-length']), kBig);
  assert.ok(shortened.aborted || shortened.body.length < kBig, 'a cut file is not passed off as whole');
  assert.ok(shortened.body.every((byte) => byte === 7));
  // Grown: exactly the length that was announced.
  writeFileSync(big, Buffer.alloc(kBig, 7));
  const grow = fetchRaw('GET', '/big.data', {}, { slow: true });
  await new Promise((done) => setTimeout(done, 50));
  appendFileSync(big, Buffer.alloc(1 << 20, 9));
  const grown = await grow;
  assert.equal(grown.body.length, Number(grown.headers['content-length']));
  assert.equal(grown.body.length, kBig);
  // Deleted while sent: the open file is sent to its end, and the server goes on.
  const gone = fetchRaw('GET', '/big.data', {}, { slow: true });
  await new Promise((done) => setTimeout(done, 50));
  rmSync(big);
  const deleted = await gone;
  assert.equal(deleted.body.length, Number(deleted.headers['content-length']));
  assert.equal((await fetchRaw('GET', '/big.data')).status, 404);
  await alive();
});

test('garbage on the wire, dropped connections and a crowd of requests leave it serving', async () => {
  const garbage = ['GARBAGE\r\n\r\n', 'GET /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n',
    `GET /${'a'.repeat(20000)} HTTP/1.1\r\n\r\n`, 'GET / HTTP/1.1\r\n'];
  for (const bytes of garbage) {
    await new Promise((done) => {
      const socket = connect(port, '127.0.0.1', () => {
        socket.write(bytes);
        setTimeout(() => socket.destroy(), 30);
      });
      socket.on('close', done);
      socket.on('error', () => {});
    });
  }
  // Connections that go away in the middle of a large answer.
  await Promise.all(Array.from({ length: 20 }, () => new Promise((done) => {
    writeFileSync(join(folder, 'big.data'), Buffer.alloc(1 << 20, 7));
    const r = request({ host: '127.0.0.1', port, path: '/big.data', agent: false }, (response) => {
      response.once('data', () => { r.destroy(); done(); });
    });
    r.on('error', done);
    r.end();
  })));
  const crowd = await Promise.all(Array.from({ length: 300 }, (_, i) =>
    fetchRaw(i % 3 ? 'GET' : 'HEAD', i % 2 ? '/index.html' : `/nothing-${i}`)));
  assert.ok(crowd.every((a) => a.status === 200 || a.status === 404));
  answers.splice(answers.length - crowd.length, crowd.length, `300 requests at once: ${crowd.filter((a) => a.status === 200).length} 200, ` +
    `${crowd.filter((a) => a.status === 404).length} 404`);
  await alive();
});
