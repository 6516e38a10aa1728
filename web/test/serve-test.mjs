// The web build's static server (web/serve.mjs) against a temporary folder laid out like
// build/web, with the build's own files beside the page and a few traps: every request gets its
// status, only the page's files are served, and the server answers the next request after each.
// Needs Node.js only (no web build, no browser): `node --test web/test/serve-test.mjs`.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { PROGRAM_FILES, pageFiles, serve } from '../serve.mjs';

const servePath = fileURLToPath(new URL('../serve.mjs', import.meta.url));

// One request with the target sent as written (no normalisation of dots or escapes).
function get(port, target, { method = 'GET', onFirstChunk } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: target, method, agent: false }, (res) => {
      const chunks = [];
      let first = true;
      res.on('data', async (chunk) => {
        chunks.push(chunk);
        if (first && onFirstChunk) {
          first = false;
          res.pause();
          await onFirstChunk();
          res.resume();
        }
      });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks), complete: res.complete }));
      res.on('error', (e) => resolve({ status: res.statusCode, error: e, body: Buffer.concat(chunks) }));
      res.on('aborted', () => resolve({ status: res.statusCode, aborted: true, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.setTimeout(5000, () => req.destroy(new Error(`no answer to ${target} within 5 s`)));
    req.end();
  });
}

// A throw-away folder like the web build's: the page's files, the build's own, and a secret
// outside it that links point at.
function makeBuild() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-serve-'));
  const dir = path.join(top, 'web');
  fs.mkdirSync(dir);
  for (const name of pageFiles()) fs.writeFileSync(path.join(dir, name), `the page's ${name}\n`);
  // Large enough that a transfer is still running when the test changes the file.
  fs.writeFileSync(path.join(dir, 'korvel.data'), Buffer.alloc(8 << 20, 7));
  for (const name of ['CMakeCache.txt', 'compile_commands.json', '.ninja_log', 'build.ninja', 'libkorvel_game.a',
                      'browser-test.png'])
    fs.writeFileSync(path.join(dir, name), `build internals: ${name}\n`);
  fs.mkdirSync(path.join(dir, 'CMakeFiles'));
  fs.writeFileSync(path.join(dir, 'CMakeFiles', 'rules.ninja'), 'rules\n');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'a secret outside the build folder\n');
  fs.symlinkSync('/etc', path.join(dir, 'etc'));
  return { top, dir };
}

describe('serve', () => {
  let build, server, port;
  const logged = [];
  let afterResolve = null;

  before(async () => {
    build = makeBuild();
    server = await serve(build.dir, '127.0.0.1', 0, {
      log: (line) => logged.push(line),
      afterResolve: (name, real) => afterResolve?.(name, real),
    });
    port = server.address().port;
  });
  after(() => {
    server.close();
    fs.rmSync(build.top, { recursive: true, force: true });
  });

  // The server still answers, and with the page.
  async function stillServes() {
    const r = await get(port, '/');
    assert.equal(r.status, 200);
    assert.equal(r.body.toString(), "the page's index.html\n");
  }

  test('the allow-list is the page shell and the program the web target links', () => {
    const shell = fs.readdirSync(fileURLToPath(new URL('../shell', import.meta.url)));
    assert.deepEqual([...pageFiles()].sort(), [...shell, ...PROGRAM_FILES].sort());
    // The offline worker caches nothing the server would refuse.
    const sw = fs.readFileSync(fileURLToPath(new URL('../shell/sw.js', import.meta.url)), 'utf8');
    const cached = JSON.parse(sw.match(/const FILES = (\[[^\]]*\]);/)[1].replaceAll("'", '"'));
    for (const file of cached) assert.ok(file === './' || pageFiles().has(file.replace(/^\.\//, '')), file);
  });

  test('the page and its files are served with their types; a query string is ignored', async () => {
    const cases = [['/', 'text/html'], ['/index.html?trace-input', 'text/html'], ['/korvel.js', 'text/javascript'],
                   ['/korvel.wasm', 'application/wasm'], ['/manifest.webmanifest', 'application/manifest+json'],
                   ['/icon.svg', 'image/svg+xml'], ['/sw.js', 'text/javascript']];
    for (const [target, type] of cases) {
      const r = await get(port, target);
      assert.equal(r.status, 200, target);
      assert.ok(r.headers['content-type'].startsWith(type), `${target}: ${r.headers['content-type']}`);
      assert.equal(Number(r.headers['content-length']), r.body.length, target);
    }
    const data = await get(port, '/korvel.data');
    assert.equal(data.body.length, 8 << 20);
    const head = await get(port, '/korvel.wasm', { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
  });

  test('the build\'s own files, traversal and escapes are refused, and the server goes on', async () => {
    const cases = [
      ['/CMakeCache.txt', 404], ['/compile_commands.json', 404], ['/.ninja_log', 404], ['/build.ninja', 404],
      ['/libkorvel_game.a', 404], ['/CMakeFiles/rules.ninja', 404], ['/browser-test.png', 404],
      ['/../secret.txt', 404], ['/..', 404], ['/%2e%2e/secret.txt', 404], ['/%2E%2E%2Fsecret.txt', 404],
      ['/..%2fsecret.txt', 404], ['/..%5csecret.txt', 404], ['/%5c..%5csecret.txt', 404], ['/.%2e/secret.txt', 404],
      ['/%252e%252e%252fsecret.txt', 404], ['//etc/passwd', 404], ['/etc/passwd', 404], ['/etc%2fpasswd', 404],
      ['/index.html/', 404], ['/index.html%00.txt', 400], ['/%E0%A4%A', 400], ['/%', 400],
      ['*', 400], ['http://127.0.0.1/../secret.txt', 400],
    ];
    for (const [target, status] of cases) {
      const r = await get(port, target);
      assert.equal(r.status, status, target);
      assert.ok(!r.body.toString().includes('secret') && !r.body.toString().includes('internals'), target);
      assert.ok(!r.body.toString().includes('root:'), target);
    }
    await stillServes();
  });

  test('other methods are refused with the ones allowed', async () => {
    for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS']) {
      const r = await get(port, '/index.html', { method });
      assert.equal(r.status, 405, method);
      assert.equal(r.headers.allow, 'GET, HEAD');
    }
    await stillServes();
  });

  test('a page file that links out of the folder is not followed', async () => {
    const icon = path.join(build.dir, 'icon.svg');
    fs.rmSync(icon);
    fs.symlinkSync(path.join(build.top, 'secret.txt'), icon);
    const manifest = path.join(build.dir, 'manifest.webmanifest');
    fs.rmSync(manifest);
    fs.symlinkSync('/etc/passwd', manifest);
    try {
      for (const target of ['/icon.svg', '/manifest.webmanifest']) {
        const r = await get(port, target);
        assert.equal(r.status, 404, target);
        assert.ok(!r.body.toString().includes('secret') && !r.body.toString().includes('root:'), target);
      }
      assert.ok(logged.some((l) => l.includes('icon.svg is a link out of')));
      await stillServes();
    } finally {
      fs.rmSync(icon);
      fs.writeFileSync(icon, "the page's icon.svg\n");
      fs.rmSync(manifest);
      fs.writeFileSync(manifest, "the page's manifest.webmanifest\n");
    }
  });

  test('a link inside the folder is served as the file it leads to', async () => {
    const js = path.join(build.dir, 'korvel.js');
    fs.renameSync(js, path.join(build.dir, 'korvel.1234.js'));
    fs.symlinkSync('korvel.1234.js', js);
    try {
      const r = await get(port, '/korvel.js');
      assert.equal(r.status, 200);
      assert.equal(r.body.toString(), "the page's korvel.js\n");
    } finally {
      fs.rmSync(js);
      fs.renameSync(path.join(build.dir, 'korvel.1234.js'), js);
    }
  });

  test('what cannot be read as a file gets its status at once, and the server goes on', async () => {
    const wasm = path.join(build.dir, 'korvel.wasm');
    const kept = path.join(build.top, 'korvel.wasm.kept');
    fs.renameSync(wasm, kept);
    try {
      // Missing (a rebuild between removing and writing it).
      assert.equal((await get(port, '/korvel.wasm')).status, 404);
      // A folder by that name.
      fs.mkdirSync(wasm);
      assert.equal((await get(port, '/korvel.wasm')).status, 404);
      fs.rmdirSync(wasm);
      // A named pipe by that name: opening it for reading would wait for a writer forever.
      execFileSync('mkfifo', [wasm]);
      const started = Date.now();
      assert.equal((await get(port, '/korvel.wasm')).status, 404);
      assert.ok(Date.now() - started < 2000, 'the pipe held the request');
      fs.rmSync(wasm);
      // Unreadable: only where permissions count (root reads anything).
      if (process.getuid?.() !== 0) {
        fs.copyFileSync(kept, wasm);
        fs.chmodSync(wasm, 0);
        assert.equal((await get(port, '/korvel.wasm')).status, 403);
        fs.rmSync(wasm);
      }
      await stillServes();
    } finally {
      fs.rmSync(wasm, { recursive: true, force: true });
      fs.renameSync(kept, wasm);
    }
    assert.equal((await get(port, '/korvel.wasm')).status, 200);
  });

  test('a file that changes between being found and being opened gets its status', async () => {
    const js = path.join(build.dir, 'korvel.js');
    const kept = path.join(build.top, 'korvel.js.kept');
    const steps = [
      // Renamed away: gone by the time it is opened.
      ['renamed', () => fs.renameSync(js, kept), () => fs.renameSync(kept, js), 404],
      // Replaced by a folder.
      ['a folder now', () => { fs.renameSync(js, kept); fs.mkdirSync(js); }, () => { fs.rmdirSync(js); fs.renameSync(kept, js); }, 404],
      // Replaced by a link out of the folder.
      ['a link out now', () => { fs.renameSync(js, kept); fs.symlinkSync('/etc/passwd', js); }, () => { fs.rmSync(js); fs.renameSync(kept, js); }, 404],
      // Replaced by a pipe.
      ['a pipe now', () => { fs.renameSync(js, kept); execFileSync('mkfifo', [js]); }, () => { fs.rmSync(js); fs.renameSync(kept, js); }, 404],
    ];
    for (const [what, change, undo, status] of steps) {
      afterResolve = (name) => { if (name === 'korvel.js') change(); };
      try {
        const r = await get(port, '/korvel.js');
        assert.equal(r.status, status, what);
        assert.ok(!r.body.toString().includes('root:'), what);
      } finally {
        afterResolve = null;
        undo();
      }
      await stillServes();
    }
    // A hook that fails is a failed answer, not a dead server.
    afterResolve = () => { throw new Error('the disk went away'); };
    try {
      assert.equal((await get(port, '/korvel.js')).status, 500);
    } finally {
      afterResolve = null;
    }
    await stillServes();
  });

  test('a file replaced or removed while it is sent arrives whole as it was; the next request gets the new one', async () => {
    const data = path.join(build.dir, 'korvel.data');
    const steps = [
      ['replaced by a rebuild', () => {
        fs.writeFileSync(`${data}.new`, Buffer.alloc(1 << 20, 9));
        fs.renameSync(`${data}.new`, data);
      }, 1 << 20],
      ['removed', () => fs.rmSync(data), null],
    ];
    for (const [what, change, nextSize] of steps) {
      const before = fs.readFileSync(data);
      const r = await get(port, '/korvel.data', { onFirstChunk: async () => change() });
      assert.equal(r.status, 200, what);
      assert.ok(r.complete, what);
      assert.ok(r.body.equals(before), `${what}: the answer is not the file as it was`);
      const next = await get(port, '/korvel.data');
      if (nextSize === null) assert.equal(next.status, 404, what);
      else assert.equal(next.body.length, nextSize, what);
    }
    fs.writeFileSync(data, Buffer.alloc(8 << 20, 7));
    await stillServes();
  });

  test('a file cut short while it is sent breaks that answer instead of ending it as if whole', async () => {
    const data = path.join(build.dir, 'korvel.data');
    // Far larger than what the loopback's socket buffers take in at once (several MB when the
    // machine is busy), so the server is still reading when the client cuts the file.
    const big = 64 << 20;
    fs.writeFileSync(data, Buffer.alloc(big, 7));
    const r = await get(port, '/korvel.data', { onFirstChunk: async () => fs.truncateSync(data, 1000) });
    assert.equal(r.status, 200);
    assert.ok(!r.complete || r.aborted || r.error, 'a short file was sent as a complete answer');
    assert.ok(r.body.length < big);
    assert.ok(logged.some((l) => l.includes('korvel.data: sending failed')));
    fs.writeFileSync(data, Buffer.alloc(8 << 20, 7));
    await stillServes();
  });

  test('clients that break off or send garbage do not stop it', async () => {
    // A client gone after its first chunk.
    await new Promise((resolve) => {
      const req = http.request({ host: '127.0.0.1', port, path: '/korvel.data', agent: false }, (res) => {
        res.once('data', () => { req.destroy(); resolve(); });
      });
      req.on('error', () => {});
      req.end();
    });
    // Not HTTP at all.
    await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => socket.end('\x16\x03\x01 hello, not http\r\n\r\n'));
      socket.on('data', () => {});
      socket.on('close', resolve);
      socket.on('error', resolve);
    });
    await stillServes();
  });
});

describe('serve.mjs from the command line', () => {
  test('serves the page on the port it tells and refuses the build\'s files', async () => {
    const build = makeBuild();
    const child = spawn(process.execPath, [servePath, build.dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    try {
      const line = await new Promise((resolve, reject) => {
        let out = '';
        child.stdout.on('data', (d) => {
          out += d;
          if (out.includes('\n')) resolve(out);
        });
        child.on('exit', (code) => reject(new Error(`serve.mjs exited with ${code}`)));
        setTimeout(() => reject(new Error('serve.mjs said nothing within 5 s')), 5000).unref();
      });
      const port = Number(line.match(/http:\/\/127\.0\.0\.1:(\d+)\//)[1]);
      assert.equal((await get(port, '/')).status, 200);
      assert.equal((await get(port, '/CMakeCache.txt')).status, 404);
      assert.equal((await get(port, '/%2e%2e/secret.txt')).status, 404);
      assert.equal((await get(port, '/')).status, 200);
      assert.equal(child.exitCode, null, 'the server stopped');
    } finally {
      child.kill();
      fs.rmSync(build.top, { recursive: true, force: true });
    }
  });

  test('bad arguments are told and end it with status 2', () => {
    const build = makeBuild();
    try {
      const cases = [[[build.dir, '--port', '70000'], /--port must be 0\.\.65535/], [[build.dir, '--port', 'x'], /--port must be/],
                     [[build.dir, '--port'], /--port needs a value/], [[path.join(build.top, 'nothing')], /holds no web build/],
                     [[], /no folder/]];
      for (const [args, message] of cases) {
        let error;
        try {
          execFileSync(process.execPath, [servePath, ...args], { stdio: 'pipe', timeout: 5000 });
        } catch (e) {
          error = e;
        }
        assert.ok(error, args.join(' '));
        assert.equal(error.status, 2, args.join(' '));
        assert.match(error.stderr.toString(), message);
      }
    } finally {
      fs.rmSync(build.top, { recursive: true, force: true });
    }
  });
});
