// The page's side of the game, run before main: the command line from the address, the data
// directory on IndexedDB (loaded before the game reads it), the files fetched after the first frame,
// the back navigation and the page's life: loading bar, failure messages, sound in a hidden tab, full
// screen, offline play.
(function() {
  var dataDir = '/data';
  var isBrowser = typeof window === 'object' && typeof document === 'object';

  // "?args=--level%201" adds arguments; the data directory is always the IndexedDB one.
  var args = ['--data-dir', dataDir];
  if (isBrowser) {
    var extra = new URLSearchParams(location.search).get('args');
    if (extra) args = args.concat(extra.split(' ').filter(function(a) { return a.length > 0; }));
  } else if (typeof process === 'object') {
    args = ['--data-dir', dataDir].concat(process.argv.slice(2));
  }
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir(dataDir);
    if (!isBrowser || typeof indexedDB === 'undefined') return;  // node: a folder in memory
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('airtime-data');
    FS.syncfs(true, function(err) {
      if (err) console.error('Storage: the saved game data cannot be read from IndexedDB: ' + err);
      removeRunDependency('airtime-data');
    });
  });

  // The files the first frame does not need (browser/late-files.txt: the music, the developers'
  // ghosts) are not in the first download; the game asks for this list (LateFiles) and waits for
  // each file, which is written into its file system when it arrives.
  var late = { files: (Module.lateFiles || []).map(function(f) { return f[0]; }), arrived: 0, failed: [], done: false };
  late.paths = late.files.map(function(f) { return '/' + f; });
  Module.airtimeLate = late;
  function putLateFile(rel, bytes) {
    var path = '/' + rel;
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
    late.arrived++;
  }

  if (!isBrowser) {
    // Under node the page's folder is on disk: the files are read before the game starts.
    Module.preRun.push(function() {
      var fs = require('fs');
      late.files.forEach(function(rel) { try { putLateFile(rel, fs.readFileSync(__dirname + '/' + rel)); } catch (e) { late.failed.push(rel); } });
      late.done = true;
    });
    // A run under node is headless: it ends when main returns (the threads would keep node alive).
    Module.postRun = [function() { process.exit(typeof EXITSTATUS === 'number' ? EXITSTATUS : 0); }];
    return;
  }

  // ---- The page around the game: loading bar, failure messages, sound, full screen, offline. ----
  var byId = function(id) { return document.getElementById(id); };
  var headless = args.indexOf('--headless') >= 0;

  function showFailure(title, text, canReload) {
    var loading = byId('loading');
    if (loading) loading.classList.remove('shown');
    var box = byId('failure');
    if (!box) return;
    byId('failure-title').textContent = title;
    byId('failure-text').textContent = text;
    byId('failure-reload').style.display = canReload === false ? 'none' : '';
    box.classList.add('shown');
    Module.airtimeFailure = title;
  }
  function hideFailure() { var box = byId('failure'); if (box) box.classList.remove('shown'); Module.airtimeFailure = null; }

  // Why the start failed, in the player's words, from whatever the browser or the runtime threw.
  function explain(message) {
    message = String(message || '');
    if (/out of memory|OOM|enlarge memory|could not allocate memory|Memory\(\)|Array buffer allocation failed/i.test(message)) {
      showFailure('Not enough memory', 'The browser could not give the game the memory it needs to start. ' +
                  'Close other tabs or apps and reload the page.');
    } else if (/NetworkError|Failed to fetch|download|HTTP [0-9]+|: http/i.test(message)) {
      showFailure('The game could not be downloaded', 'Part of the game did not arrive (' + message + '). ' +
                  'Check the connection and reload the page.');
    } else {
      showFailure('The game stopped', 'Something went wrong while the game ran: ' + message);
    }
  }

  function webgl2Available() {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  }
  if (!headless && !webgl2Available()) {
    showFailure('WebGL 2 is not available', 'This browser cannot show the game: it needs WebGL 2, which is ' +
                'switched off or missing here. Use a current version of Chrome, Firefox, Safari or Edge, ' +
                'and turn on hardware acceleration in its settings.', false);
    Module.airtimeNoWebGL = true;
  }

  // The loading bar counts everything the start downloads: the code (its size written into the page
  // by the build) and the packed data, weighted by their sizes.
  var sizes = Module.downloadSizes || { wasm: 1, data: 1 };
  var progress = { wasm: 0, data: 0 };
  function drawProgress() {
    var done = (progress.wasm * sizes.wasm + progress.data * sizes.data) / (sizes.wasm + sizes.data);
    var percent = Math.max(0, Math.min(100, Math.round(done * 100)));
    var fill = byId('bar-fill');
    if (fill) fill.style.width = percent + '%';
    var box = byId('loading');
    if (box) box.setAttribute('aria-valuenow', String(percent));
    var text = byId('loading-text');
    if (text) text.textContent = percent < 100 ? 'Loading… ' + percent + '%' : 'Starting…';
    Module.airtimeProgress = done;
  }
  Module.setStatus = function(text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) { progress.data = Math.min(1, Number(m[1]) / Number(m[2])); drawProgress(); }
  };
  Module.print = function(text) { console.log(text); };
  Module.printErr = function(text) { console.error(text); };

  // The code is fetched here rather than by the runtime so its bytes count on the bar.
  Module.instantiateWasm = function(imports, done) {
    fetch('airtime.wasm', { credentials: 'same-origin' }).then(function(response) {
      if (!response.ok) throw new Error('airtime.wasm: HTTP ' + response.status);
      var reader = response.body.getReader();
      var chunks = [], got = 0;
      function pump() {
        return reader.read().then(function(step) {
          if (step.done) return;
          chunks.push(step.value);
          got += step.value.length;
          progress.wasm = Math.min(1, got / sizes.wasm);
          drawProgress();
          return pump();
        });
      }
      return pump().then(function() {
        var bytes = new Uint8Array(got), at = 0;
        chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
        progress.wasm = 1;
        drawProgress();
        return WebAssembly.instantiate(bytes, imports);
      });
    }).then(function(result) { done(result.instance, result.module); }, function(err) {
      if (err instanceof TypeError) err = 'NetworkError for airtime.wasm (' + err.message + ')';
      explain(err && err.message ? err.message : err);
    });
    return {};
  };
  Module.onAbort = function(what) { explain(what); };
  window.addEventListener('error', function(e) { if (!Module.calledRun || /NetworkError|memory/i.test(e.message)) explain(e.message); });
  window.addEventListener('unhandledrejection', function(e) { if (!Module.calledRun) explain(e.reason && e.reason.message ? e.reason.message : e.reason); });

  Module.onRuntimeInitialized = function() {
    var loading = byId('loading');
    if (loading) loading.classList.remove('shown');
    if (!headless && !Module.airtimeFailure) byId('fullscreen').classList.toggle('available', !!document.documentElement.requestFullscreen);
  };
  Module.onGameEnded = function() {
    // The game is over and its buttons are gone with it: the page says so and offers a new start.
    showFailure('The game has closed', 'Thanks for playing. Reload the page to play again.');
    byId('failure-reload').textContent = 'Play again';
    // Nothing of the game is left to go back to: the browser's back key leaves the page again.
    window.removeEventListener('popstate', onBack);
  };

  // A lost WebGL context (a GPU reset, a driver update) comes back by itself; the game rebuilds then.
  var canvas = Module.canvas;
  canvas.addEventListener('webglcontextlost', function() {
    showFailure('The graphics were interrupted', 'Waiting for the browser to give the game its graphics back…', false);
  });
  canvas.addEventListener('webglcontextrestored', function() { hideFailure(); });

  // Every Web Audio context of the game's OpenAL.
  function audioContexts() {
    if (typeof AL === 'undefined' || !AL.contexts) return [];
    return Object.values(AL.contexts).filter(function(c) { return c && c.audioCtx; }).map(function(c) { return c.audioCtx; });
  }
  // A hidden tab is silent: the game pauses the level and its sounds, and the audio device sleeps.
  // Back in view the device wakes; the level stays paused on its panel until the player resumes.
  document.addEventListener('visibilitychange', function() {
    audioContexts().forEach(function(ctx) {
      if (document.hidden) ctx.suspend(); else if (ctx.state === 'suspended') ctx.resume();
    });
  });

  // Full screen: the corner button, F11, or --fullscreen in the address (at the first touch or
  // key, which browsers require). A phone's browser may then also hold the screen in landscape.
  function toggleFullscreen() {
    var doc = document;
    if (doc.fullscreenElement) { doc.exitFullscreen(); return; }
    var root = doc.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function() {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function() {});
    }).catch(function(e) { console.warn('Full screen was refused: ' + e.message); });
  }
  // In a level the screen's corners hold the touch controls: the button waits in the menus.
  Module.onSceneShown = function(name) { byId('fullscreen').classList.toggle('in-level', name === 'GamePlay'); };
  byId('fullscreen').addEventListener('click', function(e) { e.preventDefault(); toggleFullscreen(); canvas.focus(); });
  window.addEventListener('keydown', function(e) {
    if (e.code !== 'F11') return;
    e.preventDefault();
    e.stopImmediatePropagation();  // the browser's own F11 would leave the game's button state behind
    if (!e.repeat) toggleFullscreen();
  }, true);
  if (args.indexOf('--fullscreen') >= 0) {
    var once = function() { window.removeEventListener('pointerdown', once, true); window.removeEventListener('keydown', once, true); toggleFullscreen(); };
    window.addEventListener('pointerdown', once, true);
    window.addEventListener('keydown', once, true);
  }

  // Offline play and installation; only where the page is served (not from a file). The worker
  // caches every file of the game, so it is registered once the page's own downloads are done and
  // does not compete with them.
  function registerServiceWorker() {
    if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
      navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('Offline play is unavailable: ' + e.message); });
    }
  }

  // After the first frame (C++ calls this): the late files, three at a time, in the list's order.
  // One that does not come is tried again twice; then the game goes on without it.
  Module.onFirstFrame = function() {
    var queue = late.files.slice();
    function fetchOne(rel, attempt) {
      return fetch(rel, { credentials: 'same-origin' }).then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function(buffer) { putLateFile(rel, new Uint8Array(buffer)); }, function(e) {
        if (attempt < 3) return new Promise(function(resolve) { setTimeout(resolve, 2000 * attempt); }).then(function() { return fetchOne(rel, attempt + 1); });
        late.failed.push(rel);
        console.warn('Download: ' + rel + ' did not arrive (' + (e && e.message ? e.message : e) + '); the game goes on without it');
      });
    }
    function lane() { var rel = queue.shift(); return rel ? fetchOne(rel, 1).then(lane) : Promise.resolve(); }
    Promise.all([lane(), lane(), lane()]).then(function() { late.done = true; registerServiceWorker(); });
  };

  // A phone's back key navigates back in the browser. While the game runs, that is the game's back
  // key (dialogs close, the exit dialog opens); a guard entry in the history keeps the page.
  function onBack() {
    history.pushState({airtime: true}, '');
    if (Module._airtime_back_navigation) Module._airtime_back_navigation();
  }
  history.replaceState({airtime: 'base'}, '');
  history.pushState({airtime: true}, '');
  window.addEventListener('popstate', onBack);

  // A page can be closed without notice; saves and the IndexedDB copy are made when it is hidden.
  window.addEventListener('pagehide', function() {
    if (Module._airtime_page_hidden) Module._airtime_page_hidden();
  });
})();
