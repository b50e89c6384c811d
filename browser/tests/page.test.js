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

// The game's UI as laid out in the last frame (src/platform/present/web/web_present.cpp), in CSS
// pixels of the page: each drawn image and text with its rectangle and whether it takes touches.
async function uiLayout(page) {
  return page.evaluate(() => {
    const layout = JSON.parse(Module.UTF8ToString(Module._airtime_ui_layout()));
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const k = canvas.width / layout.width;
    return layout.items.map((item) => ({ ...item, rect: [canvas.left + item.rect[0] * k, canvas.top + item.rect[1] * k, item.rect[2] * k, item.rect[3] * k] }));
  });
}

const overlap = (a, b) => Math.max(0, Math.min(a[0] + a[2], b[0] + b[2]) - Math.max(a[0], b[0])) *
                          Math.max(0, Math.min(a[1] + a[3], b[1] + b[3]) - Math.max(a[1], b[1]));

test('on phones held sideways the touch controls are thumb-sized, apart, clear of the readouts and the notch', async () => {
  // 9 mm is 48 CSS px; a notched phone on its side keeps 47 px each side and 21 below for itself.
  const thumb = 48;
  for (const [w, h, inset] of [[844, 390, { left: 47, right: 47, top: 0, bottom: 21 }], [667, 375, { left: 0, right: 0, top: 0, bottom: 0 }], [667, 375, { left: 47, right: 47, top: 0, bottom: 21 }]]) {
    const context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await (await context.newCDPSession(page)).send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
    await page.goto(base + '/airtime.html?args=--level%201');
    await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 10);
    const shape = `${w}x${h}${inset.left ? ' with a notch' : ''}`;
    let items = [];
    for (let i = 0; i < 100 && !items.some((it) => it.button && it.path.endsWith('/Accelerate')); ++i) {
      await page.waitForTimeout(100);
      items = await uiLayout(page);
    }
    await page.screenshot({ path: path.join(shots, `phone_level_${w}x${h}${inset.left ? '_notch' : ''}.png`) });
    const buttons = items.filter((it) => it.button);
    const names = buttons.map((b) => b.path);
    for (const want of ['Canvas/PauseButton', 'Canvas/ReviveButton', '/Accelerate', '/Brake', '/SteerButtons/Left', '/SteerButtons/Right'])
      assert.ok(names.some((n) => n.endsWith(want)), `${shape}: ${want} is on screen: ${names}`);
    const readouts = items.filter((it) => /^Canvas\/(Hud\/Speed|Hud\/Revives|Hud\/Objectives|Timer)$/.test(it.path));
    assert.ok(readouts.length >= 3, `${shape}: the readouts are drawn: ${readouts.map((r) => r.path)}`);
    const safe = [inset.left, inset.top, w - inset.left - inset.right, h - inset.top - inset.bottom];
    for (const b of buttons) {
      const size = Math.min(b.rect[2], b.rect[3]);
      assert.ok(size >= thumb, `${shape}: ${b.path} is ${size.toFixed(1)} CSS px across, under a thumb's ${thumb}`);
      assert.ok(Math.abs(overlap(b.rect, safe) - b.rect[2] * b.rect[3]) < 1, `${shape}: ${b.path} lies inside the safe area`);
      for (const other of buttons.concat(readouts))
        if (other !== b) assert.strictEqual(overlap(b.rect, other.rect), 0, `${shape}: ${b.path} overlaps ${other.path}`);
    }
    // The page's full-screen button keeps out of the level's corners.
    assert.strictEqual(await page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display), 'none');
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

// The level's music playing now: Emscripten's OpenAL sources that stream (music is queued in pieces;
// effects play from one buffer).
async function musicPlaying(page) {
  return page.evaluate(() => Object.values(AL.currentCtx.sources).filter((s) => s && s.state === 0x1012 && s.type === 0x1029 /* AL_STREAMING */).length);
}

function fileInPage(page, path) {
  return page.evaluate((p) => { try { Module.FS.stat(p); return true; } catch (e) { return false; } }, path);
}

test('the music downloads after the first frame and plays once it is in; until then the level runs without it', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  // The music is held back until the level is under way, as on a slow line.
  const held = [];
  let release = false;
  await context.route('**/assets/sounds/*.ogg', (route) => (release ? route.continue() : held.push(route)));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(base + '/airtime.html?args=--level%201');
  const started = await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 10);
  const late = await page.evaluate(() => Module.airtimeLate.files);
  assert.ok(late.includes('assets/sounds/music_menu.ogg') && late.some((f) => f.endsWith('.ghost')), `the music and the ghosts come later: ${late}`);
  assert.ok(held.length > 0, 'the page asked for the music after the first frame');
  assert.strictEqual(await fileInPage(page, '/assets/sounds/music_level_canyon.ogg'), false, 'the first download has no music');

  await page.mouse.click(640, 300);  // the first click lets the page play sound
  await page.waitForTimeout(1500);
  assert.strictEqual(await musicPlaying(page), 0, 'no music while its file is on its way');
  // The level runs on meanwhile; on a busy two-core machine the software renderer may need more
  // than the pause above for ten frames.
  await waitFor(page, 'the level running on without its music', (p) => p.frames > started.frames + 10, 30);
  assert.strictEqual(await musicPlaying(page), 0, 'still no music while its file is on its way');

  release = true;
  held.forEach((route) => route.continue());
  await page.waitForFunction(() => Module.airtimeLate.done, null, { timeout: 30000 });
  const arrived = await page.evaluate(() => [Module.airtimeLate.arrived, Module.airtimeLate.failed]);
  assert.deepStrictEqual(arrived, [late.length, []], 'every late file arrived');
  await page.waitForFunction(() => Object.values(AL.currentCtx.sources).some((s) => s && s.state === 0x1012 && s.type === 0x1029), null, { timeout: 15000 });
  assert.strictEqual(await musicPlaying(page), 1, 'the level\'s music plays once it is in');
  assert.deepStrictEqual(errors, [], 'no error on the way');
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

test('the level is drawn with textures and shadows, not a flat or blank frame', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  // A fixed preset: the automatic one may change its mind between the frames compared.
  await page.goto(base + '/airtime.html?args=--level%201%20--quality%20medium');
  await waitFor(page, 'the level', (p) => p.scene === 'GamePlay' && p.frames > 10);
  await page.waitForTimeout(1000);
  const frames = async (n) => {
    const at = (await probe(page)).frames;
    await waitFor(page, `${n} more frames`, (p) => p.frames >= at + n);
  };
  // The drawing buffer as luminance, kept in the page under `name`.
  const grab = (name) => page.evaluate((n) => {
    const canvas = document.getElementById('canvas');
    const gl = canvas.getContext('webgl2');
    const px = new Uint8Array(canvas.width * canvas.height * 4);
    gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, px);
    const lum = new Float32Array(canvas.width * canvas.height);
    for (let i = 0; i < lum.length; ++i) lum[i] = 0.299 * px[4 * i] + 0.587 * px[4 * i + 1] + 0.114 * px[4 * i + 2];
    (globalThis.lookFrames ||= {})[n] = lum;
  }, name);
  // Standing at the start, the same frame drawn with shadows, without, and with them again.
  await grab('shadows');
  await page.evaluate(() => Module._airtime_draw_shadows(0));
  await frames(3);
  await grab('none');
  await page.screenshot({ path: path.join(shots, 'look_no_shadows.png') });
  await page.evaluate(() => Module._airtime_draw_shadows(1));
  await frames(3);
  await grab('again');
  await page.screenshot({ path: path.join(shots, 'look_gameplay.png') });

  const look = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const W = canvas.width, H = canvas.height, f = globalThis.lookFrames;
    // The world only: the UI's rectangles are left out (rows counted from the top).
    const ui = new Uint8Array(W * H);
    for (const { rect: [x, y, w, h] } of JSON.parse(Module.UTF8ToString(Module._airtime_ui_layout())).items)
      for (let r = Math.max(0, y); r < Math.min(H, y + h); ++r) ui.fill(1, r * W + Math.max(0, x), r * W + Math.min(W, x + w));
    const at = (row, col) => (H - 1 - row) * W + col;  // readPixels rows run from the bottom
    // Share of the world below the horizon (the lower two thirds) darker / lighter by 12 levels in a than in b.
    const compare = (a, b) => {
      let darker = 0, lighter = 0, n = 0;
      for (let row = Math.floor(H / 3); row < H; ++row)
        for (let col = 0; col < W; ++col) {
          if (ui[row * W + col]) continue;
          const d = a[at(row, col)] - b[at(row, col)];
          ++n;
          if (d < -12) ++darker;
          if (d > 12) ++lighter;
        }
      return { darker: darker / n, lighter: lighter / n };
    };
    // Mean difference between neighbouring pixels in a box (left, top, right, bottom): fine detail.
    const detail = (frame, l, t, r, b) => {
      let sum = 0, n = 0;
      for (let row = t; row < b; ++row)
        for (let col = l; col < r; ++col) {
          if (ui[row * W + col] || ui[row * W + col + 1] || ui[(row + 1) * W + col]) continue;
          sum += Math.abs(frame[at(row, col)] - frame[at(row, col + 1)]) + Math.abs(frame[at(row, col)] - frame[at(row + 1, col)]);
          ++n;
        }
      return n > 1000 ? sum / n : NaN;
    };
    let mean = 0;
    for (const v of f.shadows) mean += v / f.shadows.length;
    // The road just ahead of the camera, either side of the speedometer; the sky high up.
    const road = Math.min(detail(f.none, Math.round(W * 0.3), Math.round(H * 0.83), Math.round(W * 0.4), Math.round(H * 0.95)),
                          detail(f.none, Math.round(W * 0.6), Math.round(H * 0.83), Math.round(W * 0.7), Math.round(H * 0.95)));
    const sky = detail(f.none, Math.round(W * 0.25), Math.round(H * 0.03), Math.round(W * 0.38), Math.round(H * 0.11));
    return { mean, road, sky, shadowed: compare(f.shadows, f.none), steady: compare(f.shadows, f.again) };
  });
  console.log(`# look: ${JSON.stringify(look)}`);
  assert.ok(look.mean > 40 && look.mean < 230, `a drawn frame, not black or white: mean ${look.mean.toFixed(1)}`);
  assert.ok(look.shadowed.darker > 0.001, `shadows darken the ground: ${(look.shadowed.darker * 100).toFixed(2)} % of it`);
  assert.ok(look.shadowed.lighter < look.shadowed.darker / 20, `and only darken: ${JSON.stringify(look.shadowed)}`);
  // The car stands at the start: the frames compared differ in their shadows and hardly anywhere else.
  assert.ok(look.steady.darker + look.steady.lighter < look.shadowed.darker / 20, `the same frame twice: ${JSON.stringify(look.steady)}`);
  assert.ok(look.road > 1 && look.road > 5 * look.sky, `the road's texture shows fine detail: ${look.road.toFixed(2)} against the sky's ${look.sky.toFixed(2)}`);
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
    return ready.active && cache && (await cache.match('airtime.data')) && (await cache.match('airtime.wasm')) &&
      (await cache.match('assets/sounds/music_menu.ogg'));
  }, null, { timeout: 60000, polling: 500 });

  await context.setOffline(true);
  const fromWorker = [];
  page.on('response', (r) => { if (r.fromServiceWorker()) fromWorker.push(new URL(r.url()).pathname); });
  await page.reload();
  await waitFor(page, 'the game started offline', (p) => p.scene === 'Consent' && p.frames > 10);
  await page.waitForFunction(() => Module.airtimeLate.done, null, { timeout: 30000 });
  assert.deepStrictEqual(await page.evaluate(() => Module.airtimeLate.failed), [], 'the late files came offline too');
  for (const f of ['/airtime.html', '/airtime.js', '/airtime.wasm', '/airtime.data', '/assets/sounds/music_menu.ogg'])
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
