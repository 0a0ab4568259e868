// Kinorama's own player against Ruffle: `kinorama render` and Ruffle in Chromium must show
// the same frames of every movie these checks have, at the stage's size, or magnified to
// at least 240 pixels on its shorter side when the stage is smaller. The movies: the
// writer's real-player movie, the compiled e2e projects (the `kinorama compile` of each
// project file), and the control panels, preloaders, graphics and backgrounds the build
// ships.
//
// Ruffle plays in real time and sprites keep moving, so both players are shown a frozen
// copy of each movie (swfedit.mjs): no scripts, every sprite stopped in its first frame,
// and a jump from the first frame to the frame compared, where the main timeline stops.
// Ruffle comes to rest on that frame; `kinorama render --frame k+1` jumps to it. The frames
// compared: the first, the middle one and the last (where compiled movies stop). A movie of
// one frame whose sprites move is also compared with every sprite stopped in its middle
// frame instead, which Ruffle reaches by playing and `kinorama render --time` by as many
// ticks as the deepest chain of sprites needs.
//
// Two pictures agree when at least 99 % of the pixels are within 24 levels on every
// channel and no 8 x 8 window, at any position, differs beyond that in all its pixels
// (picturecompare.mjs). Edge pixels are where the two players' anti-aliasing differs
// (Ruffle takes 4 samples a pixel here, the player exact coverage), and a graphic of a few
// dozen pixels is mostly edge: that is why small stages are compared magnified, both
// players drawing the same larger picture. The figures of every frame are printed. A control case shows
// that a placement moved by a few pixels or a wrong colour transform fails the comparison.
//
// KINORAMA_CLI, KINORAMA_E2E_MOVIE and KINORAMA_E2E_PROJECTS name the programs and
// KINORAMA_BUILD the build whose data/ folder holds the shipped files (scripts/test.sh
// passes them). Both pictures of each frame and their difference are written into a work
// folder that is kept when a check fails, and copied into KINORAMA_E2E_KEEP=DIR if given.

import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { PNG } from 'pngjs';
import { parseSwf, swf } from 'swf-parser';

import { PlayerBrowser } from './harness.mjs';
import { AGREEMENT, comparePictures, sideBySide } from './picturecompare.mjs';
import { ACTION, frozenCopy, mainPlacements, readSwf, sprites, withPlacementEdited, writeSwf } from './swfedit.mjs';

const run = promisify(execFile);

const here = path.dirname(fileURLToPath(import.meta.url));
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const BUILD = process.env.KINORAMA_BUILD ?? path.resolve(path.dirname(CLI), '../..');
const MOVIE_PROGRAM = process.env.KINORAMA_E2E_MOVIE ?? path.join(BUILD, 'tests/e2e_movie');
const PROJECTS_PROGRAM = process.env.KINORAMA_E2E_PROJECTS ?? path.join(BUILD, 'tests/e2e_projects');
const DATA_DIR = path.join(BUILD, 'data');
const KEEP = process.env.KINORAMA_E2E_KEEP;

const PROJECTS = ['begin', 'links', 'media', 'scenes', 'shipped', 'tracks'];
const SHIPPED_FOLDERS = ['ControlPanels', 'Preloaders', 'Graphics', 'Backgrounds'];

const shippedFiles = SHIPPED_FOLDERS.flatMap((folder) => {
  const dir = path.join(DATA_DIR, folder);
  if (!existsSync(dir)) return [];
  return readdirSync(dir)
    .filter((name) => name.toLowerCase().endsWith('.swf'))
    .sort()
    .map((name) => [`${folder}/${name.slice(0, -4)}`, path.join(dir, name)]);
});

let workDir;
let env;
let browser;
let failed = false;
const figures = [];

const moviePath = {
  e2e: () => path.join(workDir, 'e2e.swf'),
  ...Object.fromEntries(PROJECTS.map((p) => [p, () => path.join(workDir, 'projects', `${p}.cli.swf`)])),
  ...Object.fromEntries(shippedFiles.map(([name, file]) => [name, () => file])),
};

before(async () => {
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-agreement-'));
  // An empty settings file of our own: the shipped files come from the build's data folder.
  env = { ...process.env, KINORAMA_SETTINGS: path.join(workDir, 'settings.ini') };
  execFileSync(MOVIE_PROGRAM, [moviePath.e2e()], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  const projects = path.join(workDir, 'projects');
  mkdirSync(projects);
  execFileSync(PROJECTS_PROGRAM, [projects], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  for (const p of PROJECTS) {
    execFileSync(CLI, ['compile', path.join(projects, `${p}.krm`), moviePath[p]()], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  }
  browser = await PlayerBrowser.launch();
  startComparisons();
});

after(async () => {
  if (browser) await browser.close();  // and the pages with it
  if (figures.length > 0) {
    const table = figures.join('\n');
    writeFileSync(path.join(workDir, 'figures.txt'), `${table}\n`);
    console.log(`agreement with Ruffle (share of pixels within ${AGREEMENT.tolerance} levels; ${AGREEMENT.block} x ${AGREEMENT.block} windows wholly beyond):\n${table}`);
  }
  if (KEEP) {
    mkdirSync(KEEP, { recursive: true });
    cpSync(workDir, KEEP, { recursive: true });
  }
  if (failed) console.log(`agreement: pictures kept in ${workDir}`);
  else rmSync(workDir, { recursive: true, force: true });
});

const slug = (name) => name.replace(/[^A-Za-z0-9]+/g, '-');

// The frames of the main timeline compared: the first, the middle and the last.
function framesToCompare(frameCount) {
  return [...new Set([0, Math.floor(frameCount / 2), frameCount - 1])].filter((k) => k >= 0);
}

// The frame each sprite rests in for the later-frame view: its middle one.
const middleFrame = (sprite) => Math.floor(sprite.frameCount / 2);

// The views of a movie to compare: { label, frame (of the main timeline, for a jump),
// copy (the frozen movie), renderArgs, restMs }.
function viewsOf(movie) {
  if (movie.frameCount > 1) {
    return framesToCompare(movie.frameCount).map((k) => ({
      label: `frame ${k}`,
      frame: k,
      copy: frozenCopy(movie, k),
      renderArgs: ['--frame', String(k + 1)],
      restMs: 500,
    }));
  }
  const views = [{ label: 'frame 0', frame: 0, copy: frozenCopy(movie, 0), renderArgs: ['--frame', '1'], restMs: 500 }];
  const all = sprites(movie);
  if (all.some((s) => middleFrame(s) > 0)) {
    // No chain of nested sprites needs more ticks than all their resting frames together;
    // half a tick more keeps the count clear of rounding.
    const ticks = all.reduce((sum, s) => sum + middleFrame(s), 0) + 1;
    const seconds = ((ticks + 0.5) / movie.frameRate).toFixed(6);
    views.push({
      label: 'sprites in their middle frames',
      copy: frozenCopy(movie, null, middleFrame),
      renderArgs: ['--time', seconds],
      restMs: 500 + Math.ceil((ticks * 1000) / movie.frameRate),
    });
  }
  return views;
}

// Small stages are compared at a whole multiple of their size, at least 240 pixels on the
// shorter side; others at their own size.
const MIN_SIDE = 240;
function displaySize(movie) {
  const scale = Math.max(1, Math.ceil(MIN_SIDE / Math.min(movie.width, movie.height)));
  return { width: movie.width * scale, height: movie.height * scale };
}

async function renderOurs(copyFile, outFile, args) {
  await run(CLI, ['render', copyFile, outFile, ...args], { env });
  return readFileSync(outFile);
}

// Ruffle's picture of the copy at rest, on the page's session (opened on first use).
async function renderRuffle(page, copyFile, width, height, restMs) {
  if (page.session) await page.session.replaceMovie(copyFile, { width, height });
  else page.session = await browser.open(copyFile, { width, height });
  return (await page.session.waitForRest(restMs)).bytes;
}

// Both players' pictures of one view, written beside the copy; the comparison's figures.
async function compareView(page, name, movie, view) {
  const base = path.join(workDir, `${slug(name)}.${slug(view.label)}`);
  writeFileSync(`${base}.swf`, writeSwf(view.copy));
  const { width, height } = displaySize(movie);
  const [ours, theirs] = await Promise.all([
    renderOurs(`${base}.swf`, `${base}.ours.png`,
               [...view.renderArgs, '--width', String(width), '--height', String(height)]),
    renderRuffle(page, `${base}.swf`, width, height, view.restMs),
  ]);
  writeFileSync(`${base}.ruffle.png`, theirs);
  const result = comparePictures(ours, theirs);
  if (result.diff) {
    writeFileSync(`${base}.diff.png`, result.diff);
    writeFileSync(`${base}.pair.png`, sideBySide([theirs, ours, result.diff], 2));
  }
  return { ...result, ours, theirs, base };
}

const percent = (share) => `${(100 * share).toFixed(2)} %`;

// Views are compared a few at a time, ahead of the tests that report them, each on one of
// a few pages that play one movie after another: Ruffle takes seconds to start on a page,
// and far less to load another movie.
const JOBS = 2;
const pages = [];  // sessions free for the next view
let running = 0;
const waiting = [];
function inTurn(work) {
  return new Promise((resolve) => {
    const start = async () => {
      running++;
      const page = { session: pages.pop() ?? null };
      // Settled either way, so that a failure waits for its test to report it.
      try {
        resolve({ value: await work(page) });
      } catch (error) {
        resolve({ error });
        // A page that failed may be in any state: the next view gets a fresh one.
        if (page.session) await page.session.close();
        page.session = null;
      } finally {
        if (page.session) pages.push(page.session);
        running--;
        waiting.shift()?.();
      }
    };
    if (running < JOBS) start();
    else waiting.push(start);
  });
}
const settled = async (promise) => {
  const { value, error } = await promise;
  if (error) throw error;
  return value;
};

// The comparisons of every view of every movie, started once the movies and the browser
// are there.
const comparisons = new Map();
function startComparisons() {
  for (const name of Object.keys(moviePath)) {
    const movie = readSwf(readFileSync(moviePath[name]()));
    comparisons.set(name, viewsOf(movie).map((view) => [view, inTurn((page) => compareView(page, name, movie, view))]));
  }
}

for (const name of Object.keys(moviePath)) {
  test(`${name}: kinorama render shows what Ruffle shows`, async (t) => {
    for (const [view, comparison] of comparisons.get(name)) {
      await t.test(view.label, async (st) => {
        const result = await settled(comparison);
        const line = `${name}, ${view.label}: ${result.why ?? `${percent(result.share)} within, ${result.blocks} blocks`}`;
        figures.push(line);
        st.diagnostic(line);
        if (!result.agrees) failed = true;
        assert.ok(
          result.agrees,
          `${line}; needs ${percent(AGREEMENT.minShare)} and no blocks. Pictures: ${result.base}.{ruffle,ours,diff,pair}.png`,
        );
      });
    }
  });
}

// A control: the comparison must fail when our picture is made from a copy with one
// placement changed, a real-player fault in miniature, and compared with Ruffle's picture
// of the copy as it was. The baseline is the last frame of "tracks", where the two players
// agree; in it the red rectangle (depth 60, 90 x 60 pixels) is moved by 10 pixels, or
// shown with 40 levels more green than its colour transform adds.
describe('the comparison catches a change', () => {
  const cases = [
    ['a placement moved by 10 pixels', 60, (place) => {
      place.matrix.translate = place.matrix.translate.map((v) => v + 200);
    }],
    ['a colour transform adding 40 levels more green', 60, (place) => {
      place.cxform.add[1] += 40;
    }],
  ];
  cases.forEach(([what, depth, change], i) => {
    test(what, async (t) => {
      const [view, comparison] = comparisons.get('tracks').at(-1);
      const baseline = await settled(comparison);
      if (!baseline.agrees) failed = true;
      assert.ok(baseline.agrees, `tracks, ${view.label}: the players disagree already, so the control shows nothing`);
      const target = mainPlacements(view.copy).filter((p) => p.frame <= view.frame && p.place.depth === depth).at(-1);
      assert.ok(target, `tracks has no placement at depth ${depth} by frame ${view.frame}`);
      const base = `${baseline.base}.control-${i + 1}`;
      writeFileSync(`${base}.swf`, writeSwf(withPlacementEdited(view.copy, target.index, change)));
      const ours = await renderOurs(`${base}.swf`, `${base}.ours.png`, view.renderArgs);
      const result = comparePictures(ours, baseline.theirs);
      writeFileSync(`${base}.pair.png`, sideBySide([baseline.theirs, ours, result.diff], 2));
      const line = `control, ${what}: ${percent(result.share)} within, ${result.blocks} blocks`;
      figures.push(line);
      t.diagnostic(line);
      if (result.agrees || result.blocks === 0) failed = true;
      assert.equal(result.agrees, false, `${line}: the changed picture passes`);
      assert.ok(result.blocks > 0, `${line}: no window differs throughout`);
    });
  });
});

// The comparison's own edges: a difference of 24 levels is within, 25 beyond; a patch of
// 7 x 7 differing pixels makes no block, one of 8 x 8 one block and 9 x 8 two.
test('picture comparison: the tolerance and the blocks', () => {
  const picture = (patch, by) => {
    const png = new PNG({ width: 40, height: 30 });
    for (let i = 0; i < png.data.length; i += 4) png.data.set([100, 120, 140, 255], i);
    for (let y = 5; y < 5 + patch[1]; y++) {
      for (let x = 10; x < 10 + patch[0]; x++) png.data[(y * 40 + x) * 4 + 1] += by;
    }
    return PNG.sync.write(png);
  };
  const plain = picture([0, 0], 0);
  // [patch, levels off, pixels beyond, blocks, agrees] on 1200 pixels
  for (const [patch, by, beyond, blocks, agrees] of [
    [[8, 8], 24, 0, 0, true],
    [[8, 8], 25, 64, 1, false],
    [[7, 7], 100, 49, 0, false],
    [[9, 8], 100, 72, 2, false],
    [[3, 4], 100, 12, 0, true],
  ]) {
    const result = comparePictures(picture(patch, by), plain);
    const what = `a ${patch.join(' x ')} patch ${by} levels off`;
    assert.deepEqual([Math.round((1 - result.share) * 1200), result.blocks, result.agrees], [beyond, blocks, agrees], what);
  }
  assert.equal(comparePictures(picture([0, 0], 0), PNG.sync.write(new PNG({ width: 40, height: 31 }))).agrees, false);
});

// The copies themselves, read by an independent parser: their lengths hold, the scripts
// are gone, and the stops and the jump sit where they should.
test('frozen copies: a jump and a stop in the first frame, each sprite stopped once, in its frame', () => {
  const doActions = (tags) => tags.filter((t) => t.type === swf.TagType.DoAction).map((t) => [...t.actions]);
  const frameOf = (tags, type) => tags.slice(0, tags.findIndex((t) => t.type === type)).filter((t) => t.type === swf.TagType.ShowFrame).length;
  const spritesOf = (tags) => tags.flatMap((t) => (t.type === swf.TagType.DefineSprite ? [t, ...spritesOf(t.tags)] : []));
  for (const name of Object.keys(moviePath)) {
    const bytes = readFileSync(moviePath[name]());
    const movie = readSwf(bytes);
    assert.ok(writeSwf(movie).equals(bytes), `${name}: not the same bytes when written again`);
    for (const [k, rest] of [[movie.frameCount - 1, () => 0], [null, middleFrame]]) {
      const copy = frozenCopy(movie, k, rest);
      const parsed = parseSwf(writeSwf(copy));
      assert.equal(parsed.header.frameCount, movie.frameCount);
      const jump = k ? [ACTION.gotoFrame, 2, 0, k & 0xff, k >> 8] : [];
      assert.deepEqual(doActions(parsed.tags), [[...jump, ACTION.stop, ACTION.end]], `${name}: the main timeline's scripts`);
      assert.equal(frameOf(parsed.tags, swf.TagType.DoAction), 0, `${name}: the jump is not in the first frame`);
      const theirs = spritesOf(parsed.tags);
      assert.equal(theirs.length, sprites(movie).length, `${name}: sprites`);
      for (const s of theirs) {
        assert.deepEqual(doActions(s.tags), [[ACTION.stop, ACTION.end]], `${name}: sprite ${s.id}'s scripts`);
        assert.equal(frameOf(s.tags, swf.TagType.DoAction), Math.max(0, Math.min(rest(s), s.frameCount - 1)), `${name}: sprite ${s.id}'s stop`);
      }
    }
  }
});
