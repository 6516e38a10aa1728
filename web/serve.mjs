// A static file server for the web build: `node web/serve.mjs BUILD_DIR [--host H] [--port P]`.
// It binds to loopback unless --host names another address, and serves only files inside
// BUILD_DIR.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.svg': 'image/svg+xml', '.png': 'image/png' };

export function serve(dir, host = '127.0.0.1', port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    // The offline worker keeps its own copies; the server always sends the newest build.
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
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
  const port = Number(option('--port', '8080'));
  const dir = args[0];
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`serve: ${dir || '(no folder)'} holds no web build (index.html); build the web preset first`);
    process.exit(2);
  }
  if (!Number.isInteger(port) || port < 1 || port > 65535) { console.error(`serve: --port must be 1..65535, not ${port}`); process.exit(2); }
  serve(dir, host, port).then(
    () => console.log(`Korvel is served on http://${host.includes(':') ? `[${host}]` : host}:${port}/ (Ctrl+C stops)`),
    (e) => { console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`); process.exit(1); });
}
