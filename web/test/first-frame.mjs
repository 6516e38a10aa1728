// Times the web build's start as a phone's first visit sees it: navigation to the first frame
// the game draws (its "[info] web: first frame drawn" line), in a fresh browser context each
// time (no cache, no saved data), in Debian's Chromium on a 390 × 844 touch screen. Each round
// starts the browser afresh: its first visit is the one the browser test times (the browser
// itself still starting up), the others are visits to a browser already running. Prints one
// line per visit and then the medians, so scripts/measure can read them.
//
//   node first-frame.mjs BUILD_DIR [ROUNDS] [VISITS_PER_ROUND]
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

import { serve } from '../serve.mjs';

const buildDir = path.resolve(process.argv[2] || 'build/web');
const rounds = Math.max(1, Number(process.argv[3] || 3));
const visits = Math.max(1, Number(process.argv[4] || 3));

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-deps --web installs it)');
}

async function visit(browser, url) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const drawn = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no first frame within 60 s')), 60000);
    page.on('console', (m) => {
      if (m.text().startsWith('[info] web: first frame drawn')) {
        clearTimeout(timer);
        resolve(Date.now());
      }
    });
  });
  const started = Date.now();
  await page.goto(url);
  const ms = (await drawn) - started;
  await context.close();
  return ms;
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return `median ${v[Math.floor(v.length / 2)]} ms (min ${v[0]}, max ${v[v.length - 1]}, ${v.length} visits)`;
}

const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const first = [], later = [];
let status = 0;
try {
  for (let r = 0; r < rounds; ++r) {
    const browser = await chromium.launch({
      executablePath: findChromium(),
      // WebGL2 on the CPU, as the browser test runs it.
      args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
    });
    try {
      for (let i = 0; i <= visits; ++i) {
        const ms = await visit(browser, url);
        (i === 0 ? first : later).push(ms);
        console.log(`round ${r + 1} visit ${i + 1}${i === 0 ? ' (browser just started)' : ''}: first frame ${ms} ms`);
      }
    } finally {
      await browser.close();
    }
  }
  console.log(`first frame, browser just started: ${median(first)}`);
  console.log(`first frame, browser running: ${median(later)}`);
} catch (e) {
  console.log(`first-frame: ${e.message}`);
  status = 1;
} finally {
  server.close();
}
process.exit(status);
