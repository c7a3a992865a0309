// The browser build measured (a benchmark, not a test): the download, the time from opening
// the page to the cover's first frame, and the field's frames of a tough day with the real
// threat spawner in Chromium, beside the native GL build's when it is built.
//
//   scripts/web-build && npm ci --prefix host/web/test
//   node bench/web_bench.mjs [--seconds N] [--starts N]
//
// The native figures come from build/release/bench/bench_field_frame --gl under a virtual
// display (xvfb-run), the same frames drawn by the desktop's GL renderer; build it with
// cmake --build --preset release --target bench_field_frame. Both draw on the CPU here
// (Chromium's SwiftShader, Mesa's llvmpipe), so the figures compare the game's own work
// around the drawing more than any GPU.
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { launch, serve } from '../host/web/test/browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const seconds = option('--seconds', 30), starts = option('--starts', 5);
const worldMedian = (lines) => {
  const line = lines.find((l) => l.includes('world (update + draw), clock'));
  return line ? Number(line.match(/median\s+([\d.]+)/)[1]) : NaN;
};
const shown = (line) => line.includes('renderer:') || line.includes('world (update + draw), clock') || line.startsWith('field frames');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// The download: every file of the page, as served and compressed.
const site = join(root, 'build/web');
let raw = 0, gzip = 0, brotli = 0;
for (const name of readdirSync(site)) {
  const bytes = readFileSync(join(site, name));
  raw += bytes.length;
  gzip += gzipSync(bytes, { level: 9 }).length;
  brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
console.log(`download: ${mb(raw)} as built, ${mb(gzip)} with gzip -9, ${mb(brotli)} with brotli 11 (goal: at most 12 MB compressed)`);

const web = {};
const server = await serve(site);
const benchServer = await serve(join(root, 'build/web-cmake/bench'));
try {
  // From opening the page to the cover's first frame, each time in a fresh browser.
  const firstFrames = [];
  for (let i = 0; i < starts; ++i) {
    const game = await launch();
    try {
      const page = await game.browser.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.orvantaFirstFrameAt !== undefined, { timeout: 60000 });
      firstFrames.push(await page.evaluate(() => window.orvantaFirstFrameAt));
    } finally {
      await game.close();
    }
  }
  console.log(`first frame of the cover after opening the page: median ${median(firstFrames).toFixed(0)} ms ` +
              `(${firstFrames.map((ms) => ms.toFixed(0)).join(', ')} ms; the page served from this machine)`);

  // The field's frames in Chromium: as the page's thread spends them, and each frame
  // waiting for WebGL to draw it (a pixel read back), as the native frame waits for GL.
  for (const [how, extra] of [['the page\'s thread alone', []], ['each frame drawn before the next', ['--read-back']]]) {
    const bench = await launch();
    try {
      const page = await bench.browser.newPage();
      const lines = [];
      page.on('console', (message) => lines.push(message.text()));
      const args = ['--seconds', String(seconds), '--no-naive', ...extra].map((a) => 'arg=' + encodeURIComponent(a)).join('&');
      await page.goto(`${benchServer.url}field_frame.html?${args}`);
      const deadline = Date.now() + (seconds * 20 + 120) * 1000;
      while (!lines.some((line) => line.startsWith('collisions')) && Date.now() < deadline) {
        await new Promise((resolve) => setTimeout(resolve, 1000));
      }
      console.log(`in Chromium (WebGL through SwiftShader), ${how}:`);
      for (const line of lines.filter(shown)) console.log('  ' + line.trim());
      web[how] = worldMedian(lines);
    } finally {
      await bench.close();
    }
  }
} finally {
  server.close();
  benchServer.close();
}

const native = join(root, 'build/release/bench/bench_field_frame');
if (existsSync(native)) {
  const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', native, '--gl', '--seconds', String(seconds), '--no-naive'],
                        { encoding: 'utf8' });
  const lines = (run.stdout || '').split('\n');
  console.log('native, GL in a window (Mesa under Xvfb):');
  for (const line of lines.filter(shown)) console.log('  ' + line.trim());
  const nativeMedian = worldMedian(lines);
  for (const [how, ms] of Object.entries(web)) {
    console.log(`field frame median, Chromium (${how}) / native GL: ${(ms / nativeMedian).toFixed(2)} (goal: at most 2)`);
  }
} else {
  console.log(`native: ${native} is not built (cmake --build --preset release --target bench_field_frame)`);
}
