// Plays a SWF file in Ruffle inside Debian's Chromium and hands back screenshots.
//
// Ruffle's WebAssembly will not load from file://, so the page, Ruffle and the movie are
// served from a loopback HTTP server on a free port. Chromium runs headless with a fresh
// profile and without any background networking (the machine has no network to offer).

import { mkdtemp, readFile, rm } from 'node:fs/promises';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const require = createRequire(import.meta.url);
const RUFFLE_DIR = path.dirname(require.resolve('@ruffle-rs/ruffle/package.json'));

export const CHROMIUM = process.env.KINORAMA_CHROMIUM ?? '/usr/bin/chromium';
export const CHROMIUM_FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--autoplay-policy=no-user-gesture-required',
];

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.map': 'application/json',
  '.swf': 'application/x-shockwave-flash',
};

// The player fills the page at the movie's own size, so one stage pixel is one screen pixel.
function pageHtml(width, height) {
  return `<!doctype html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; padding: 0; background: #000; overflow: hidden; }
#stage { width: ${width}px; height: ${height}px; }</style>
<script>
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = { autoplay: "on", unmuteOverlay: "hidden", splashScreen: false };
</script>
<script src="/ruffle/ruffle.js"></script>
</head><body><div id="stage"></div>
<script>
window.e2e = { loaded: false, error: null };
window.addEventListener("DOMContentLoaded", () => {
  const player = window.RufflePlayer.newest().createPlayer();
  player.style.width = "${width}px";
  player.style.height = "${height}px";
  player.addEventListener("loadeddata", () => { window.e2e.loaded = true; });
  document.getElementById("stage").appendChild(player);
  player.ruffle().load({ url: "/movie.swf" }).catch((e) => { window.e2e.error = String(e); });
});
</script></body></html>`;
}

// Serves the page at /, Ruffle's files under /ruffle/ and the movie at /movie.swf.
async function startServer(swfPath, width, height, requests) {
  const page = pageHtml(width, height);
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    let file = null;
    if (url.pathname === '/') {
      res.writeHead(200, { 'Content-Type': MIME['.html'] });
      res.end(page);
      return;
    }
    if (url.pathname === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    if (url.pathname === '/movie.swf') file = swfPath;
    else if (url.pathname.startsWith('/ruffle/')) {
      const name = path.basename(url.pathname);
      if (name === url.pathname.slice('/ruffle/'.length)) file = path.join(RUFFLE_DIR, name);
    }
    try {
      if (!file) throw new Error('not served');
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': MIME[path.extname(file)] ?? 'application/octet-stream',
      });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

// One decoded screenshot: pixel(x, y) gives [r, g, b].
export class Picture {
  constructor(pngBytes) {
    this.png = PNG.sync.read(pngBytes);
    this.bytes = pngBytes;
  }
  get width() { return this.png.width; }
  get height() { return this.png.height; }
  pixel(x, y) {
    const i = (y * this.png.width + x) * 4;
    const d = this.png.data;
    return [d[i], d[i + 1], d[i + 2]];
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A movie open in Ruffle in a fresh headless Chromium. Always close() it.
export class PlayerSession {
  static async open(swfPath, { width, height, timeoutMs = 60000 }) {
    const session = new PlayerSession(width, height, timeoutMs);
    try {
      await session.#start(swfPath);
    } catch (e) {
      await session.close();
      throw e;
    }
    return session;
  }

  constructor(width, height, timeoutMs) {
    this.width = width;
    this.height = height;
    this.timeoutMs = timeoutMs;
    this.log = [];  // what the page printed, for failure messages
    this.requests = [];  // paths the page asked the server for
  }

  async #start(swfPath) {
    this.server = await startServer(swfPath, this.width, this.height, this.requests);
    this.userDataDir = await mkdtemp(path.join(os.tmpdir(), 'kinorama-e2e-chromium-'));
    this.context = await chromium.launchPersistentContext(this.userDataDir, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_FLAGS,
      viewport: { width: this.width, height: this.height },
      deviceScaleFactor: 1,
      timeout: this.timeoutMs,
    });
    this.page = this.context.pages()[0] ?? (await this.context.newPage());
    this.page.on('console', (m) => this.log.push(`console.${m.type()}: ${m.text()}`));
    this.page.on('pageerror', (e) => this.log.push(`pageerror: ${e.message}`));

    this.origin = `http://127.0.0.1:${this.server.address().port}`;
    await this.page.goto(`${this.origin}/`, { timeout: this.timeoutMs });
    try {
      await this.page.waitForFunction(() => window.e2e.loaded || window.e2e.error !== null, null, {
        timeout: this.timeoutMs,
      });
    } catch (e) {
      throw new Error(`Ruffle did not load the movie: ${e.message}\n${this.diagnostics()}`);
    }
    const error = await this.page.evaluate(() => window.e2e.error);
    if (error) throw new Error(`Ruffle could not load the movie: ${error}\n${this.diagnostics()}`);
    await this.#dismissHardwareHint();
  }

  // On a software renderer (this machine has no GPU) Ruffle covers the stage with a hint
  // about hardware acceleration at the first mouseover. Trigger it in a corner and close
  // it, so that it neither hides the stage from screenshots nor takes the clicks.
  async #dismissHardwareHint() {
    await this.page.mouse.move(this.width - 1, this.height - 1);
    const close = this.page.locator('#hardware-acceleration-modal:not(.hidden) .close-modal');
    if (await close.isVisible()) await close.click();
  }

  diagnostics() {
    return `page log:\n${this.log.join('\n')}\nrequests: ${this.requests.join(' ')}`;
  }

  async screenshot() {
    const clip = { x: 0, y: 0, width: this.width, height: this.height };
    return this.page.screenshot({ clip });
  }

  // Waits until the movie has come to rest: at least minPlayMs, then until three
  // screenshots in a row are the same (a movie that ends in Stop no longer changes).
  async waitForRest(minPlayMs = 1500) {
    const started = Date.now();
    await sleep(minPlayMs);
    let last = await this.screenshot();
    let same = 0;
    while (same < 2) {
      if (Date.now() - started > this.timeoutMs) {
        throw new Error(`the movie did not come to rest within ${this.timeoutMs} ms\n${this.diagnostics()}`);
      }
      await sleep(250);
      const next = await this.screenshot();
      same = next.equals(last) ? same + 1 : 0;
      last = next;
    }
    return new Picture(last);
  }

  // Returns once the page has asked the server for pathname; throws after timeoutMs.
  async waitForRequest(pathname, timeoutMs = 10000) {
    const started = Date.now();
    while (!this.requests.includes(pathname)) {
      if (Date.now() - started > timeoutMs) {
        throw new Error(`no request for ${pathname} within ${timeoutMs} ms\n${this.diagnostics()}`);
      }
      await sleep(100);
    }
  }

  async close() {
    if (this.context) await this.context.close().catch(() => {});
    if (this.server) {
      this.server.closeAllConnections();
      await new Promise((resolve) => this.server.close(resolve));
    }
    if (this.userDataDir) await rm(this.userDataDir, { recursive: true, force: true });
  }
}

// Largest difference over the three channels.
export function colourDistance(a, b) {
  return Math.max(...a.map((v, i) => Math.abs(v - b[i])));
}
