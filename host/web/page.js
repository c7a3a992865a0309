// What the page does for the game around its loop (included before the program's own code).
//
// Saves: the documents folder (where the game keeps its saves, the player's settings and
// the last field day) is a folder of the browser's IndexedDB. It is read from there before
// the game starts, and every change to it is stored back as soon as the step that made it
// is over: one store at a time, each one a single IndexedDB transaction holding the whole
// folder as it stood then, so a page closed or reloaded at any moment finds the folder as
// it was at the end of the last store that finished. window.orvantaSaves tells the tests
// whether a store is pending.
//
// Focus: the game hears of the page being hidden (another tab, a closed lid) as of the
// window losing the focus, and pauses the field.
//
// Full screen: F11 (or Alt+Enter, as on the desktop) asks the browser for it, and again to
// leave it. Browsers grant it only inside the key's own event, which the game hears of a
// frame later: the page answers the key itself, and the game does not see it.
var orvantaSavesFolder = '/home/web_user/Documents';
var orvantaSaves = { storing: false, pending: false, stored: 0, failures: 0, lastError: '' };
if (typeof window !== 'undefined') window.orvantaSaves = orvantaSaves;

function orvantaStoreSaves() {
  if (orvantaSaves.storing) {
    orvantaSaves.pending = true;
    return;
  }
  orvantaSaves.storing = true;
  orvantaSaves.pending = false;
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
  });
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
  FS.mkdirTree(orvantaSavesFolder);
  FS.mount(IDBFS, {}, orvantaSavesFolder);
  addRunDependency('orvanta-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('orvanta: the saves could not be read from the browser: ' + error);
    orvantaWatchSaves();
    removeRunDependency('orvanta-saves');
  });
});

if (typeof document !== 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) window.dispatchEvent(new Event('blur'));
  });
  window.addEventListener('keydown', function (event) {
    const asked = event.key === 'F11' || (event.key === 'Enter' && event.altKey);
    if (!asked || event.repeat) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function (error) {
        console.error('orvanta: the browser refused full screen: ' + error);
      });
    }
  }, true);
}
