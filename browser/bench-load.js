// Measures the first start of the page over emulated networks: bytes transferred and the time to the
// game's first frame, with an empty cache each time, then what follows the first frame (the music)
// and when it is all in. Results go to bench/README.md by hand.
//   NODE_PATH=browser/node_modules node browser/bench-load.js [PAGE_DIR]
// Also writes a screenshot of the loading bar half-way (build/web/screenshots/loading.png).
const { chromium } = require('playwright-core');
const { spawn } = require('node:child_process');
const path = require('node:path');
const fs = require('node:fs');

const root = path.resolve(__dirname, '..');
const pageDir = process.argv[2] || path.join(root, 'build', 'web', 'page');
const shots = path.join(root, 'build', 'web', 'screenshots');
const profiles = [
  { name: '10 Mbit/s, 40 ms', down: 10e6, up: 5e6, latency: 40 },
  { name: '1.6 Mbit/s, 150 ms', down: 1.6e6, up: 0.75e6, latency: 150 },
];

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const server = spawn('python3', [path.join(root, 'browser', 'serve.py'), pageDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((resolve) => server.stdout.once('data', (d) => resolve(String(d).trim())));
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args });
  for (const profile of profiles) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: 'block' });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: profile.latency, downloadThroughput: profile.down / 8, uploadThroughput: profile.up / 8 });
    const bytes = {};
    const urls = {};
    cdp.on('Network.requestWillBeSent', (e) => { urls[e.requestId] = new URL(e.request.url).pathname; });
    cdp.on('Network.loadingFinished', (e) => { bytes[urls[e.requestId] || e.requestId] = e.encodedDataLength; });
    const started = Date.now();
    await page.goto(base);
    let shot = false;
    for (;;) {
      const state = await page.evaluate(() => ({
        progress: globalThis.Module ? Module.airtimeProgress || 0 : 0,
        frames: globalThis.Module && Module.calledRun && Module._airtime_probe ? JSON.parse(Module.UTF8ToString(Module._airtime_probe())).frames : 0,
      }));
      if (!shot && state.progress > 0.45 && profile === profiles[0]) {
        await page.screenshot({ path: path.join(shots, 'loading.png') });
        shot = true;
      }
      if (state.frames >= 1) break;
      await page.waitForTimeout(20);
    }
    const seconds = (Date.now() - started) / 1000;
    const first = { ...bytes };
    const total = Object.values(first).reduce((a, b) => a + b, 0);
    const parts = Object.entries(first).sort((a, b) => b[1] - a[1]).map(([u, n]) => `${u} ${(n / 1e6).toFixed(3)} MB`).join(', ');
    console.log(`${profile.name}: ${(total / 1e6).toFixed(2)} MB transferred, first frame after ${seconds.toFixed(2)} s (${parts})`);
    // Then the files fetched after the first frame (browser/late-files.txt), until the last is in.
    await page.waitForFunction(() => Module.airtimeLate && Module.airtimeLate.done, null, { timeout: 120000, polling: 50 });
    const lateSeconds = (Date.now() - started) / 1000;
    const late = Object.entries(bytes).filter(([u]) => !(u in first)).reduce((a, [, n]) => a + n, 0);
    console.log(`${profile.name}: then ${(late / 1e6).toFixed(2)} MB after the first frame, all in after ${lateSeconds.toFixed(2)} s`);
    await context.close();
  }
  await browser.close();
  server.kill();
})();
