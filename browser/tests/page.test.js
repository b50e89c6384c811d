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
let server, plain, base, plainBase, browser;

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
  // Any static host: Python's plain file server, which sends no isolation or encoding headers.
  plain = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', pageDir, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  plainBase = await new Promise((resolve, reject) => {
    plain.stdout.once('data', (d) => resolve('http://127.0.0.1:' + /port (\d+)/.exec(String(d))[1]));
    plain.once('exit', (code) => reject(new Error('the plain server stopped: ' + code)));
  });
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  browser = await chromium.launch({ executablePath: chromiumPath(), args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (plain) plain.kill();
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

test('served by a plain static host: the main menu, then the autopilot wins level 1', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const menu = await context.newPage();
  await menu.goto(plainBase + '/airtime.html');
  assert.strictEqual(await menu.evaluate(() => globalThis.crossOriginIsolated), false, 'the page is not cross-origin isolated');
  await waitFor(menu, 'the consent dialog', (p) => p.scene === 'Consent' && p.frames > 10);
  await menu.mouse.click(506, 527);
  await waitFor(menu, 'the main menu', (p) => p.scene === 'MainMenu');
  await menu.close();

  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const started = Date.now();
  await page.goto(plainBase + '/airtime.html?args=--headless%20--scene%20GamePlay%20--level%201%20--autopilot%20--seconds%2060');
  await page.waitForFunction(() => globalThis.Module && Module.calledRun, null, { timeout: 60000 });
  const wall = (Date.now() - started) / 1000;
  const won = lines.map((l) => /Autopilot: level 1 won in ([0-9.]+) s/.exec(l)).find(Boolean);
  assert.ok(won, 'the autopilot reports the win: ' + lines.filter((l) => l.startsWith('Autopilot')).join(' | '));
  console.log(`# autopilot level 1: won in ${won[1]} s of game time, ${wall.toFixed(2)} s in the page (load included)`);
  await context.close();
});

test('the page fills a phone screen; upright it asks for landscape, on its side it plays', async () => {
  for (const [w, h] of [[390, 844], [844, 390]]) {
    const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await page.goto(base + '/airtime.html');
    await waitFor(page, 'the consent dialog', (p) => p.scene === 'Consent' && p.frames > 5);
    const size = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.clientWidth, c.clientHeight, c.width, c.height, document.documentElement.scrollWidth]; });
    assert.deepStrictEqual(size.slice(0, 2), [w, h], 'the canvas covers the screen');
    assert.deepStrictEqual(size.slice(2, 4), [w * 2, h * 2], 'it draws at the capped pixel ratio of 2');
    assert.strictEqual(size[4], w, 'nothing scrolls sideways');
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, `phone_${w}x${h}.png`) });
    const rotate = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    if (h > w) {
      assert.strictEqual(rotate, 'flex', 'a phone held upright is asked to turn');
      assert.match(await page.innerText('#rotate'), /Rotate your device/);
    } else {
      assert.strictEqual(rotate, 'none', 'no rotate overlay in landscape');
      // A tap on Yes reaches the game as a touch.
      await page.touchscreen.tap(334, 280);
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

// The failure overlay's title and text, or null while it is hidden.
async function failure(page) {
  return page.evaluate(() => {
    const box = document.getElementById('failure');
    return box && box.classList.contains('shown') ? box.innerText : null;
  });
}

test('a browser without WebGL 2 is told so on the page', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) { return kind === 'webgl2' ? null : real.call(this, kind, ...rest); };
  });
  const page = await context.newPage();
  await page.goto(base + '/airtime.html');
  await page.waitForFunction(() => document.getElementById('failure').classList.contains('shown'), null, { timeout: 30000 });
  await page.waitForTimeout(1000);  // the game's own start must not cover or clear the message
  const text = await failure(page);
  assert.match(text, /WebGL 2 is not available/);
  assert.match(text, /needs WebGL 2/);
  await page.screenshot({ path: path.join(shots, 'no_webgl2.png') });
  await context.close();
});

test('a download that fails is named on the page', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.route('**/airtime.wasm', (route) => route.fulfill({ status: 404, body: 'gone' }));
  const page = await context.newPage();
  await page.goto(base + '/airtime.html');
  await page.waitForFunction(() => document.getElementById('failure').classList.contains('shown'), null, { timeout: 30000 });
  const text = await failure(page);
  assert.match(text, /could not be downloaded/);
  assert.match(text, /airtime\.wasm: HTTP 404/);
  await page.screenshot({ path: path.join(shots, 'download_failed.png') });
  await context.close();
});

// The mean colour of the canvas's middle band: the drawn world, or black when nothing is drawn.
async function meanColour(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2');
    const w = canvas.width, y = Math.round(canvas.height / 2), out = new Uint8Array(w * 4);
    gl.readPixels(0, y, w, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
    let sum = 0;
    for (let i = 0; i < out.length; i += 4) sum += out[i] + out[i + 1] + out[i + 2];
    return sum / (w * 3);
  });
}

test('a lost WebGL context shows a message, and once restored the game draws again', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(base + '/airtime.html?args=--level%201');
  await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 30);
  const before = await meanColour(page);
  assert.ok(before > 20, `the level is drawn before the loss: ${before}`);

  await page.evaluate(() => { globalThis.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context'); loseContext.loseContext(); });
  await page.waitForFunction(() => document.getElementById('failure').classList.contains('shown'));
  assert.match(await failure(page), /graphics were interrupted/);
  await page.screenshot({ path: path.join(shots, 'context_lost.png') });
  const lostAt = (await probe(page)).frames;
  await waitFor(page, 'frames while the context is gone', (p) => p.frames > lostAt + 10);

  await page.evaluate(() => loseContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById('failure').classList.contains('shown'));
  const restoredAt = (await probe(page)).frames;
  await waitFor(page, 'frames after the restore', (p) => p.frames > restoredAt + 30);
  const after = await meanColour(page);
  await page.screenshot({ path: path.join(shots, 'context_restored.png') });
  assert.ok(lines.some((l) => l.includes('the renderer was rebuilt')), 'the renderer says it rebuilt');
  assert.ok(Math.abs(after - before) < Math.max(25, before * 0.35), `the level is drawn as before: ${after.toFixed(1)} against ${before.toFixed(1)}`);
  await context.close();
});

// Makes the page hidden or visible as a switched tab would.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden tab pauses the level and suspends the sound; back in view the pause panel waits', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(base + '/airtime.html?args=--level%201');
  await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 10);
  await page.mouse.click(640, 300);  // the first click lets the page play sound
  await page.keyboard.down('ArrowUp');
  await page.waitForTimeout(6000);
  assert.strictEqual((await sound(page)).state, 'running');
  const running = await probe(page);
  assert.strictEqual(running.timeScale, 1, 'the level runs');

  await setHidden(page, true);
  await page.keyboard.up('ArrowUp');
  await page.waitForFunction(() => Object.values(AL.contexts).every((c) => !c || c.audioCtx.state === 'suspended'));
  const hidden = await probe(page);
  assert.strictEqual(hidden.timeScale, 0, 'hidden: the time scale is 0');
  assert.strictEqual(hidden.audioPaused, true, 'hidden: the game\'s audio is paused');

  await setHidden(page, false);
  await page.waitForFunction(() => Object.values(AL.contexts).every((c) => !c || c.audioCtx.state === 'running'));
  const cameraBack = (await probe(page)).camera;
  await page.waitForTimeout(1500);
  const back = await probe(page);
  await page.screenshot({ path: path.join(shots, 'hidden_then_back.png') });
  assert.strictEqual(back.timeScale, 0, 'back in view the level stays paused for the player to resume');
  assert.strictEqual(back.audioPaused, true);
  assert.ok(back.frames > hidden.frames, 'frames run again (the pause panel is drawn)');
  assert.ok(Math.hypot(...back.camera.map((c, i) => c - cameraBack[i])) < 0.05, 'the car stands still');
  await context.close();
});

test('after a first visit the game starts offline from the service worker\'s cache', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(base + '/airtime.html');
  await waitFor(page, 'the consent dialog', (p) => p.scene === 'Consent' && p.frames > 5);
  await page.waitForFunction(async () => {
    const ready = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = names.length ? await caches.open(names[0]) : null;
    return ready.active && cache && (await cache.match('airtime.data')) && (await cache.match('airtime.wasm'));
  }, null, { timeout: 60000, polling: 500 });

  await context.setOffline(true);
  const fromWorker = [];
  page.on('response', (r) => { if (r.fromServiceWorker()) fromWorker.push(new URL(r.url()).pathname); });
  await page.reload();
  await waitFor(page, 'the game started offline', (p) => p.scene === 'Consent' && p.frames > 10);
  for (const f of ['/airtime.html', '/airtime.js', '/airtime.wasm', '/airtime.data'])
    assert.ok(fromWorker.includes(f), `${f} came from the service worker: ${fromWorker.join(' ')}`);
  await context.close();
});

test('the game\'s log reaches the console at its level', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const page = await context.newPage();
  const seen = [];
  page.on('console', (m) => seen.push([m.type(), m.text()]));
  // --screenshot is refused in a page with a warning; an unknown level is an error the game survives.
  await page.goto(base + '/airtime.html?args=--screenshot%20x.png%20--level%2099');
  await waitFor(page, 'the menu the missing level falls back to', (p) => p.scene !== '' && p.frames > 5);
  const typeOf = (re) => (seen.find(([, t]) => re.test(t)) || [null])[0];
  assert.strictEqual(typeOf(/^Renderer: quality/), 'log', 'info goes to console.log');
  assert.strictEqual(typeOf(/^Screenshot: the page is the screenshot/), 'warning', 'warnings go to console.warn');
  assert.strictEqual(typeOf(/^Level 99 does not exist/), 'error', 'errors go to console.error');
  await page.evaluate(() => document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext());
  await page.waitForFunction(() => document.getElementById('failure').classList.contains('shown'));
  assert.strictEqual(typeOf(/WebGL context was lost/), 'warning');
  assert.ok(!seen.some(([type, t]) => type === 'error' && /^Renderer: quality|^Random seed/.test(t)), 'no info line is an error');
  await context.close();
});
