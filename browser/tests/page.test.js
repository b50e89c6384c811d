// Browser tests of the web build: headless Chromium (Debian's) drives the page as a player would.
// Run: node --test browser/tests/  (AIRTIME_WEB_PAGE names the built page folder; screenshots go
// to AIRTIME_WEB_SHOTS, default build/web/screenshots).
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const pageDir = process.env.AIRTIME_WEB_PAGE || path.join(root, 'build', 'web', 'page');
const shots = process.env.AIRTIME_WEB_SHOTS || path.join(root, 'build', 'web', 'screenshots');
let server, base, browser;

function chromiumPath() {
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = spawn('python3', [path.join(root, 'browser', 'serve.py'), pageDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim().replace(/\/airtime\.html$/, '')));
    server.once('exit', (code) => reject(new Error('the page server stopped: ' + code)));
  });
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  browser = await chromium.launch({ executablePath: chromiumPath(), args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
});

// The page's probe: frames run, the active scene, the main camera's position.
async function probe(page) {
  return page.evaluate(() => (globalThis.Module && Module.calledRun && Module._airtime_probe ? JSON.parse(Module.UTF8ToString(Module._airtime_probe())) : null));
}

async function waitFor(page, what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page);
    if (last && check(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last probe ${JSON.stringify(last)}`);
}

// The canvas pixel at page coordinates (the drawing buffer is kept between frames).
async function pixel(page, x, y) {
  return page.evaluate(([px, py]) => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2');
    const sx = Math.round(px * canvas.width / canvas.clientWidth);
    const sy = canvas.height - 1 - Math.round(py * canvas.height / canvas.clientHeight);
    const out = new Uint8Array(4);
    gl.readPixels(sx, sy, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
    return Array.from(out.slice(0, 3));
  }, [x, y]);
}

async function readSave(page) {
  return page.evaluate(() => { try { return Module.UTF8ToString ? new TextDecoder().decode(Module.FS.readFile('/data/SavedGame.json')) : null; } catch (e) { return null; } });
}

async function storageSettled(page) {
  await page.waitForFunction(() => Module.airtimeStorage && !Module.airtimeStorage.dirty && !Module.airtimeStorage.running && !Module.airtimeStorage.queued, null, { timeout: 30000 });
}

test('consent, splash, main menu, and a reload that keeps the save file', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(base + '/airtime.html');

  await waitFor(page, 'the consent dialog', (p) => p.scene === 'Consent' && p.frames > 10);
  await page.screenshot({ path: path.join(shots, 'consent.png') });
  const yes = await pixel(page, 506, 527);
  assert.ok(yes[1] > yes[0] + 40 && yes[1] > yes[2] + 40, `the Yes button is green, got ${yes}`);

  await page.mouse.click(506, 527);
  await waitFor(page, 'the splash screen', (p) => p.scene === 'SplashScreen');
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, 'splash.png') });
  await waitFor(page, 'the main menu', (p) => p.scene === 'MainMenu');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(shots, 'main_menu.png') });

  const save = await readSave(page);
  assert.ok(save && save.length > 0, 'the game wrote SavedGame.json');
  await storageSettled(page);
  assert.ok(await page.evaluate(() => Module.airtimeStorage.syncs) > 0, 'the data directory was copied to IndexedDB');

  await page.reload();
  await waitFor(page, 'the game after the reload', (p) => p.frames > 5);
  assert.strictEqual(await readSave(page), save, 'SavedGame.json came back from IndexedDB unchanged');
  const after = await waitFor(page, 'a scene after the reload', (p) => p.scene !== '');
  assert.notStrictEqual(after.scene, 'Consent', 'the consent given before the reload is remembered');
  assert.deepStrictEqual(errors, []);
  await context.close();
});

// Distance the main camera (the chase camera behind the car) travels in `ms`.
async function cameraTravel(page, ms) {
  const a = (await probe(page)).camera;
  await page.waitForTimeout(ms);
  const b = (await probe(page)).camera;
  return Math.hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

test('a level started from the address drives forward while the throttle key is held', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(base + '/airtime.html?args=--level%201');
  await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 10);
  await page.waitForTimeout(5000);  // the count-down before the car may move
  await page.screenshot({ path: path.join(shots, 'level_start.png') });
  const idle = await cameraTravel(page, 1500);
  await page.keyboard.down('ArrowUp');
  const driven = await cameraTravel(page, 3000);
  await page.keyboard.up('ArrowUp');
  await page.screenshot({ path: path.join(shots, 'level_driving.png') });
  assert.ok(driven > 3 && driven > idle * 4, `the car moved with the throttle held: ${driven.toFixed(2)} m, ${idle.toFixed(2)} m without`);
  await context.close();
});

test('the autopilot wins level 1 in the page, run headless as fast as the browser goes', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const started = Date.now();
  await page.goto(base + '/airtime.html?args=--headless%20--scene%20GamePlay%20--level%201%20--autopilot%20--seconds%2060');
  await page.waitForFunction(() => globalThis.Module && Module.calledRun, null, { timeout: 60000 });
  const wall = (Date.now() - started) / 1000;
  const won = lines.map((l) => /Autopilot: level 1 won in ([0-9.]+) s/.exec(l)).find(Boolean);
  assert.ok(won, 'the autopilot reports the win: ' + lines.filter((l) => l.startsWith('Autopilot')).join(' | '));
  console.log(`# autopilot level 1: won in ${won[1]} s of game time, ${wall.toFixed(2)} s in the page (load included)`);
  await context.close();
});

test('the page fills a phone screen in portrait and in landscape', async () => {
  for (const [w, h] of [[390, 844], [844, 390]]) {
    const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(base + '/airtime.html');
    await waitFor(page, 'the consent dialog', (p) => p.scene === 'Consent' && p.frames > 5);
    const size = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight, c.width, c.height, document.documentElement.scrollWidth]; });
    assert.deepStrictEqual(size.slice(0, 2), [w, h], 'the canvas covers the screen');
    assert.deepStrictEqual(size.slice(2, 4), [w * 2, h * 2], 'it draws at the capped pixel ratio of 2');
    assert.strictEqual(size[4], w, 'nothing scrolls sideways');
    await page.screenshot({ path: path.join(shots, `phone_${w}x${h}.png`) });
    if (h > w) {
      // A tap on Yes (where the portrait layout puts it) reaches the game as a touch.
      await page.touchscreen.tap(115, 521);
      await waitFor(page, 'the splash screen after a tap', (p) => p.scene === 'SplashScreen');
    }
    await context.close();
  }
});

// What Emscripten's OpenAL holds: its Web Audio context and the sources playing now.
async function sound(page) {
  return page.evaluate(() => {
    if (typeof AL === 'undefined' || !AL.currentCtx) return null;
    const ctx = AL.currentCtx;
    const playing = Object.values(ctx.sources).filter((s) => s && s.state === 0x1012 /* AL_PLAYING */);
    return { state: ctx.audioCtx.state, playing: playing.length, pitches: playing.map((s) => s.pitch) };
  });
}

test('after the first click the level plays its sounds through OpenAL on Web Audio', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(base + '/airtime.html?args=--level%201');
  await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 10);
  assert.ok(await sound(page), 'the game opened an OpenAL context');
  await page.mouse.click(640, 300);  // the road: the first click lets the page play sound
  await page.keyboard.down('ArrowUp');
  await page.waitForTimeout(9000);  // the count, then the car drives off
  const heard = await sound(page);
  await page.keyboard.up('ArrowUp');
  assert.strictEqual(heard.state, 'running', 'Web Audio runs after the click');
  assert.ok(heard.playing >= 2, `the engine and the level's music play: ${JSON.stringify(heard)}`);
  assert.ok(heard.pitches.some((p) => Math.abs(p - 1) > 0.05), `the engine note follows the revs: ${JSON.stringify(heard.pitches)}`);
  assert.deepStrictEqual(errors, []);
  await context.close();
});
