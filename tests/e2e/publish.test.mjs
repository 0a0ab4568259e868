// A published folder played for real. make_e2e_projects writes the project "begin" (four
// rectangles that stay in their begin states on a 400 x 300 stage); `kinorama publish`
// publishes it into FOLDER/begin; `kinorama serve FOLDER/begin` serves that folder as
// Launch does, and
//   - Chromium opens begin.htm through it: the page loads the copy of Ruffle beside it,
//     Ruffle takes over the page's OBJECT/EMBED markup unchanged, and every rectangle must
//     show where and in the colour the project's numbers put it (stage.mjs), with every
//     file the page asks for served;
//   - the projector begin.exe, run under Qt's offscreen platform, must show the same in its
//     first frame;
//   - `kinorama serve` itself: its first line, an end with status 0 at SIGINT, and a
//     missing folder and a taken port refused with a message.
//
// KINORAMA_E2E_PROJECTS and KINORAMA_CLI name the two programs (scripts/test.sh passes
// them); KINORAMA_E2E_KEEP=DIR keeps the project, the published folder and the pictures.

import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { chromium } from 'playwright-core';

import { CHROMIUM, CHROMIUM_FLAGS, Picture, colourDistance } from './harness.mjs';
import { objectOnStage, samplePoints } from './stage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PROJECTS_PROGRAM =
  process.env.KINORAMA_E2E_PROJECTS ?? path.resolve(here, '../../build/tests/e2e_projects');
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const KEEP = process.env.KINORAMA_E2E_KEEP;
const TIMEOUT_MS = 30000;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let workDir;
let env;
let project;
let published;  // FOLDER/begin

// `kinorama serve` started on folder; resolves to { child, url } once the first line came.
function startServe(folder, extra = []) {
  const child = spawn(CLI, ['serve', folder, ...extra], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  return new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`kinorama serve printed no address in ${TIMEOUT_MS} ms: ${stderr}`));
    }, TIMEOUT_MS);
    lines.once('line', (line) => {
      clearTimeout(timer);
      resolve({ child, url: line, stderr: () => stderr });
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`kinorama serve ended with ${code} before printing its address: ${stderr}`));
    });
  });
}

function exited(child, timeoutMs = 10000) {
  if (child.exitCode !== null || child.signalCode !== null) {
    return Promise.resolve({ code: child.exitCode, signal: child.signalCode });
  }
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`still running after ${timeoutMs} ms`)), timeoutMs);
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal });
    });
  });
}

// What differs between the picture and the begin states of the project's rectangles.
function wrongPixels(picture, states) {
  const wrong = [];
  const check = (what, [x, y], expected, tolerance) => {
    const actual = picture.pixel(Math.floor(x), Math.floor(y));
    if (colourDistance(actual, expected) > tolerance) {
      wrong.push(`${what} (${x.toFixed(1)}, ${y.toFixed(1)}): got ${actual}, expected ${expected} ± ${tolerance}`);
    }
  };
  for (const [name, state] of states) {
    const { inside, outside } = samplePoints(project, state);
    for (const [what, point] of inside) check(`${name} ${what}`, point, state.colour, 4);
    for (const [what, point] of outside) check(`background ${what} ${name}`, point, project.background, 3);
  }
  return wrong;
}

before(() => {
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-publish-'));
  // An empty settings file of our own: the template, Ruffle and the player come from the
  // build's data folder.
  env = { ...process.env, KINORAMA_SETTINGS: path.join(workDir, 'settings.ini') };
  execFileSync(PROJECTS_PROGRAM, [workDir], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  project = JSON.parse(readFileSync(path.join(workDir, 'begin.project.json'), 'utf8'));
  const run = spawnSync(CLI, ['publish', path.join(workDir, 'begin.krm'), path.join(workDir, 'published')], {
    env,
    encoding: 'utf8',
  });
  assert.equal(run.status, 0, `kinorama publish failed: ${run.stderr}`);
  published = path.join(workDir, 'published', 'begin');
  for (const name of ['begin.htm', 'begin.swf', 'begin.exe', 'ruffle/ruffle.js']) {
    assert.ok(existsSync(path.join(published, name)), `${name} was not published: ${run.stdout}`);
  }
});

after(() => {
  if (KEEP) {
    mkdirSync(KEEP, { recursive: true });
    cpSync(workDir, KEEP, { recursive: true, verbatimSymlinks: true });
  }
  rmSync(workDir, { recursive: true, force: true });
});

const beginStates = () =>
  project.scenes[0].objects.map((o) => [o.name, objectOnStage(project, o, 'begin')]);

describe('the published page served by kinorama serve', () => {
  let serve;
  let userDataDir;
  let context;
  const log = [];
  const failed = [];  // requests the page made that were not answered with success

  before(async () => {
    serve = await startServe(published);
    userDataDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-chromium-'));
    context = await chromium.launchPersistentContext(userDataDir, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_FLAGS,
      viewport: { width: project.width + 200, height: project.height + 200 },
      deviceScaleFactor: 1,
      timeout: TIMEOUT_MS,
    });
  });

  after(async () => {
    if (context) await context.close().catch(() => {});
    if (userDataDir) rmSync(userDataDir, { recursive: true, force: true });
    if (serve && serve.child.exitCode === null) serve.child.kill('SIGKILL');
  });

  test('its first line is the address of the folder', () => {
    assert.match(serve.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  });

  test('Ruffle beside the page takes over its player markup and plays the movie', async () => {
    const page = context.pages()[0] ?? (await context.newPage());
    page.on('console', (m) => log.push(`console.${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
    page.on('response', (r) => {
      const url = new URL(r.url());
      if (r.status() >= 400 && url.pathname !== '/favicon.ico') failed.push(`${r.status()} ${url.pathname}`);
    });
    page.on('requestfailed', (r) => failed.push(`failed ${r.url()}`));
    const diagnostics = () => `failed requests: ${failed.join(', ')}\npage log:\n${log.join('\n')}`;

    await page.goto(`${serve.url}begin.htm`, { timeout: TIMEOUT_MS });
    assert.equal(await page.title(), 'begin');
    // The polyfill puts its own element in place of the OBJECT element, at the markup's
    // width and height, and says when the movie has loaded.
    const player = page.locator('ruffle-object, ruffle-embed').first();
    try {
      await page.waitForFunction(
        () => document.querySelector('ruffle-object, ruffle-embed')?.readyState === 2,
        null,
        { timeout: TIMEOUT_MS },
      );
    } catch (e) {
      throw new Error(`Ruffle did not load the published movie: ${e.message}\n${diagnostics()}`);
    }
    const box = await player.boundingBox();
    assert.deepEqual([Math.round(box.width), Math.round(box.height)], [project.width, project.height]);
    const clip = { x: Math.round(box.x), y: Math.round(box.y), width: project.width, height: project.height };

    // The rectangles never move: wait for three equal pictures, then compare.
    const started = Date.now();
    let last = await page.screenshot({ clip });
    for (let same = 0; same < 2; ) {
      assert.ok(Date.now() - started < TIMEOUT_MS, `the page did not come to rest\n${diagnostics()}`);
      await sleep(250);
      const next = await page.screenshot({ clip });
      same = next.equals(last) ? same + 1 : 0;
      last = next;
    }
    if (KEEP) writeFileSync(path.join(workDir, 'page.png'), last);
    const wrong = wrongPixels(new Picture(last), beginStates());
    assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${diagnostics()}`);
    assert.deepEqual(failed, [], diagnostics());
  });

  test('SIGINT ends kinorama serve with status 0, and the address then answers no more', async () => {
    serve.child.kill('SIGINT');
    assert.deepEqual(await exited(serve.child), { code: 0, signal: null }, serve.stderr());
    await assert.rejects(fetch(`${serve.url}begin.htm`));
  });
});

test('the projector shows the same first frame under the offscreen platform', () => {
  const png = path.join(workDir, 'projector.png');
  const run = spawnSync(path.join(published, 'begin.exe'), ['--snapshot', png], {
    env: { ...env, QT_QPA_PLATFORM: 'offscreen' },
    encoding: 'utf8',
    timeout: TIMEOUT_MS,
  });
  assert.equal(run.status, 0, `${run.stdout}\n${run.stderr}`);
  const picture = new Picture(readFileSync(png));
  assert.deepEqual([picture.width, picture.height], [project.width, project.height]);
  const wrong = wrongPixels(picture, beginStates());
  assert.deepEqual(wrong, [], wrong.join('\n'));
});

test('kinorama serve refuses a missing folder and a port that is taken', async () => {
  const missing = spawnSync(CLI, ['serve', path.join(workDir, 'no such folder')], { env, encoding: 'utf8' });
  assert.notEqual(missing.status, 0);
  assert.match(missing.stderr, /is not a folder/);
  assert.equal(missing.stdout, '');

  const first = await startServe(published);
  try {
    const port = new URL(first.url).port;
    const second = spawnSync(CLI, ['serve', published, '--port', port], { env, encoding: 'utf8', timeout: TIMEOUT_MS });
    assert.notEqual(second.status, 0);
    assert.match(second.stderr, new RegExp(`127\\.0\\.0\\.1:${port}: the port is taken`));
    // The first one still serves.
    const page = await fetch(`${first.url}begin.htm`);
    assert.equal(page.status, 200);
    assert.match(await page.text(), /<title>begin<\/title>/);
  } finally {
    first.child.kill('SIGTERM');
    assert.deepEqual(await exited(first.child), { code: 0, signal: null });
  }
});
