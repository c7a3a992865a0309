// The browser build measured (a benchmark, not a test): the download, the time from opening
// the page to the cover's first frame, and the field's frames of a tough day with the real
// threat spawner in Chromium, beside the native GL build's, the same frames at 1280 x 720.
//
//   scripts/web-build && npm ci --prefix host/web/test
//   cmake --build --preset release --target bench_field_frame orvanta_assets
//   node bench/web_bench.mjs [--seconds N] [--starts N] [--runs N]
//
// The native frames are build/release/bench/bench_field_frame --gl under a virtual display
// (xvfb-run): the desktop's GL renderer on Mesa's llvmpipe, whose present waits for the
// frame's drawing and copies it to the window. Chromium draws WebGL in its GPU process once
// the page's calls have returned, so the page's thread alone would leave the drawing out;
// its frames are measured two ways, each on SwiftShader (the GPU Chromium falls back to)
// and on the native build's own Mesa llvmpipe (ANGLE over EGL):
// - each frame drawn before the next: a pixel read back ends the frame, so it holds the
//   drawing, as the native one does, and one round trip to the GPU process more; its
//   median against the native median;
// - animation frames, as the game's page turns (the frame-rate limit and the wait for
//   vsync off): the page goes on while the last frame is drawn and shown on the page, and
//   Chromium may queue frames and draw them in bursts, so the day's mean frame (the last
//   drawn before the day ends) against the native mean.
// Both sides draw on the CPU here. Each way runs --runs times, the native one between them;
// the medians of the runs are compared, with the machine's load beside them.
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import os from 'node:os';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { launch, serve } from '../host/web/test/browser.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const seconds = option('--seconds', 30), starts = option('--starts', 5), runs = option('--runs', 3);
// A figure of the benchmark's clock line, e.g. its median or mean.
const figure = (lines, name) => {
  const line = lines.find((l) => l.includes('world (update + draw), clock'));
  return line ? Number(line.match(new RegExp(name + '\\s+([\\d.]+)'))[1]) : NaN;
};
const shown = (line) => line.includes('renderer:') || line.includes('world (update + draw), clock') || line.startsWith('field frames');
const load = () => os.loadavg().map((l) => l.toFixed(1)).join(', ');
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

// The ways the browser's frames are measured, and the native figure each is set against.
const mesa = ['--ignore-gpu-blocklist', '--use-gl=angle', '--use-angle=gl-egl'];
const unlimited = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];
const ways = [
  { how: 'each frame drawn before the next', switches: [], args: ['--read-back'], figure: 'median' },
  { how: 'each frame drawn before the next', switches: mesa, args: ['--read-back'], figure: 'median' },
  { how: 'animation frames', switches: unlimited, args: ['--animation-frames'], figure: 'mean' },
  { how: 'animation frames', switches: [...mesa, ...unlimited], args: ['--animation-frames'], figure: 'mean' },
];
for (const way of ways) way.figures = [];
const native = join(root, 'build/release/bench/bench_field_frame');
const nativeFigures = { median: [], mean: [] };
console.log(`load average at the start: ${load()} (${os.cpus().length} CPUs)`);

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

  for (let run = 1; run <= runs; ++run) {
    for (const way of ways) {
      const bench = await launch({ switches: way.switches });
      try {
        const page = await bench.browser.newPage();
        const lines = [];
        page.on('console', (message) => lines.push(message.text()));
        const args = ['--seconds', String(seconds), '--no-naive', ...way.args].map((a) => 'arg=' + encodeURIComponent(a)).join('&');
        await page.goto(`${benchServer.url}field_frame.html?${args}`);
        const deadline = Date.now() + (seconds * 20 + 120) * 1000;
        while (!lines.some((line) => line.startsWith('collisions')) && Date.now() < deadline) {
          await new Promise((resolve) => setTimeout(resolve, 1000));
        }
        // Which GPU drew it, as a page asks WebGL.
        way.gpu = await page.evaluate(() => {
          const gl = document.createElement('canvas').getContext('webgl2');
          const named = gl && gl.getExtension('WEBGL_debug_renderer_info');
          return named ? gl.getParameter(named.UNMASKED_RENDERER_WEBGL) : 'no WebGL 2';
        });
        console.log(`run ${run}, in Chromium on ${way.gpu}, ${way.how} (load ${load()}):`);
        for (const line of lines.filter(shown)) console.log('  ' + line.trim());
        way.figures.push(figure(lines, way.figure));
      } finally {
        await bench.close();
      }
    }
    if (existsSync(native)) {
      const nativeRun = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', native, '--gl', '--seconds', String(seconds), '--no-naive'],
                             { encoding: 'utf8' });
      const lines = (nativeRun.stdout || '').split('\n');
      console.log(`run ${run}, native, GL in a window (Mesa under Xvfb) (load ${load()}):`);
      for (const line of lines.filter(shown)) console.log('  ' + line.trim());
      for (const name of Object.keys(nativeFigures)) nativeFigures[name].push(figure(lines, name));
    }
  }
} finally {
  server.close();
  benchServer.close();
}

const runsOf = (values) => `${median(values).toFixed(2)} ms (runs: ${values.map((v) => v.toFixed(2)).join(', ')})`;
if (!existsSync(native)) {
  console.log(`native: ${native} is not built (cmake --build --preset release --target bench_field_frame orvanta_assets)`);
} else {
  console.log(`native GL frame: median ${runsOf(nativeFigures.median)}, mean ${runsOf(nativeFigures.mean)}`);
}
for (const way of ways) {
  const ms = median(way.figures);
  const against = existsSync(native) ? `, / native ${way.figure} ${(ms / median(nativeFigures[way.figure])).toFixed(2)} (goal: at most 2)` : '';
  console.log(`Chromium on ${way.gpu}, ${way.how}: ${way.figure} ${runsOf(way.figures)}${against}`);
}
console.log(`load average at the end: ${load()}`);
