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
function pageHtml(width, height, movieUrl = '/movie.swf') {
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
  player.ruffle().load({ url: "${movieUrl}" }).catch((e) => { window.e2e.error = String(e); });
});
</script></body></html>`;
}

// Serves what route(pathname) names ({ html } or { file }), Ruffle's files under /ruffle/,
// and nothing for the icon.
async function serve(route, requests) {
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    if (url.pathname === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    let file = null;
    if (url.pathname.startsWith('/ruffle/')) {
      const name = path.basename(url.pathname);
      if (name === url.pathname.slice('/ruffle/'.length)) file = path.join(RUFFLE_DIR, name);
    } else {
      const routed = route(url.pathname);
      if (routed?.html !== undefined) {
        res.writeHead(200, { 'Content-Type': MIME['.html'] });
        res.end(routed.html);
        return;
      }
      file = routed?.file ?? null;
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

// Serves the page at / and the movie at /movie.swf.
function startServer(swfPath, width, height, requests) {
  const page = pageHtml(width, height);
  return serve((pathname) => {
    if (pathname === '/') return { html: page };
    if (pathname === '/movie.swf') return { file: swfPath };
    return null;
  }, requests);
}

function launchChromium(userDataDir, width, height, timeoutMs) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width, height },
    deviceScaleFactor: 1,
    timeout: timeoutMs,
  });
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

// A movie open in Ruffle in a fresh headless Chromium (or on a page of a PlayerBrowser).
// Always close() it.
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

  // A session on a new page of a browser that others share: the page is larger than the
  // stage by `margin` pixels, and the mouse never comes near the stage, so that buttons
  // show their up state. serve(swfPath, width, height) gives the address of a movie for
  // replaceMovie.
  static async onPage(context, swfPath, { width, height, timeoutMs, margin, requests, serve: serveMovie }) {
    const session = new PlayerSession(width, height, timeoutMs);
    session.requests = requests;
    session.margin = margin;
    session.serveMovie = serveMovie;
    try {
      session.page = await context.newPage();
      await session.page.setViewportSize({ width: width + margin, height: height + margin });
      await session.#load(serveMovie(swfPath, width, height), false);
    } catch (e) {
      await session.close();
      throw e;
    }
    return session;
  }

  // Plays another movie on the same page, which spares Ruffle's start-up (sessions of a
  // PlayerBrowser only).
  async replaceMovie(swfPath, { width, height }) {
    const movieUrl = `${this.serveMovie(swfPath, width, height)}movie.swf`;
    this.width = width;
    this.height = height;
    await this.page.setViewportSize({ width: width + this.margin, height: height + this.margin });
    await this.page.evaluate(([url, w, h]) => {
      window.e2e.loaded = false;
      window.e2e.error = null;
      const stage = document.getElementById('stage');
      const player = stage.firstElementChild;
      stage.style.width = player.style.width = `${w}px`;
      stage.style.height = player.style.height = `${h}px`;
      player.ruffle().load({ url }).catch((e) => { window.e2e.error = String(e); });
    }, [new URL(movieUrl).pathname, width, height]);
    await this.#loaded();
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
    this.context = await launchChromium(this.userDataDir, this.width, this.height, this.timeoutMs);
    this.page = this.context.pages()[0] ?? (await this.context.newPage());
    await this.#load(`http://127.0.0.1:${this.server.address().port}/`, true);
  }

  async #load(url, hover) {
    this.page.on('console', (m) => this.log.push(`console.${m.type()}: ${m.text()}`));
    this.page.on('pageerror', (e) => this.log.push(`pageerror: ${e.message}`));

    this.origin = new URL(url).origin;
    await this.page.goto(url, { timeout: this.timeoutMs });
    await this.#loaded();
    if (hover) await this.#dismissHardwareHint();
  }

  async #loaded() {
    try {
      await this.page.waitForFunction(() => window.e2e.loaded || window.e2e.error !== null, null, {
        timeout: this.timeoutMs,
      });
    } catch (e) {
      throw new Error(`Ruffle did not load the movie: ${e.message}\n${this.diagnostics()}`);
    }
    const error = await this.page.evaluate(() => window.e2e.error);
    if (error) throw new Error(`Ruffle could not load the movie: ${error}\n${this.diagnostics()}`);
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
    else if (this.page) await this.page.close().catch(() => {});
    if (this.server) {
      this.server.closeAllConnections();
      await new Promise((resolve) => this.server.close(resolve));
    }
    if (this.userDataDir) await rm(this.userDataDir, { recursive: true, force: true });
  }
}

// One headless Chromium and one server for many movies, each played on a page of its
// own (PlayerSession.onPage); far quicker than a browser per movie. Always close() it.
export class PlayerBrowser {
  static async launch({ timeoutMs = 60000 } = {}) {
    const browser = new PlayerBrowser(timeoutMs);
    try {
      browser.server = await serve((pathname) => browser.#route(pathname), browser.requests);
      browser.userDataDir = await mkdtemp(path.join(os.tmpdir(), 'kinorama-e2e-chromium-'));
      browser.context = await launchChromium(browser.userDataDir, 64, 64, timeoutMs);
    } catch (e) {
      await browser.close();
      throw e;
    }
    return browser;
  }

  constructor(timeoutMs) {
    this.timeoutMs = timeoutMs;
    this.movies = [];  // [swf path, width, height] by number
    this.requests = [];
  }

  // /N/ is the page of movie N, /N/movie.swf its file.
  #route(pathname) {
    const match = /^\/(\d+)\/(movie\.swf)?$/.exec(pathname);
    const movie = match && this.movies[Number(match[1])];
    if (!movie) return null;
    const [swfPath, width, height] = movie;
    return match[2] ? { file: swfPath } : { html: pageHtml(width, height, `/${match[1]}/movie.swf`) };
  }

  // Plays the movie on a new page; close() the session when done with it. The session
  // can go on to play other movies (replaceMovie).
  async open(swfPath, { width, height, margin = 16 }) {
    const serveMovie = (file, w, h) => {
      const n = this.movies.push([file, w, h]) - 1;
      return `http://127.0.0.1:${this.server.address().port}/${n}/`;
    };
    return PlayerSession.onPage(this.context, swfPath, {
      width, height, margin, timeoutMs: this.timeoutMs, requests: this.requests, serve: serveMovie,
    });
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
