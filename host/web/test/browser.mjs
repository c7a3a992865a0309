// The browser the tests drive: Debian's Chromium, headless, on a profile folder of its own,
// and the built page served from this machine only.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  throw new Error('puppeteer-core is not installed: npm ci --prefix host/web/test (scripts/test does it)');
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, close }.
export function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404, { 'Content-Type': 'text/html; charset=utf-8' }).end('<!doctype html><title>not here</title>');
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// Chromium: ORVANTA_CHROMIUM, else chromium on the PATH.
export function chromiumPath() {
  if (process.env.ORVANTA_CHROMIUM) return process.env.ORVANTA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = join(dir, 'chromium');
    if (dir && existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on the PATH (scripts/setup installs it; ORVANTA_CHROMIUM names another)');
}

// A headless Chromium on a fresh profile folder (or `profile`, kept by the caller), WebGL
// through its software GPU, sound allowed without a gesture (unless `autoplay` is false, as
// in a player's browser), nothing fetched from outside: no name but this machine's is
// found. `trust` lists the keys (base64 SHA-256 of each public key) whose certificates it
// takes as valid, for the HTTPS servers a test makes. `switches` go after the others and win
// over them (another GPU, say).
export async function launch({ profile, width = 1280, height = 720, scale = 1, autoplay = true, trust = [],
                               switches = [] } = {}) {
  const own = !profile;
  const dir = profile || mkdtempSync(join(tmpdir(), 'orvanta-chromium-'));
  const args = [
    '--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    `--user-data-dir=${dir}`,
    // A hidden page's timers and frames are slowed down: the game keeps playing in them.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    // A container's small /dev/shm would crash the renderer.
    '--disable-dev-shm-usage',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  ];
  // Chromium heeds it only with a profile folder of its own, which this always has.
  if (trust.length) args.push(`--ignore-certificate-errors-spki-list=${trust.join(',')}`);
  args.push(autoplay ? '--autoplay-policy=no-user-gesture-required' : '--autoplay-policy=user-gesture-required');
  // Chromium's sandbox refuses to start as root; as anyone else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...switches);
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args,
    defaultViewport: { width, height, deviceScaleFactor: scale },
  });
  return {
    browser,
    async close() {
      await browser.close();
      if (own) rmSync(dir, { recursive: true, force: true });
    },
  };
}

// Opens the game and waits for its first frame; the page's console lines are kept in
// page.orvantaConsole. `beforeLoad` runs in the page before any of its own code;
// `environment` holds the game's environment variables (see page.js).
//
// Whatever the test runs in the page counts, to the browser, as the player's gesture, which
// lets the page's sound start. `untouched` leaves the page without one: the first frame is
// heard of through the page's console instead, and nothing may be run in the page until the
// test has pressed, clicked or touched it.
export async function openGame(browser, url, { beforeLoad, environment, untouched = false } = {}) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  if (environment) await page.evaluateOnNewDocument((given) => { window.orvantaEnvironment = given; }, environment);
  page.orvantaConsole = [];
  page.on('console', (message) => page.orvantaConsole.push(message.text()));
  page.on('pageerror', (error) => page.orvantaConsole.push('page error: ' + error.message));
  if (!untouched) {
    await page.goto(url);
    await page.waitForFunction(() => window.orvantaFirstFrameAt !== undefined, { timeout: 60000 });
    return page;
  }
  const FIRST_FRAME = 'test: the first frame';
  await page.evaluateOnNewDocument((line) => {
    const looking = setInterval(() => {
      if (window.orvantaFirstFrameAt === undefined) return;
      clearInterval(looking);
      console.log(line);
    }, 20);
  }, FIRST_FRAME);
  const drawn = new Promise((resolve, reject) => {
    const giveUp = setTimeout(() => reject(new Error('no first frame in 60 s')), 60000);
    page.on('console', (message) => {
      if (message.text() !== FIRST_FRAME) return;
      clearTimeout(giveUp);
      resolve();
    });
  });
  await page.goto(url);
  await drawn;
  return page;
}
