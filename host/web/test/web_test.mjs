// The browser build played in headless Chromium as a player would: with the mouse, the
// keyboard and touch, its saves kept in the browser's storage across reloads.
//
//   node --test web_test.mjs   (ORVANTA_WEB_SITE: the built page's folder;
//                               ORVANTA_SOURCE: the source tree, for the desktop's pictures;
//                               ORVANTA_WEB_OUT: where the screenshots go;
//                               ORVANTA_TEST_SAVE: the test tool that writes a saved game,
//                               built for node)
//
// The places tapped are where the screens put their buttons in a 1280 × 720 page, as in
// the desktop's window tests; the pictures compared with are the desktop's own screens.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openGame, serve } from './browser.mjs';
import { difference, png, range, scrolledDown, shot } from './pictures.mjs';
import { makeCertificate, rewardServer } from './reward_server.mjs';

const site = process.env.ORVANTA_WEB_SITE;
const source = process.env.ORVANTA_SOURCE;
const out = process.env.ORVANTA_WEB_OUT || mkdtempSync(join(tmpdir(), 'orvanta-web-shots-'));
assert.ok(site && source, 'ORVANTA_WEB_SITE and ORVANTA_SOURCE name the page and the sources');
mkdirSync(out, { recursive: true });
const story = (name) => png(join(source, 'app/screens/story/goldens', name + '.png'));
const field = (name) => png(join(source, 'app/screens/field/goldens', name + '.png'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const TUTORIAL = [440, 210, 400, 300];  // the field tutorial's panel at 1280 × 720

let server, analysis, analysisBrowser;
before(async () => {
  server = await serve(site);
  analysisBrowser = await launch();
  analysis = await analysisBrowser.browser.newPage();
});
after(async () => {
  await analysisBrowser?.close();
  server?.close();
});

// Keeps a screenshot for whoever looks into a failure.
async function keep(page, name) {
  const picture = await shot(page);
  writeFileSync(join(out, name + '.png'), Buffer.from(picture.split(',')[1], 'base64'));
  return picture;
}

// The name of the picture among `candidates` nearest to `picture` within `rect`, and the distances.
async function nearest(picture, candidates, rect) {
  const distances = {};
  for (const [name, other] of Object.entries(candidates)) distances[name] = await difference(analysis, picture, other, rect);
  return [Object.keys(distances).reduce((a, b) => (distances[a] <= distances[b] ? a : b)), distances];
}

async function assertShows(picture, expected, candidates, rect, what) {
  const [name, distances] = await nearest(picture, candidates, rect);
  assert.equal(name, expected, `${what}: the page is nearest to ${name}, not ${expected} (${JSON.stringify(distances)})`);
  return distances[expected];
}

// The saves stored in the browser: none pending, none failed.
async function savesStored(page) {
  await page.waitForFunction(() => window.orvantaSaves && !window.orvantaSaves.pending && !window.orvantaSaves.storing,
    { timeout: 20000 });
  const saves = await page.evaluate(() => window.orvantaSaves);
  assert.equal(saves.failures, 0, 'storing the saves failed: ' + saves.lastError);
}

// The files of the saves' folder as IndexedDB holds them, by name: opened from a page of
// the same site while the game is not running, so nothing stores over them meanwhile.
const SAVES = '/home/web_user/Documents';
async function storedFiles(page, change) {
  return page.evaluate(async (folder, changeText) => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open(folder);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const keys = await new Promise((resolve) => { const r = store.getAllKeys(); r.onsuccess = () => resolve(r.result); });
    const files = {};
    for (const key of keys) {
      const entry = await new Promise((resolve) => { const r = store.get(key); r.onsuccess = () => resolve(r.result); });
      if (!entry.contents) continue;
      const name = key.slice(folder.length + 1);
      if (changeText) {
        const changed = new Function('return (' + changeText + ')')()(name, entry.contents);
        if (changed) {
          entry.contents = changed;
          entry.timestamp = new Date();
          await new Promise((resolve) => { const r = store.put(entry, key); r.onsuccess = resolve; });
        }
      }
      files[name] = Array.from(entry.contents);
    }
    db.close();
    return files;
  }, SAVES, change ? change.toString() : null);
}

const text = (bytes) => Buffer.from(bytes).toString('latin1');

// Puts `files` (name: bytes) into the saves' folder as IndexedDB holds it, over what is
// there: from a page of the same site while the game is not running, after the game has
// run once in this browser and made the folder.
async function putFiles(page, files) {
  const entries = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, Array.from(bytes)]));
  await page.evaluate(async (folder, given) => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open(folder);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const transaction = db.transaction('FILE_DATA', 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    for (const [name, bytes] of Object.entries(given)) {
      store.put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes) }, folder + '/' + name);
    }
    await new Promise((resolve, reject) => { transaction.oncomplete = resolve; transaction.onerror = () => reject(transaction.error); });
    db.close();
  }, SAVES, entries);
}

// The game's console lines that begin with `start`, once there is one (or the time is up).
async function linesStarting(page, start, timeout = 20000) {
  const found = () => page.orvantaConsole.filter((line) => line.startsWith(start));
  for (const until = Date.now() + timeout; found().length === 0 && Date.now() < until;) await sleep(200);
  return found();
}

// A new game with the mouse: "New Game", the name typed, the difficulty, the first slot,
// the introduction tapped through, to the field's tutorial.
async function newGameByMouse(page, name) {
  const tap = async (x, y, wait = 700) => { await page.mouse.click(x, y); await sleep(wait); };
  await sleep(1500);  // the cover fades in
  await tap(640, 502);  // "New Game"
  await tap(640, 322, 300);  // the name field
  await page.keyboard.type(name, { delay: 50 });
  await tap(640, 362);  // "CONFIRM"
  await tap(784, 399);  // "OK": the name is final
  await tap(640, 478);  // "CONFIRM" the difficulty (real)
  await tap(640, 270);  // the first slot, "This is empty"
  for (let i = 0; i < 19; ++i) await tap(640, 100, 250);  // the introduction, line by line
  await sleep(3500);  // the day's card, then the field
}

// The same with the keyboard alone.
async function newGameByKeyboard(page, name) {
  const key = async (k, wait = 600) => { await page.keyboard.press(k); await sleep(wait); };
  await sleep(1500);
  await key('Tab');  // the focus shows, on "New Game"
  await key('Enter');  // the name page, typing into its field
  await page.keyboard.type(name, { delay: 50 });
  await key('Enter');  // "Your name is ...", "OK" focused
  await key('Enter');
  for (let i = 0; i < 3; ++i) await key('Tab', 300);  // to "CONFIRM"
  await key('Enter');  // the difficulty as it stands
  await key('Enter');  // the first slot
  for (let i = 0; i < 19; ++i) await key('Enter', 300);  // the introduction
  await sleep(3500);
}

const fieldOrOthers = () => ({
  tutorial: field('tutorial_0_1280x720'), day: story('day'), save: story('cover_save'),
  job: story('introduction_job'), wife: story('introduction_wife'),
});

test('the cover is drawn as on the desktop, in a page titled orvanta with its icon; F11 or Alt+Enter fills the screen', async () => {
  const game = await launch();
  try {
    const page = await openGame(game.browser, server.url);
    await sleep(2500);  // the fade-ins
    const cover = await keep(page, 'web_cover');
    const distance = await assertShows(cover, 'main', {
      main: story('cover_main'), load: story('cover_load'), difficulty: story('cover_difficulty'), name: story('cover_name'),
    }, undefined, 'the cover');
    assert.ok(distance < 0.06, `the cover is ${distance.toFixed(3)} from the desktop's`);
    assert.equal(await page.title(), 'orvanta');
    const icon = await page.$eval('link[rel=icon]', (link) => link.href);
    const fetched = await page.evaluate(async (address) => (await fetch(address)).status, icon);
    assert.equal(fetched, 200, 'the page\'s icon is served');
    // The canvas fills the page, at the device's pixels.
    const size = await page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
    assert.deepEqual(size, [1280, 720, 1280, 720]);
    // F11 asks the browser for full screen, and F11 again leaves it.
    await page.focus('#canvas');
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
    // The page still fills the window, at its pixels.
    const after = await page.$eval('#canvas', (c) => [c.width, c.height]);
    assert.deepEqual(after, [1280, 720]);
  } finally {
    await game.close();
  }
});

// In the page, before its own code: each audio context the page makes is kept, and noted on
// the console as it is made (with the line spelled out: the function runs in the page).
const AUDIO_MADE = 'test: an audio context made';
function watchAudio() {
  const Made = window.AudioContext;
  window.orvantaAudioContexts = [];
  window.AudioContext = class extends Made {
    constructor(...args) {
      super(...args);
      window.orvantaAudioContexts.push(this);
      console.log('test: an audio context made');
    }
  };
}

// Resolves once `line` is on the page's console, without running anything in the page.
async function heard(page, line, ms = 5000) {
  for (const giveUp = Date.now() + ms; Date.now() < giveUp; await sleep(50)) {
    if (page.orvantaConsole.includes(line)) return true;
  }
  return false;
}

test('sound opens with the player\'s first key, click or touch, not before; with no sound in the browser the game goes on silent, saying so once', async () => {
  const game = await launch({ autoplay: false });
  try {
    const firsts = {
      key: (page) => page.keyboard.press('Tab'),
      click: (page) => page.mouse.click(640, 100),
      touch: (page) => page.touchscreen.tap(640, 100),
    };
    for (const [first, press] of Object.entries(firsts)) {
      const page = await openGame(game.browser, server.url, { beforeLoad: watchAudio, untouched: true });
      await sleep(1500);  // many of the loop's turns after the first frame
      assert.ok(!page.orvantaConsole.includes(AUDIO_MADE), `an audio context was made before the player's first ${first}`);
      await press(page);
      assert.ok(await heard(page, AUDIO_MADE), `no audio context was made after the player's first ${first}`);
      await page.waitForFunction(() => window.orvantaAudioContexts[0].state === 'running', { timeout: 5000 })
        .catch(async () => assert.fail(`after the first ${first} the page's sound is ${await page.evaluate(
          () => window.orvantaAudioContexts[0].state)}`));
      await sleep(300);
      const lines = page.orvantaConsole;
      assert.equal(lines.filter((line) => line === AUDIO_MADE).length, 1, `audio contexts after the first ${first}`);
      assert.deepEqual(lines.filter((line) => line.startsWith('audio player:')), [], `after the first ${first}`);
      await page.close();
    }

    // A browser without sound: the first key tries the device, the game says why once, and
    // goes on to the name page.
    const page = await openGame(game.browser, server.url, {
      beforeLoad: () => { window.AudioContext = window.webkitAudioContext = undefined; }, untouched: true,
    });
    await sleep(1500);  // the cover fades in
    await page.keyboard.press('Tab');  // the focus shows, on "New Game"
    await sleep(300);
    await page.keyboard.press('Enter');
    await sleep(800);
    const named = await keep(page, 'web_no_sound_name');
    await assertShows(named, 'name', { main: story('cover_main'), name: story('cover_name') }, undefined,
      'the game without sound');
    const said = page.orvantaConsole.filter((line) => line.startsWith('audio player:') || line.startsWith('page error'));
    assert.equal(said.length, 1, said.join('\n'));
    assert.match(said[0], /runs without sound/);
  } finally {
    await game.close();
  }
});

test('a new game by keyboard reaches the field; Esc pauses and Space resumes; a hidden page pauses; the veil\'s button fills the screen', async () => {
  const game = await launch();
  try {
    const page = await openGame(game.browser, server.url);
    await page.focus('#canvas');
    await newGameByKeyboard(page, 'Ann');
    const reached = await keep(page, 'web_keyboard_field');
    await assertShows(reached, 'tutorial', fieldOrOthers(), TUTORIAL, 'the keyboard\'s new game');
    for (let i = 0; i < 4; ++i) { await page.keyboard.press('Enter'); await sleep(400); }  // the tutorial's pages
    const playing = await keep(page, 'web_keyboard_playing');
    await page.keyboard.press('Escape');
    await sleep(600);
    const paused = await keep(page, 'web_keyboard_paused');
    await page.keyboard.press('Space');
    await sleep(600);
    const resumed = await keep(page, 'web_keyboard_resumed');
    const veil = await difference(analysis, paused, playing);
    const lifted = await difference(analysis, resumed, playing);
    assert.ok(veil > 0.02 && lifted < veil / 2, `Esc and Space: ${veil.toFixed(3)} with the veil, ${lifted.toFixed(3)} after`);

    // Another tab in front: the page is hidden, the field pauses under the same veil, and
    // the day so far is written down, as a closed window's is: its tab may be closed next.
    const dayFile = async () => text((await storedFiles(page))['orvanta-last-day.replay'] || []);
    assert.doesNotMatch(await dayFile(), /^end /m, 'the day was written down whole before the page was hidden');
    const other = await game.browser.newPage();
    await other.bringToFront();
    await sleep(600);
    await savesStored(page);
    const hiddenDay = await dayFile();
    await page.bringToFront();
    await sleep(600);
    const back = await keep(page, 'web_hidden_paused');
    const hiddenVeil = await difference(analysis, back, paused);
    assert.ok(hiddenVeil < veil / 2, `after the page was hidden the field is ${hiddenVeil.toFixed(3)} from the paused one`);
    assert.match(hiddenDay, /^field-day$/m, 'the browser holds no field day');
    assert.match(hiddenDay, /^end \d+$/m, 'the day was not written down when the page was hidden:\n' + hiddenDay.slice(-300));
    assert.doesNotMatch(hiddenDay, /^saved /m, 'a day that had not ended was written with a saved record');

    // The veil's "Full screen": a press on it fills the screen in the press's own event,
    // and the game, hearing of it a frame later, leaves it so; pressed by the keyboard's
    // focus (one step back from "Resume", once a key has shown the focus again after the
    // press), it leaves full screen.
    const area = await page.evaluate(() => window.orvantaFullScreenButton.area);
    assert.ok(area && area.width > 40 && area.height > 20, 'the paused veil shows no full-screen button: ' + JSON.stringify(area));
    await page.mouse.click(area.x + area.width / 2, area.y + area.height / 2);
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await sleep(500);
    assert.ok(await page.evaluate(() => document.fullscreenElement !== null), 'full screen left again by the game\'s own press');
    await keep(page, 'web_paused_full_screen');
    await page.keyboard.down('Shift');
    for (let i = 0; i < 2; ++i) { await page.keyboard.press('Tab'); await sleep(300); }  // the focus shows, then steps back
    await page.keyboard.up('Shift');
    await keep(page, 'web_paused_full_screen_focus');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
  } finally {
    await game.close();
  }
});

test('a new game by mouse; the arrow keys and a touch drag walk; the save outlives a reload and is recovered when damaged', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'orvanta-profile-'));
  const game = await launch({ profile });
  try {
    let page = await openGame(game.browser, server.url);
    await newGameByMouse(page, 'Bob');
    await assertShows(await keep(page, 'web_mouse_field'), 'tutorial', fieldOrOthers(), TUTORIAL, 'the mouse\'s new game');
    for (let i = 0; i < 3; ++i) { await page.mouse.click(784, 468); await sleep(400); }  // "Next"
    await page.mouse.click(792, 468);  // "OK": the tutorial is done
    await sleep(500);

    // Up off the bottom of the field, where the camera stands still; from there the
    // ground scrolls as he walks on, by the Up key, then by a drag upwards.
    const columns = [...range(40, 560, 4), ...range(720, 1240, 4)], rows = range(150, 300, 3);
    const walkUp = async (ms) => { await page.keyboard.down('ArrowUp'); await sleep(ms); await page.keyboard.up('ArrowUp'); await sleep(300); };
    await walkUp(700);
    let start = await shot(page);
    for (let i = 0; i < 6; ++i) {
      await walkUp(200);
      const now = await shot(page);
      const moved = await scrolledDown(analysis, start, now, columns, rows, 100);
      start = now;
      if (moved > 0) break;
    }
    await walkUp(800);
    const byKey = await keep(page, 'web_walk_key');
    const keyScroll = await scrolledDown(analysis, start, byKey, columns, rows, 400);
    await page.touchscreen.touchStart(640, 500);
    for (let i = 1; i <= 8; ++i) { await page.touchscreen.touchMove(640, 500 - 25 * i); await sleep(100); }
    await page.touchscreen.touchEnd();
    await sleep(300);
    const byDrag = await keep(page, 'web_walk_drag');
    const dragScroll = await scrolledDown(analysis, byKey, byDrag, columns, rows, 400);
    assert.ok(keyScroll > 20, `0.8 s of the Up key scrolled the field ${keyScroll} px`);
    assert.ok(dragScroll > 20, `a touch drag upwards scrolled the field ${dragScroll} px`);
    console.log(`walks: ${keyScroll} px by the Up key, ${dragScroll} px by a touch drag`);

    // Stored, then the page reloaded: "Load Game" shows Bob's game in the first slot.
    await savesStored(page);
    const stored = await storedFiles(page);
    assert.ok(text(stored['game.save'] || []).includes('Bob'), 'the browser holds no save of Bob\'s game: ' + Object.keys(stored));
    await page.reload();
    await page.waitForFunction(() => window.orvantaFirstFrameAt !== undefined, { timeout: 60000 });
    await sleep(1500);
    await page.mouse.click(640, 580);  // "Load Game"
    await sleep(1200);
    const loaded = await keep(page, 'web_load_after_reload');

    // The same page in a browser that holds no save: the first slot is empty there.
    const fresh = await launch();
    let empty;
    try {
      const other = await openGame(fresh.browser, server.url);
      await sleep(1500);
      await other.mouse.click(640, 580);
      await sleep(1200);
      empty = await keep(other, 'web_load_empty');
    } finally {
      await fresh.close();
    }
    const firstSlot = [420, 244, 440, 52];  // the first slot's button
    const slotDiffers = await difference(analysis, loaded, empty, firstSlot);
    assert.ok(slotDiffers > 0.02, `after the reload the first slot looks empty (${slotDiffers.toFixed(3)} from an empty one)`);

    // The last bytes of the save cut off in the browser's storage, as by a write that
    // never finished: the game says it recovers the box, and keeps what came before.
    await page.goto(server.url + 'saves');  // the same site, with the game not running
    const before = (await storedFiles(page))['game.save'].length;
    await storedFiles(page, (name, bytes) => (name === 'game.save' ? bytes.slice(0, bytes.length - 3) : null));
    page = await openGame(game.browser, server.url);
    await page.waitForFunction(() => window.orvantaSaves && window.orvantaSaves.stored > 0, { timeout: 20000 });
    await savesStored(page);
    assert.ok(page.orvantaConsole.includes('Recovering corrupted box.'), 'no recovery line: ' + page.orvantaConsole.join(' | '));
    const recovered = (await storedFiles(page))['game.save'];
    assert.ok(recovered.length < before - 3, `the damaged frame is still stored (${recovered.length} of ${before} bytes)`);
    await sleep(1000);
    await page.mouse.click(640, 580);
    await sleep(1200);
    const afterDamage = await keep(page, 'web_load_after_damage');
    const stillThere = await difference(analysis, afterDamage, empty, firstSlot);
    assert.ok(stillThere > 0.02, `after the recovery the first slot looks empty (${stillThere.toFixed(3)})`);
  } finally {
    await game.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a save the browser refuses to store is a save that failed: the game says it could not be saved', async () => {
  const game = await launch();
  try {
    // The browser's storage full for the save file, as a quota reached would have it.
    const page = await openGame(game.browser, server.url, {
      beforeLoad: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
          if (String(key).endsWith('/game.save')) throw new DOMException('the storage is full', 'QuotaExceededError');
          return put.apply(this, arguments);
        };
      },
    });
    await newGameByMouse(page, 'Cy');
    const shown = await keep(page, 'web_save_refused');
    await assertShows(shown, 'tutorial', fieldOrOthers(), TUTORIAL, 'the new game with its save refused');
    const NOTICE = [320, 16, 640, 150];  // the notice's panel at the top
    await assertShows(shown, 'notice', { notice: story('shop_save_failed'), none: field('tutorial_0_1280x720') }, NOTICE,
      'the save refused');
    const saves = await page.evaluate(() => window.orvantaSaves);
    assert.ok(saves.failures > 0 && saves.lastError.includes('QuotaExceededError'), JSON.stringify(saves));
    const stored = await storedFiles(page);
    assert.ok(!text(stored['game.save'] || []).includes('Cy'), 'a refused store left the save in the browser');
  } finally {
    await game.close();
  }
});

test('a setting the player changes outlives a reload; a settings file the browser refuses to store is said in the log, once', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'orvanta-profile-'));
  const game = await launch({ profile });
  try {
    const page = await openGame(game.browser, server.url);
    // M pressed, and whether the settings stored after it say muted.
    const pressM = async () => {
      await savesStored(page);
      const before = await page.evaluate(() => window.orvantaSaves.stored);
      await page.focus('#canvas');
      await page.keyboard.press('m');
      await page.waitForFunction((n) => window.orvantaSaves.stored > n, { timeout: 20000 }, before);
      await savesStored(page);
      const file = (await storedFiles(page))['orvanta-settings.json'];
      assert.ok(file, 'the browser holds no settings file');
      return JSON.parse(text(file)).muted;
    };
    assert.equal(await pressM(), true, 'M did not mute');
    await page.reload();
    await page.waitForFunction(() => window.orvantaFirstFrameAt !== undefined, { timeout: 60000 });
    assert.equal(await pressM(), false, 'after the reload M muted: the game began unmuted');
  } finally {
    await game.close();
    rmSync(profile, { recursive: true, force: true });
  }

  const refusing = await launch();
  try {
    const page = await openGame(refusing.browser, server.url, {
      beforeLoad: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (value, key) {
          if (String(key).endsWith('/orvanta-settings.json')) throw new DOMException('the storage is full', 'QuotaExceededError');
          return put.apply(this, arguments);
        };
      },
    });
    await page.focus('#canvas');
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('m');
      await page.waitForFunction((n) => window.orvantaSaves.failures >= n && !window.orvantaSaves.pending && !window.orvantaSaves.storing,
        { timeout: 20000 }, i + 1);
    }
    const lines = await linesStarting(page, 'The player settings could not be saved: ');
    assert.equal(lines.length, 1, 'three refused stores: ' + page.orvantaConsole.join(' | '));
    assert.match(lines[0], /QuotaExceededError/, 'the line does not say why');
  } finally {
    await refusing.close();
  }
});

// A saved game of `name` at `stage` in the first slot, in the storage of `browser`: written
// by the test tool, then put where the page keeps its saves.
async function seedSave(browser, name, stage) {
  const tool = process.env.ORVANTA_TEST_SAVE;
  assert.ok(tool, 'ORVANTA_TEST_SAVE names no tool to write a saved game with');
  const folder = mkdtempSync(join(tmpdir(), 'orvanta-seed-'));
  try {
    execFileSync(process.execPath, ['--no-experimental-fetch', tool, folder, '0', name, stage]);
    const files = Object.fromEntries(readdirSync(folder).map((file) => [file, readFileSync(join(folder, file))]));
    const page = await openGame(browser, server.url);  // the folder is made in the browser's storage
    await savesStored(page);
    await page.goto(server.url + 'saves');
    await putFiles(page, files);
    await page.close();
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('the reward is claimed through the browser\'s fetch, https only; a server that refuses the page fails the claim with the reason', async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'orvanta-reward-'));
  const certificate = makeCertificate(scratch);
  const open = await rewardServer({ certificate, allowPage: true });
  const closed = await rewardServer({ certificate, allowPage: false });
  const plain = await rewardServer({ allowPage: true });
  const profile = mkdtempSync(join(tmpdir(), 'orvanta-profile-'));
  const game = await launch({ profile, trust: [certificate.spki] });
  // The tabs of the browser that show a reward.
  const rewardTabs = async () => (await game.browser.pages()).map((tab) => tab.url()).filter((url) => url.includes('/reward/'));
  const wallet = { question: story('wallet_conversation'), cover: story('cover_main'), start: story('wallet_start') };
  // The saved game loaded from the cover, the badge tapped, and "Yes" to the question.
  const claim = async (address, name) => {
    const page = await openGame(game.browser, server.url, { environment: { ORVANTA_REWARD_ADDRESS: address } });
    await sleep(1500);
    await page.mouse.click(640, 580);  // "Load Game"
    await sleep(1200);
    await page.mouse.click(640, 270);  // the first slot
    await sleep(1500);
    await page.mouse.click(640, 372);  // the badge
    await sleep(6500);  // the emblem shows up, then the question
    await assertShows(await keep(page, name + '_question'), 'question', wallet, undefined, name + ': before the claim');
    await page.mouse.click(605, 461);  // "Yes"
    return page;
  };
  const failed = 'The reward could not be claimed: ';
  const stillAsked = async (page, name) => {
    await sleep(1500);
    await assertShows(await keep(page, name), 'question', wallet, undefined, name + ': after a failed claim');
    assert.deepEqual(await rewardTabs(), [], name + ': a failed claim opened a tab');
  };
  try {
    await seedSave(game.browser, 'Ann', 'wallet');

    // No Access-Control-Allow-Origin: the server answers, the browser keeps the reply from
    // the page, and the claim fails with the browser's reason.
    let page = await claim(closed.base + '/json', 'web_reward_no_cors');
    let lines = await linesStarting(page, failed);
    assert.equal(lines.length, 1, page.orvantaConsole.join(' | '));
    assert.ok(lines[0].startsWith(`${failed}GET ${closed.base}/json failed: the browser refused it (`), lines[0]);
    assert.deepEqual(closed.requests, ['/json'], 'the server was not asked');
    await stillAsked(page, 'web_reward_no_cors_after');
    await page.close();

    // An http address: refused by the settings at start, and the claim goes to the game's
    // own address, never to the plain server; a redirect to it is refused by the fetch.
    page = await claim(plain.base + '/json', 'web_reward_http');
    const refused = page.orvantaConsole.find((line) => line.includes(`"${plain.base}/json" is not an https:// address`));
    assert.ok(refused, 'the http address was not refused at start: ' + page.orvantaConsole.join(' | '));
    lines = await linesStarting(page, failed);
    assert.ok(lines.length === 1 && lines[0].includes('https://reward.orvanta.example/claim'), lines.join(' | '));
    await stillAsked(page, 'web_reward_http_after');
    assert.deepEqual(plain.requests, [], 'the plain server was asked');
    await page.close();
    const hop = `${open.base}/goto?${plain.base}/json`;
    page = await claim(hop, 'web_reward_to_http');
    lines = await linesStarting(page, failed);
    assert.equal(lines.length, 1, page.orvantaConsole.join(' | '));
    assert.equal(lines[0], `${failed}GET ${hop} failed: redirected to ${plain.base}/json, which is not https`);
    await stillAsked(page, 'web_reward_to_http_after');
    await page.close();

    // The server that lets the page read its reply: the reply is printed, the reward opens
    // in a tab of its own, and the game goes back to the cover.
    page = await claim(open.base + '/json', 'web_reward_claimed');
    const reward = open.base + '/reward/json';
    const printed = await linesStarting(page, JSON.stringify(reward));
    assert.deepEqual(printed, [JSON.stringify(reward)], 'the reply was not printed: ' + page.orvantaConsole.join(' | '));
    for (const until = Date.now() + 10000; (await rewardTabs()).length === 0 && Date.now() < until;) await sleep(200);
    assert.deepEqual(await rewardTabs(), [reward], 'the reward did not open in a tab of its own');
    await sleep(2500);  // the cover's menu fades in
    await assertShows(await keep(page, 'web_reward_back'), 'cover', wallet, undefined, 'after the claim');
    assert.deepEqual(page.orvantaConsole.filter((line) => line.startsWith(failed)), [], 'the claim failed');
  } finally {
    await game.close();
    for (const s of [open, closed, plain]) s.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(scratch, { recursive: true, force: true });
  }
});

test('a portrait page lays the screens out as the desktop\'s portrait window', async () => {
  const game = await launch({ width: 720, height: 1280 });
  try {
    const page = await openGame(game.browser, server.url);
    await page.focus('#canvas');
    await newGameByKeyboard(page, 'Cy');
    const portrait = await keep(page, 'web_portrait_field');
    await assertShows(portrait, 'portrait', {
      portrait: field('tutorial_0_720x1280'), landscape: field('tutorial_0_1280x720'),
    }, [160, 400, 400, 480], 'the portrait field');
    // Turned to landscape, the same game lays out anew.
    await page.setViewport({ width: 1280, height: 720 });
    await sleep(800);
    const turned = await keep(page, 'web_turned_landscape');
    await assertShows(turned, 'landscape', {
      portrait: field('tutorial_0_720x1280'), landscape: field('tutorial_0_1280x720'),
    }, TUTORIAL, 'the page turned to landscape');
  } finally {
    await game.close();
  }
});
