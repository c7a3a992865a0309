// What the page does for the game around its loop (included before the program's own code).
//
// Saves: the documents folder (where the game keeps its saves, the player's settings and
// the last field day) is a folder of the browser's IndexedDB. It is read from there before
// the game starts, and every change to it is stored back as soon as the step that made it
// is over: one store at a time, each one a single IndexedDB transaction holding the whole
// folder as it stood then, so a page closed or reloaded at any moment finds the folder as
// it was at the end of the last store that finished. The game counts a write (a save, the
// settings, the day) as done only once a store begun after it has finished
// (orvantaWhenSavesStored), and a store the browser refused as a failed write.
// window.orvantaSaves tells the tests whether a store is pending.
//
// Environment: the game reads its environment variables as on the desktop (the reward
// server's address, ORVANTA_REWARD_ADDRESS), from window.orvantaEnvironment when a script
// that runs before the page's own has set it: a test's browser, or a site that serves the
// game with a reward server of its own in its copy of the page. Nothing in the page's
// address reaches it, so no link can send a player's claim elsewhere.
//
// Focus: the game hears of the page being hidden (another tab, a closed lid, a tab about to
// be closed) as of the window losing the focus, and pauses the field. A hidden page gets no
// animation frames, and may be closed without another event: the game takes one turn there
// and then, to hear it and write down what it keeps (the field day so far), and the store
// of what it wrote begins before the handler returns.
//
// Full screen: F11 (or Alt+Enter, as on the desktop) asks the browser for it, and again to
// leave it. Browsers grant it only inside the key's own event, which the game hears of a
// frame later: the page answers the key itself, and the game does not see it. The pause
// veil's "Full screen" button is answered the same way: the game tells the page where it
// is drawn, and a press that begins and ends there asks for full screen (or leaves it) in
// the release's own event; the game, hearing of the press later, leaves it be. Pressed by
// the keyboard's focus, the game asks the page, still within the key's grace.
var orvantaSavesFolder = '/home/web_user/Documents';
var orvantaSaves = { storing: false, pending: false, stored: 0, failures: 0, lastError: '' };
var orvantaSavesWaiting = [];  // told of the next store's end
if (typeof window !== 'undefined') window.orvantaSaves = orvantaSaves;

function orvantaStoreSaves() {
  if (orvantaSaves.storing) {
    orvantaSaves.pending = true;
    return;
  }
  orvantaSaves.storing = true;
  orvantaSaves.pending = false;
  var carried = orvantaSavesWaiting;
  orvantaSavesWaiting = [];
  FS.syncfs(false, function (error) {
    orvantaSaves.storing = false;
    if (error) {
      orvantaSaves.failures++;
      orvantaSaves.lastError = String(error);
      console.error('orvanta: the saves could not be stored in the browser: ' + error);
    } else {
      orvantaSaves.stored++;
    }
    if (orvantaSaves.pending) orvantaStoreSaves();
    carried.forEach(function (told) { told(error ? String(error) : ''); });
  });
}

// `told` hears, with the browser's reason or '', how the first store that begins after
// this call ended: it carries every change made before it.
function orvantaWhenSavesStored(told) {
  orvantaSavesWaiting.push(told);
  orvantaSavesChanged(orvantaSavesFolder);
}

function orvantaSavesChanged(path) {
  if (typeof path !== 'string' || path.indexOf(orvantaSavesFolder) !== 0) return;
  if (orvantaSaves.pending || orvantaSaves.storing) {
    orvantaSaves.pending = true;
    return;
  }
  orvantaSaves.pending = true;
  // After the step that wrote: a save's frames, or a rename, are stored whole.
  setTimeout(function () { if (orvantaSaves.pending && !orvantaSaves.storing) orvantaStoreSaves(); }, 0);
}

// A store is one IndexedDB transaction, all or nothing: a file the browser refuses gives
// the whole store up, so what it holds stays as the last store left it, and a store the
// browser gives up by itself (its quota full at the commit) is reported as failed rather
// than never reported at all. The file system's own handlers lose the browser's reason
// for a refused file, so the transaction's events are heard here.
function orvantaStoreAllOrNothing() {
  var giveUp = function (transaction) {
    try { transaction.abort(); } catch (over) { /* it has ended already */ }
  };
  var watch = function (name) {
    var original = IDBFS[name];
    IDBFS[name] = function () {
      var args = Array.prototype.slice.call(arguments);
      var store = args[0], told = args[args.length - 1];
      var transaction = store.transaction;
      if (!transaction.orvantaWatched) {
        transaction.orvantaWatched = true;
        transaction.addEventListener('error', function (event) {
          giveUp(transaction);
          told((event.target && event.target.error) || new Error('the browser refused a file'));
        });
        transaction.addEventListener('abort', function () {
          told(transaction.error || new Error('the browser gave the store up'));
        });
      }
      args[args.length - 1] = function (error) {
        if (error) giveUp(transaction);
        told(error);
      };
      return original.apply(IDBFS, args);
    };
  };
  watch('storeRemoteEntry');
  watch('removeRemoteEntry');
}

// Every change to a file under the folder goes through one of these.
function orvantaWatchSaves() {
  var pathOfStream = function (stream) { return stream && stream.path; };
  var watch = function (name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      orvantaSavesChanged(pathOf.apply(null, arguments));
      return result;
    };
  };
  watch('write', pathOfStream);
  watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
  watch('truncate', function (path) { return typeof path === 'string' ? path : (path && path.path); });
  watch('rename', function (from) { return from; });
  watch('unlink', function (path) { return path; });
  watch('rmdir', function (path) { return path; });
  watch('mkdir', function (path) { return path; });
  watch('open', function (path, flags) {
    return typeof path === 'string' && (flags & 64 /* O_CREAT */ || flags & 512 /* O_TRUNC */) ? path : null;
  });
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var given = typeof window !== 'undefined' && window.orvantaEnvironment;
  if (given && typeof given === 'object') {
    Object.keys(given).forEach(function (name) { ENV[name] = String(given[name]); });
  }
});
Module.preRun.push(function () {
  FS.mkdirTree(orvantaSavesFolder);
  FS.mount(IDBFS, {}, orvantaSavesFolder);
  addRunDependency('orvanta-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('orvanta: the saves could not be read from the browser: ' + error);
    orvantaWatchSaves();
    orvantaStoreAllOrNothing();
    removeRunDependency('orvanta-saves');
  });
});

function orvantaToggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(function (error) {
      console.error('orvanta: the browser refused full screen: ' + error);
    });
  }
}

var orvantaFullScreenButton = { owner: 0, area: null, pressedInside: false, answered: false };
if (typeof window !== 'undefined') window.orvantaFullScreenButton = orvantaFullScreenButton;

function orvantaFullScreenArea(owner, x, y, width, height) {
  orvantaFullScreenButton.owner = owner;
  orvantaFullScreenButton.area = { x: x, y: y, width: width, height: height };
}

function orvantaFullScreenAreaGone(owner) {
  if (orvantaFullScreenButton.owner !== owner) return;
  orvantaFullScreenButton.owner = 0;
  orvantaFullScreenButton.area = null;
}

function orvantaFullScreenPressed() {
  if (orvantaFullScreenButton.answered) {
    orvantaFullScreenButton.answered = false;
    return;
  }
  orvantaToggleFullScreen();
}

function orvantaOnFullScreenButton(event) {
  var area = orvantaFullScreenButton.area;
  var canvas = document.getElementById('canvas');
  if (!area || !canvas) return false;
  var box = canvas.getBoundingClientRect();
  var x = event.clientX - box.left, y = event.clientY - box.top;
  return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

if (typeof document !== 'undefined') {
  window.addEventListener('pointerdown', function (event) {
    orvantaFullScreenButton.pressedInside = orvantaOnFullScreenButton(event);
  }, true);
  window.addEventListener('pointerup', function (event) {
    var inside = orvantaFullScreenButton.pressedInside && orvantaOnFullScreenButton(event);
    orvantaFullScreenButton.pressedInside = false;
    if (!inside) return;
    orvantaFullScreenButton.answered = true;
    orvantaToggleFullScreen();
  }, true);
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden) return;
    window.dispatchEvent(new Event('blur'));
    if (Browser.mainLoop.func) Browser.mainLoop.runIter(Browser.mainLoop.func);
    if (orvantaSaves.pending && !orvantaSaves.storing) orvantaStoreSaves();
  });
  window.addEventListener('keydown', function (event) {
    const asked = event.key === 'F11' || (event.key === 'Enter' && event.altKey);
    if (!asked || event.repeat) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    orvantaToggleFullScreen();
  }, true);
}
