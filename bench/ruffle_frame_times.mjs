// Times Ruffle on the movie of render_bench, in Debian's Chromium without a GPU (software
// rendering), from inside the page. Ruffle's frame rate is raised to the display's, so it
// ticks and draws in every animation frame it gets; when drawing is the bottleneck, the
// page gets an animation frame only once the previous picture is done, and the time
// between two animation frames is the time a frame takes. Prints the mean and the 99th
// percentile of those intervals (and of the script time inside the callbacks).
//
// usage: node bench/ruffle_frame_times.mjs MOVIE.swf [WIDTH HEIGHT]
// (the npm packages come from tests/e2e: run scripts/install-deps.sh first)

import { readFile } from 'node:fs/promises';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { mkdtemp, rm } from 'node:fs/promises';

const here = path.dirname(fileURLToPath(import.meta.url));
const e2e = path.resolve(here, '../tests/e2e');
const require = createRequire(path.join(e2e, 'package.json'));
const { chromium } = require('playwright-core');
const RUFFLE_DIR = path.dirname(require.resolve('@ruffle-rs/ruffle/package.json'));
const { CHROMIUM, CHROMIUM_FLAGS } = await import(path.join(e2e, 'harness.mjs'));

const [moviePath, w = '640', h = '480'] = process.argv.slice(2);
if (!moviePath) {
  console.error('usage: node bench/ruffle_frame_times.mjs MOVIE.swf [WIDTH HEIGHT]');
  process.exit(2);
}

const page = `<!doctype html><html><head><meta charset="utf-8">
<style>html, body { margin: 0; background: #000; }</style>
<script>
window.times = [];
window.stamps = [];
const raf = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (cb) => raf((t) => {
  const start = performance.now();
  cb(t);
  window.times.push(performance.now() - start);
  window.stamps.push(start);
});
window.RufflePlayer = { config: { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
  frameRate: 60, letterbox: "on" } };
</script>
<script src="/ruffle/ruffle.js"></script></head><body>
<script>
window.addEventListener("DOMContentLoaded", () => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "${w}px"; player.style.height = "${h}px";
  player.addEventListener("loadeddata", () => { window.loadedAt = window.times.length; });
  document.body.appendChild(player);
  player.ruffle().load({ url: "/movie.swf" });
  window.player = player;
});
</script></body></html>`;

const server = http.createServer(async (req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  try {
    if (url.pathname === '/') return res.writeHead(200, { 'Content-Type': 'text/html' }), res.end(page);
    let file = null;
    if (url.pathname === '/movie.swf') file = moviePath;
    else if (url.pathname.startsWith('/ruffle/')) file = path.join(RUFFLE_DIR, path.basename(url.pathname));
    if (!file) throw new Error('not served');
    const type = file.endsWith('.wasm') ? 'application/wasm' : file.endsWith('.js') ? 'text/javascript' : 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type });
    res.end(await readFile(file));
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const userDataDir = await mkdtemp(path.join(os.tmpdir(), 'kinorama-bench-chromium-'));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS,
  viewport: { width: +w, height: +h }, deviceScaleFactor: 1,
});
try {
  const tab = context.pages()[0] ?? (await context.newPage());
  await tab.goto(`http://127.0.0.1:${server.address().port}/`);
  await tab.waitForFunction(() => window.loadedAt !== undefined, null, { timeout: 60000 });
  // Let the movie play until that many frames have been drawn (FRAMES, default 360: the
  // whole movie), or ten minutes have passed.
  const frames = Number(process.env.FRAMES ?? 360);
  await tab.waitForFunction((n) => window.stamps.length - window.loadedAt > n, frames,
                            { timeout: 600000, polling: 1000 });
  const { times, stamps, loadedAt, info } = await tab.evaluate(() => ({
    times: window.times, stamps: window.stamps, loadedAt: window.loadedAt,
    info: String(window.player?.rendererDebugInfo ?? window.player?.ruffle?.()?.rendererDebugInfo ?? ''),
  }));
  const stats = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mean = sorted.reduce((sum, t) => sum + t, 0) / sorted.length;
    const p99 = sorted[Math.min(sorted.length - 1, Math.ceil(0.99 * sorted.length) - 1)];
    return `mean ${mean.toFixed(2)} ms, 99th percentile ${p99.toFixed(2)} ms over ${sorted.length}`;
  };
  const after = stamps.slice(loadedAt);
  const intervals = after.slice(1).map((t, i) => t - after[i]).slice(0, frames);
  const renderer = (info.match(/Renderer:?\s*([^\n]*)/) ?? [])[1] ?? 'renderer not reported';
  console.log(`ruffle (${renderer}): frame interval ${stats(intervals)}; script in the callback ${stats(times.slice(loadedAt, loadedAt + frames))}`);
} finally {
  await context.close();
  server.close();
  await rm(userDataDir, { recursive: true, force: true });
}
