// Plays the web build the way a phone would: Debian's Chromium, a 390 × 844 touch screen.
// Checks that the page loads without console errors, that the first visit goes from the launcher
// straight into mission 1, that a tap and a drag reach the game (its traced touches appear in the
// log), that the canvas shows a rendered scene, that hiding the page saves the records to browser
// storage, and that after a reload with the network gone the saved records are read back, the
// launcher opens the menu, where taps open the map, mission 1's card and play it; and that with
// "?autoplay=1" a first visit's mission 1 is won by the page's autopilot and the map shows its
// stars. Pictures of the steps are kept in the build folder (browser-*.png). Prints the gzipped
// sizes of the build's files and the time from navigation to the first drawn frame.
//
//   node browser-test.mjs BUILD_DIR
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { serve } from '../serve.mjs';

// A first visit has no save files yet: the game logs that as an error by design, and starts fresh.
const expectedErrors = [/^\[error\] BF LOAD DATA: ERROR DATA NOT FOUND !$/];
const buildDir = path.resolve(process.argv[2] || 'build/web');
const failures = [];
const fail = (what) => { failures.push(what); console.log(`FAIL: ${what}`); };

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/install-deps --web installs it)');
}

function reportSizes() {
  let total = 0;
  for (const f of ['korvel.wasm', 'korvel.js', 'korvel.data']) {
    const gz = zlib.gzipSync(fs.readFileSync(path.join(buildDir, f)), { level: 9 }).length;
    total += gz;
    console.log(`size: ${f} ${(gz / 1024).toFixed(0)} KiB gzipped`);
  }
  console.log(`size: together ${(total / 1048576).toFixed(2)} MiB gzipped (goal: at most 3 MB)`);
  if (total > 3e6) fail(`the build is ${total} bytes gzipped, over 3 MB`);
}

// Resolves with the first log line that matches, or rejects after `ms`.
function waitForLine(lines, pattern, ms, what) {
  return new Promise((resolve, reject) => {
    const start = Date.now();
    const poll = () => {
      const hit = lines.find((l) => pattern.test(l));
      if (hit) resolve(hit);
      else if (Date.now() - start > ms) reject(new Error(`timed out after ${ms} ms waiting for ${what}`));
      else setTimeout(poll, 50);
    };
    poll();
  });
}

// Share of pixels of the screenshot that differ clearly from its darkest colour, and how many
// distinct colours it has: a blank or single-colour canvas fails.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      if (d[i] + d[i + 1] + d[i + 2] > 120) lit++;
    }
    return { colours: colours.size, litShare: lit / (d.length / 4) };
  }, png.toString('base64'));
}

// The page's answer for a named control: its box in CSS pixels, or null when it is not shown.
async function controlBox(page, name) {
  return page.evaluate((n) => {
    const answer = Module.ccall('korvel_control', 'string', ['string'], [n]);
    if (!answer) return null;
    const [x, y, w, h, sw, sh] = answer.split(' ').map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + (x + w / 2) * r.width / sw, y: r.top + (sh - (y + h / 2)) * r.height / sh };
  }, name);
}

async function tapControl(page, name) {
  const box = await controlBox(page, name);
  if (!box) throw new Error(`the control "${name}" is not on the screen`);
  await page.touchscreen.tap(box.x, box.y);
}

// Resolves with the page's state line once it matches, or rejects after `ms`.
async function waitForState(page, pattern, ms, what) {
  const start = Date.now();
  let state = '';
  while (Date.now() - start < ms) {
    state = await page.evaluate(() => Module.ccall('korvel_state', 'string', [], []));
    if (pattern.test(state)) return state;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out after ${ms} ms waiting for ${what} (the page shows: ${state})`);
}

async function shoot(page, name) {
  fs.writeFileSync(path.join(buildDir, name), await page.screenshot());
}

async function main() {
  reportSizes();
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html?trace-input`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    // WebGL2 on the CPU: there is no GPU on a CI machine.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true });
    // Counts the page's requests for notification permission: the game must never ask by itself.
    await context.addInitScript(() => {
      window.__korvelPermissionAsks = 0;
      if (typeof Notification === 'undefined') return;
      const ask = Notification.requestPermission.bind(Notification);
      Notification.requestPermission = (...args) => { window.__korvelPermissionAsks++; return ask(...args); };
    });
    const permissionAsks = () => page.evaluate(() => window.__korvelPermissionAsks);
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => {
      const text = m.text();
      lines.push(text);
      if (m.type() === 'error') fail(`console error: ${text}`);
      else if (text.startsWith('[error]') && !expectedErrors.some((e) => e.test(text))) fail(`game error: ${text}`);
    });
    page.on('pageerror', (e) => fail(`page error: ${e.message}`));

    const started = Date.now();
    await page.goto(url);
    await waitForLine(lines, /^\[info\] web: first frame drawn/, 60000, 'the first drawn frame');
    console.log(`time: navigation to the first drawn frame ${Date.now() - started} ms`);
    // The sounds are made after the first frame, a slice per frame.
    const soundLine = await waitForLine(lines, /^\[info\] sounds: /, 20000, 'the sounds made after the first frame');
    console.log(`time: ${soundLine.replace('[info] ', '')} (made between frames)`);
    // The very first start: from the launcher's splash straight into mission 1.
    await waitForLine(lines, /^\[info\] scene "Launcher" loaded/, 5000, 'the launcher scene');
    await waitForLine(lines, /^\[info\] scene "Game" loaded/, 20000, 'mission 1 straight from the launcher');
    console.log('first start: the launcher went straight into mission 1');
    // The data-privacy window of the very first start, over the standing game: continue by a tap.
    await waitForState(page, /privacy=1/, 5000, 'the data-privacy window on the first start');
    await page.waitForTimeout(500);  // the window's opening
    await tapControl(page, 'privacy continue');
    await waitForState(page, /^scene=Game stop=0/, 5000, 'the privacy window closed by a tap');
    console.log('first start: the data-privacy window, answered by a tap');
    if (await permissionAsks() !== 0) fail('the first load asked for notification permission');

    // A tap, then a drag of 200 px upwards, as a finger does them.
    await page.touchscreen.tap(195, 600);
    const cdp = await context.newCDPSession(page);
    const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: 195, y, id: 7 }] });
    await touch('touchStart', 700);
    for (let y = 680; y >= 500; y -= 20) { await touch('touchMove', y); await page.waitForTimeout(16); }
    await touch('touchEnd', 500);
    // A CDP session left attached makes the offline emulation lapse at the next reload
    // (navigator.onLine reads true again), which the connection check below relies on.
    await cdp.detach();
    const tap = await waitForLine(lines, /^\[info\] touch \d+ ended .* after moving [0-9] px/, 5000, 'the tap in the game\'s log');
    const drag = await waitForLine(lines, /^\[info\] touch \d+ ended .* after moving (\d{3,}) px/, 5000, 'the drag in the game\'s log');
    console.log(`input: ${tap.replace('[info] ', '')}; ${drag.replace('[info] ', '')}`);
    // Browsers allow sound only after a touch: the first one opens the device.
    const audio = await waitForLine(lines, /^\[(info|warning)\] (audio device: |the audio device)/, 5000, 'the sound device after the first touch');
    console.log(`audio: ${audio}`);
    if (!audio.startsWith('[info] audio device: openal')) fail(`the sound device did not open on the first touch: ${audio}`);

    await page.waitForTimeout(1500);
    // The music is made a buffer at a time as Web Audio plays it: no OpenAL errors meanwhile.
    const alErrors = lines.filter((l) => /OpenAL error/.test(l));
    if (alErrors.length) fail(`OpenAL reported errors while playing: ${alErrors[0]}`);
    const shot = await page.screenshot();
    fs.writeFileSync(path.join(buildDir, 'browser-test.png'), shot);
    const stats = await pictureStats(page, shot);
    console.log(`picture: ${stats.colours} colours, ${(100 * stats.litShare).toFixed(1)} % lit (browser-test.png)`);
    if (stats.colours < 64 || stats.litShare < 0.005) fail('the screenshot shows no rendered scene');

    // The page hidden, as when the player switches to another app: the records are saved.
    lines.length = 0;
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitForLine(lines, /^\[info\] GAME SAVED !$/, 5000, 'the save when the page is hidden');
    await waitForLine(lines, /data folder synced to browser storage/, 5000, 'the save reaching browser storage');
    console.log('hidden: the records were saved to browser storage');
    const due = await waitForLine(lines, /^\[info\] web: notification ".*" due in (8639\d|8640\d) s$/, 5000,
                                  'the notification scheduled a day ahead on leaving');
    console.log(`hidden: ${due.replace('[info] web: ', '')}`);
    if (await permissionAsks() !== 0) fail('leaving the page asked for notification permission');

    // Reload with the network gone: the offline worker serves the page, IndexedDB the records.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    lines.length = 0;
    await page.reload();
    await waitForLine(lines, /^\[info\] GAME LOADED !$/, 60000, 'the records read back after the reload');
    if (lines.some((l) => /ERROR DATA NOT FOUND/.test(l))) fail('a saved record was not found after the reload');
    await waitForLine(lines, /^\[info\] web: first frame drawn/, 10000, 'a drawn frame after the offline reload');
    console.log('reload: offline, the page started from its cache and read back the records of the first visit');
    await waitForLine(lines, /^\[info\] web: 1 scheduled notification cancelled$/, 10000,
                      'the notification of the first visit, kept in browser storage, cancelled by the start');
    console.log('reload: the start cancelled the notification the first visit had scheduled');

    // Every later start opens the menu: the map, the card of mission 1, play; all by touch.
    await waitForLine(lines, /^\[info\] scene "Menu" loaded/, 20000, 'the menu on the second start');
    // Still offline: the connection watch's next round opens the menu's notice; the network's
    // return (the browser's online event) closes it.
    const online = await page.evaluate(() => navigator.onLine);
    await waitForState(page, /connection=off/, 15000, `the connection notice while offline (navigator.onLine ${online})`);
    await page.waitForTimeout(600);  // the window's opening
    await shoot(page, 'browser-connection-off.png');
    await context.setOffline(false);
    await waitForState(page, /^(?!.*connection=off)/, 5000, 'the notice answering the network\'s return');
    await page.waitForTimeout(2500);  // "on" for 1 s, closing, the layer gone 1 s later
    console.log('connection: the notice opened offline and closed when the network came back');
    await page.waitForTimeout(500);
    await shoot(page, 'browser-menu.png');
    await tapControl(page, 'map');
    await waitForState(page, /panel=Map card=0/, 5000, 'the map after a tap on its button');
    await page.waitForTimeout(800);  // the map scrolls to the current mission
    await shoot(page, 'browser-map.png');
    await tapControl(page, 'mission 1');
    await waitForState(page, /panel=Map card=1/, 5000, 'the card of mission 1');
    await page.waitForTimeout(600);
    await shoot(page, 'browser-card.png');
    lines.length = 0;
    await tapControl(page, 'play');
    await waitForLine(lines, /^\[info\] scene "Game" loaded/, 20000, 'mission 1 started from its card by a tap');
    console.log('menu: map, mission 1\'s card and play, each by a tap');
    await page.close();

    // "?autoplay=1" on a first visit: the page's autopilot plays mission 1 and wins it; its
    // continue leads back to the map, which shows the stars won.
    const autoContext = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                                   isMobile: true, hasTouch: true });
    const auto = await autoContext.newPage();
    const autoLines = [];
    auto.on('console', (m) => {
      autoLines.push(m.text());
      if (m.type() === 'error') fail(`console error (autoplay): ${m.text()}`);
    });
    auto.on('pageerror', (e) => fail(`page error (autoplay): ${e.message}`));
    await auto.goto(`http://127.0.0.1:${server.address().port}/index.html?autoplay=1`);
    await waitForLine(autoLines, /^\[info\] scene "Game" loaded/, 30000, 'mission 1 on the autoplay visit');
    const won = Date.now();
    await waitForState(auto, /scene=Game stop=1 victory=1/, 240000, 'the autopilot\'s victory in mission 1');
    console.log(`autoplay: mission 1 won after ${((Date.now() - won) / 1000).toFixed(0)} s`);
    await shoot(auto, 'browser-victory.png');
    const home = await waitForState(auto, /scene=Menu panel=Map/, 30000, 'the map after the victory');
    const stars = Number((/stars=(\d+)/.exec(home) || [])[1]);
    if (!(stars >= 1)) fail(`the map after the victory holds no stars for mission 1 (${home})`);
    await auto.waitForTimeout(1200);
    await shoot(auto, 'browser-map-after-victory.png');
    console.log(`autoplay: back on the map with ${stars} star(s) for mission 1`);
    await autoContext.close();
  } catch (e) {
    fail(e.message);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) {
    console.log(`browser test: ${failures.length} problem(s)`);
    process.exit(1);
  }
  console.log('browser test: ok');
}

main().catch((e) => { console.log(`FAIL: ${e.stack || e}`); process.exit(1); });
