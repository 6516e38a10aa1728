// A static file server for the web build: `node web/serve.mjs BUILD_DIR [--host H] [--port P]`.
//
// It binds to loopback unless --host names another address (a phone on the same network needs
// --host 0.0.0.0), so it serves only what the page itself loads: the page shell (every file of
// web/shell, which the web target copies beside the program) and the program the web target
// links (korvel.js, .wasm, .data). Nothing else in the build folder is reachable: not the
// build's own files (CMakeCache.txt, build.ninja, libraries...), not a symbolic link that leads
// out of the folder, not a name with a path in it.
//
// Every request gets an answer with a status, and no request can stop the server: a file that
// is missing, unreadable, not a plain file, or replaced while it is sent (a rebuild) ends that
// one answer, never the process.
import fs from 'node:fs';
import fsp from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { Transform, pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// What the web target links beside the page (cmake/WebTarget.cmake: the program as .js, its
// WebAssembly and the preloaded content and fonts).
export const PROGRAM_FILES = ['korvel.js', 'korvel.wasm', 'korvel.data'];

// The names the server answers: the page shell's files and the program's.
export function pageFiles(shellDir = path.join(here, 'shell')) {
  const shell = fs.readdirSync(shellDir, { withFileTypes: true }).filter((e) => e.isFile()).map((e) => e.name);
  return new Set([...shell, ...PROGRAM_FILES]);
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png' };

const reasons = { 400: 'Bad Request', 403: 'Forbidden', 404: 'Not Found', 405: 'Method Not Allowed',
                  500: 'Internal Server Error' };

// The status for a failed look-up or open: gone or never there, not allowed, or broken.
function statusFor(error) {
  if (['ENOENT', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG'].includes(error.code)) return 404;
  if (['EACCES', 'EPERM'].includes(error.code)) return 403;
  return 500;
}

function inside(root, file) {
  const rel = path.relative(root, file);
  return rel !== '' && !path.isAbsolute(rel) && rel !== '..' && !rel.startsWith(`..${path.sep}`);
}

// The file name a request asks for ('' for the page itself), or null when the target is not a
// plain percent-encoded path.
function requestedName(url) {
  const raw = url.split(/[?#]/, 1)[0];
  if (!raw.startsWith('/')) return null;
  try {
    const name = decodeURIComponent(raw.slice(1));
    return name.includes('\0') ? null : name;
  } catch {
    return null;
  }
}

// Passes `size` bytes on and fails if the file ended sooner (cut short while it was sent), so
// the client sees a broken answer instead of waiting for bytes that never come.
function exactly(size) {
  let passed = 0;
  return new Transform({
    transform(chunk, _encoding, done) { passed += chunk.length; done(null, chunk); },
    flush(done) { done(passed === size ? null : new Error(`the file ended after ${passed} of ${size} bytes`)); },
  });
}

// Serves `dir` on host:port (port 0: any free one); resolves to the listening http.Server.
// options.files: the names to serve (default: pageFiles()); options.log: where problems are
// told (default: standard error); options.afterResolve(name, realPath): awaited between finding
// a file and opening it (tests use it to change the folder at that moment).
export function serve(dir, host = '127.0.0.1', port = 0, options = {}) {
  const root = fs.realpathSync(dir);
  const files = options.files ?? pageFiles();
  const log = options.log ?? ((line) => console.error(`serve: ${line}`));

  const reply = (res, status, extra = {}) => {
    if (res.headersSent) { res.destroy(); return; }
    const body = `${status} ${reasons[status]}\n`;
    res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(body),
                            'X-Content-Type-Options': 'nosniff', ...extra });
    res.end(res.req.method === 'HEAD' ? undefined : body);
  };

  const answer = async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') return reply(res, 405, { Allow: 'GET, HEAD' });
    let name = requestedName(req.url);
    if (name === null) return reply(res, 400);
    if (name === '') name = 'index.html';
    if (!files.has(name)) return reply(res, 404);

    let real;
    try {
      real = await fsp.realpath(path.join(root, name));
    } catch (e) {
      if (statusFor(e) !== 404) log(`${name}: ${e.message}`);
      return reply(res, statusFor(e));
    }
    if (!inside(root, real)) {
      log(`${name} is a link out of ${root} (to ${real}); not served`);
      return reply(res, 404);
    }
    if (options.afterResolve) await options.afterResolve(name, real);

    // Open first, then look at what was opened: no gap in which the name can change. O_NONBLOCK
    // keeps a named pipe from holding the request; O_NOFOLLOW refuses a link put there since.
    let handle;
    try {
      handle = await fsp.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW);
    } catch (e) {
      if (statusFor(e) !== 404) log(`${name}: ${e.message}`);
      return reply(res, statusFor(e));
    }
    let size;
    try {
      const stat = await handle.stat();
      if (!stat.isFile()) {
        log(`${name} is not a plain file; not served`);
        await handle.close();
        return reply(res, 404);
      }
      size = stat.size;
    } catch (e) {
      await handle.close().catch(() => {});
      log(`${name}: ${e.message}`);
      return reply(res, 500);
    }
    // The offline worker keeps its own copies; the server always sends the newest build.
    res.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                         'Content-Length': size, 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' });
    if (req.method === 'HEAD' || size === 0) {
      await handle.close();
      res.end();
      return;
    }
    // The open file is sent whatever happens to its name meanwhile (a rebuild replacing it).
    pipeline(handle.createReadStream({ start: 0, end: size - 1 }), exactly(size), res, (e) => {
      if (e && e.code !== 'ERR_STREAM_PREMATURE_CLOSE') log(`${name}: sending failed: ${e.message}`);
    });
  };

  const server = http.createServer((req, res) => {
    answer(req, res).catch((e) => {
      log(`${req.url}: ${e.message}`);
      reply(res, 500);
    });
  });
  // A client that breaks the protocol or goes away early loses its connection, nothing more.
  server.on('clientError', (_e, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      // Later failures (too many open files while accepting, say) are told and survived.
      server.on('error', (e) => log(`server: ${e.message}`));
      resolve(server);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    if (i < 0) return fallback;
    if (i + 1 >= args.length) { console.error(`serve: ${name} needs a value`); process.exit(2); }
    return args.splice(i, 2)[1];
  };
  const host = option('--host', '127.0.0.1');
  const portText = option('--port', '8080');
  const port = Number(portText);
  const dir = args[0];
  if (args.length > 1) { console.error(`serve: one build folder, not ${args.join(' ')}`); process.exit(2); }
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: ${dir || '(no folder)'} holds no web build (index.html); build the web preset first`);
    process.exit(2);
  }
  // 0 takes any free port (the line below tells which).
  if (!/^\d+$/.test(portText) || port > 65535) { console.error(`serve: --port must be 0..65535, not ${portText}`); process.exit(2); }
  serve(dir, host, port).then(
    (server) => {
      const at = host.includes(':') ? `[${host}]` : host;
      console.log(`Korvel is served on http://${at}:${server.address().port}/ (Ctrl+C stops)`);
    },
    (e) => { console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`); process.exit(1); });
}
