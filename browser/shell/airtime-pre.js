// The page's side of the game, run before main: the command line from the address, the data
// directory on IndexedDB (loaded before the game reads it), the back navigation and the page's life.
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

  if (!isBrowser) {
    // A run under node is headless: it ends when main returns (the threads would keep node alive).
    Module.postRun = [function() { process.exit(typeof EXITSTATUS === 'number' ? EXITSTATUS : 0); }];
    return;
  }

  Module.onRuntimeInitialized = function() {
    var status = document.getElementById('status');
    if (status) status.style.display = 'none';
  };
  Module.onGameEnded = function() {
    var status = document.getElementById('status');
    if (status) { status.textContent = 'The game has closed. Reload the page to play again.'; status.style.display = ''; }
    // Nothing of the game is left to go back to: the browser's back key leaves the page again.
    window.removeEventListener('popstate', onBack);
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
