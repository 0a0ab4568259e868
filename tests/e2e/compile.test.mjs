// Real-player checks of compiled projects. make_e2e_projects writes a few projects, the
// movie this build's compiler makes of each and what the compiler meant by it; then
//   - `kinorama compile` must write the very same bytes from the project files, and fail
//     with a message for a missing project, a bad scene number or an unwritable output;
//   - the timeline checker reads each movie with swf-parser and compares its frames,
//     labels, removals, placements and definitions with what the compiler meant, and the
//     frame arithmetic with the project's own scene lengths;
//   - Ruffle in Chromium plays "tracks" and "begin" to their end, and every rectangle must
//     show where and in which colour the project's numbers put it (stage.mjs); in
//     "links" clicks must open the linked addresses and jump to the linked scene.
//
// KINORAMA_E2E_PROJECTS and KINORAMA_CLI name the two programs (scripts/test.sh passes
// them); KINORAMA_E2E_KEEP=DIR keeps the projects, movies and screenshots in DIR.

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { PlayerSession, colourDistance } from './harness.mjs';
import { objectOnStage, samplePoints } from './stage.mjs';
import { readMovie, visiblePlace } from './timeline.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PROJECTS_PROGRAM =
  process.env.KINORAMA_E2E_PROJECTS ?? path.resolve(here, '../../build/tests/e2e_projects');
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const KEEP = process.env.KINORAMA_E2E_KEEP;

const PROJECTS = ['tracks', 'begin', 'links', 'scenes'];
const TAG_FRAME_LABEL = 43;
const TAG_DO_ACTION = 12;

let workDir;
let cliDir;
let env;
// [what, arguments, the in-process movie it must equal, the run's result]
const compileRuns = [];

const file = (name) => path.join(workDir, name);
const readJson = (name) => JSON.parse(readFileSync(file(name), 'utf8'));

// What the command line compiles: every project whole, and the second scene of "links".
const COMPILES = [
  ...PROJECTS.map((p) => [p, () => [file(`${p}.krm`), path.join(cliDir, `${p}.swf`)], `${p}.swf`]),
  ['links, scene 2 alone', () => [file('links.krm'), path.join(cliDir, 'links.scene2.swf'), '--scene', '2'], 'links.scene2.swf'],
];

function runCli(args) {
  return spawnSync(CLI, ['compile', ...args], { env, encoding: 'utf8' });
}

before(() => {
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-projects-'));
  cliDir = path.join(workDir, 'cli');
  mkdirSync(cliDir);
  // An empty settings file of our own, so that nobody's stored settings change a compile.
  env = { ...process.env, KINORAMA_SETTINGS: path.join(workDir, 'settings.ini') };
  execFileSync(PROJECTS_PROGRAM, [workDir], { env, stdio: ['ignore', 'inherit', 'inherit'] });
  // The players below play what the command line wrote.
  for (const [name, argsOf, expected] of COMPILES) {
    const args = argsOf();
    compileRuns.push([name, args, expected, runCli(args)]);
  }
});

after(() => {
  if (KEEP) {
    mkdirSync(KEEP, { recursive: true });
    cpSync(workDir, KEEP, { recursive: true });
  }
  rmSync(workDir, { recursive: true, force: true });
});

// The first offset at which two byte strings differ, or -1.
function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

describe('kinorama compile', () => {
  test('writes, from each project file, the bytes of the in-process compile', () => {
    assert.equal(compileRuns.length, COMPILES.length);
    for (const [name, args, expected, run] of compileRuns) {
      assert.equal(run.status, 0, `${name}: exit ${run.status}, stderr: ${run.stderr}`);
      assert.ok(run.stdout.includes(args[1]), `${name}: does not say that it wrote ${args[1]}: ${run.stdout}`);
      const cli = readFileSync(args[1]);
      const own = readFileSync(file(expected));
      const at = firstDifference(cli, own);
      assert.equal(at, -1, `${name}: ${cli.length} bytes from the command line, ${own.length} in-process; first difference at byte ${at}`);
    }
  });

  test('a single-scene compile holds that scene alone', () => {
    const movie = readMovie(readFileSync(file('links.scene2.swf')));
    const labels = movie.frames.flatMap((f, i) => f.controls.filter((c) => c.code === TAG_FRAME_LABEL).map((c) => [i, c.label]));
    assert.deepEqual(labels, [[0, 'Second']]);
    assert.equal(movie.header.frameCount, 12);
  });

  test('fails with a message, and writes nothing, when it cannot compile', () => {
    const out = path.join(cliDir, 'failed.swf');
    const cases = [
      ['a missing project', [file('no-such-project.krm'), out]],
      ['a file that is not a project', [file('tracks.swf'), out]],
      ['scene 0', [file('links.krm'), out, '--scene', '0']],
      ['a scene past the last', [file('links.krm'), out, '--scene', '3']],
      ['a scene that is not a number', [file('links.krm'), out, '--scene', 'two']],
      ['--scene without a number', [file('links.krm'), out, '--scene']],
      ['no output path', [file('links.krm')]],
    ];
    for (const [what, args] of cases) {
      const run = runCli(args);
      assert.notEqual(run.status, 0, `${what}: exit status 0`);
      assert.notEqual(run.stderr.trim(), '', `${what}: no message`);
      assert.equal(existsSync(out), false, `${what}: wrote ${out}`);
    }
    const unwritable = path.join(workDir, 'no-such-folder', 'out.swf');
    const run = runCli([file('tracks.krm'), unwritable]);
    assert.notEqual(run.status, 0, 'an unwritable output path: exit status 0');
    assert.notEqual(run.stderr.trim(), '', 'an unwritable output path: no message');
  });
});

// Terms that a clear flag keeps out of the file do not count.
const expectedFrames = (frames) =>
  frames.map((f) => ({ removes: f.removes, controls: f.controls, places: f.places.map(visiblePlace) }));

function assertSameFrames(actual, expected, where) {
  assert.equal(actual.length, expected.length, `${where}: frame count`);
  for (let i = 0; i < expected.length; i++) assert.deepEqual(actual[i], expected[i], `${where}, frame ${i}`);
}

// Ids reachable from the main timeline through the definitions' own references.
function reachableIds(timeline) {
  const byId = new Map(timeline.definitions.map((d) => [d.id, d]));
  const seen = new Set();
  const visit = (id) => {
    if (id === 0xffff || seen.has(id)) return;
    seen.add(id);
    for (const used of byId.get(id)?.uses ?? []) visit(used);
  };
  for (const frame of timeline.frames) {
    for (const p of frame.places) if (p.character !== undefined) visit(p.character);
    for (const c of frame.controls) if (c.sound !== undefined) visit(c.sound);
  }
  return [...seen].sort((a, b) => a - b);
}

const BUTTON_CODES = { 1: 7, 2: 34 };

for (const name of PROJECTS) {
  describe(`timeline of ${name}`, () => {
    let movie;
    let timeline;
    let project;
    before(() => {
      movie = readMovie(readFileSync(file(`${name}.swf`)));
      timeline = readJson(`${name}.timeline.json`);
      project = readJson(`${name}.project.json`);
    });

    test('container and header: SWF 5, the canvas, 12 frames a second, the frame count', () => {
      assert.deepEqual(movie.problems, []);
      assert.equal(movie.signature, 'FWS');
      assert.equal(movie.version, 5);
      assert.equal(movie.declaredLength, movie.fileLength);
      const h = timeline.header;
      assert.deepEqual(movie.header, {
        width: project.width,
        height: project.height,
        origin: [0, 0],
        frameRate: 12,
        frameCount: h.frameCount,
        background: project.background,
      });
      assert.deepEqual([h.width, h.height, h.frameRate, h.background], [project.width, project.height, 12, project.background]);
    });

    test('every frame removes, labels, runs and places what the compiler meant', () => {
      assertSameFrames(movie.frames, expectedFrames(timeline.frames), 'main timeline');
    });

    test('exactly the characters in use are defined, each once and before its first use', () => {
      // Definitions before use and single definitions are checked while reading.
      assert.deepEqual(movie.problems, []);
      assert.deepEqual([...movie.definitions.keys()].sort((a, b) => a - b), reachableIds(timeline));
      for (const meant of timeline.definitions) {
        const written = movie.definitions.get(meant.id);
        if (!written) continue;
        assert.equal(written.kind, meant.kind, `character ${meant.id}: kind`);
        assert.deepEqual(written.uses, meant.uses, `character ${meant.id}: characters it uses`);
        if (meant.kind === 'sprite') assertSameFrames(written.frames, expectedFrames(meant.frames), `sprite ${meant.id}`);
        if (meant.kind === 'button') {
          assert.equal(written.code, BUTTON_CODES[meant.version], `button ${meant.id}: tag code`);
          assert.deepEqual(
            { records: written.records, conditions: written.conditions },
            { records: meant.records, conditions: meant.conditions },
            `button ${meant.id}`,
          );
        }
      }
    });

    test("frames and labels follow the project's scene lengths; the last frame stops or redirects", () => {
      // Trailing scenes without objects are left out; every other scene lasts
      // trunc(12 x seconds) frames and carries its label on its first frame.
      let last = project.scenes.length - 1;
      while (last > 0 && project.scenes[last].objects.length === 0 && project.scenes[last].legacySoundName === '') last--;
      const starts = [];
      let frames = 0;
      for (const scene of project.scenes.slice(0, last + 1)) {
        starts.push([frames, scene.label]);
        frames += Math.trunc(project.frameRate * scene.duration);
      }
      assert.equal(movie.header.frameCount, frames);
      const labels = movie.frames.flatMap((f, i) => f.controls.filter((c) => c.code === TAG_FRAME_LABEL).map((c) => [i, c.label]));
      assert.deepEqual(labels, starts);

      const scripts = movie.frames.flatMap((f, i) => f.controls.filter((c) => c.code === TAG_DO_ACTION).map((c) => [i, c.actions]));
      const atEnd = [];
      if (project.redirectUrl !== '') atEnd.push([frames - 1, [['getUrl', project.redirectUrl, project.redirectTarget]]]);
      if (!project.loopMovie) atEnd.push([frames - 1, [['stop']]]);
      assert.deepEqual(scripts, atEnd);

      // Object i of n in a scene sits at depth (n + 2 - i) x 10 from the scene's first
      // frame; a plain graphic is placed as itself, a linked or decorated one through
      // the button or effect sprite that wraps it.
      project.scenes.slice(0, last + 1).forEach((scene, s) => {
        const first = movie.frames[starts[s][0]];
        scene.objects.forEach((o, i) => {
          const depth = (scene.objects.length + 2 - i) * 10;
          const place = first.places.find((p) => p.depth === depth && !p.move);
          assert.ok(place, `${scene.label}: no new placement at depth ${depth} for ${o.name}`);
          const plain = o.link.type === 0 && Object.values(o.effects).every((e) => e === 0);
          if (plain) assert.equal(place.character, o.charId, `${scene.label}: character of ${o.name}`);
          else assert.notEqual(place.character, o.charId, `${scene.label}: ${o.name} placed bare`);
        });
      });
    });
  });
}

// Compares the pixels a state promises with the picture; returns what differs.
function wrongPixels(picture, project, states) {
  const wrong = [];
  const check = (what, [x, y], expected, tolerance) => {
    const actual = picture.pixel(Math.floor(x), Math.floor(y));
    if (colourDistance(actual, expected) > tolerance) {
      wrong.push(`${what} (${x.toFixed(1)}, ${y.toFixed(1)}): got ${actual}, expected ${expected} ± ${tolerance}`);
    }
  };
  for (const state of states) {
    const { inside, outside } = samplePoints(project, state);
    // The player rounds colour transforms and blends in its own way.
    for (const [what, point] of inside) check(`${state.name} ${what}`, point, state.colour, 4);
    for (const [what, point] of outside) check(`background ${what} ${state.name}`, point, project.background, 3);
  }
  return wrong;
}

for (const [name, which] of [
  ['tracks', 'end'],
  ['begin', 'begin'],
]) {
  describe(`${name} played by Ruffle`, () => {
    test(`once stopped, every rectangle shows in its ${which} state`, async () => {
      const project = readJson(`${name}.project.json`);
      const states = project.scenes[0].objects.map((o) => objectOnStage(project, o, which));
      const session = await PlayerSession.open(path.join(cliDir, `${name}.swf`), {
        width: project.width,
        height: project.height,
      });
      try {
        const picture = await session.waitForRest();
        if (KEEP) writeFileSync(path.join(workDir, `${name}.png`), picture.bytes);
        const wrong = wrongPixels(picture, project, states);
        assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${session.diagnostics()}`);
      } finally {
        await session.close();
      }
    });
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('links played by Ruffle', () => {
  let project;
  let session;
  let start;
  let second;
  before(async () => {
    project = readJson('links.project.json');
    [start, second] = project.scenes.map((scene) =>
      Object.fromEntries(scene.objects.map((o) => [o.name, objectOnStage(project, o, 'begin')])),
    );
    session = await PlayerSession.open(path.join(cliDir, 'links.swf'), { width: project.width, height: project.height });
    await session.waitForRest();
  });
  after(async () => {
    if (session) await session.close();
  });

  const at = (state) => state.centre.map(Math.floor);

  // The first scene lasts 20 seconds, so anything of the second scene seen before then
  // is there because of the scene link.
  test('the linked rectangles show in the first scene', async () => {
    const picture = await session.waitForRest(0);
    const wrong = wrongPixels(picture, project, Object.values(start));
    assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${session.diagnostics()}`);
  });

  test('clicking the URL-linked rectangle opens its address in a new window', async () => {
    await session.page.mouse.click(...at(start.url));
    await session.waitForRequest('/e2e-link-clicked');
  });

  test('clicking the canvas outside the rectangles opens the movie link', async () => {
    // Halfway between the rectangles and the bottom edge, clear of all of them.
    await session.page.mouse.click(Math.floor(project.width / 2), project.height - 20);
    await session.waitForRequest('/e2e-movie-clicked');
  });

  test('clicking the scene-linked rectangle jumps to the second scene', async () => {
    await session.page.mouse.click(...at(start.scene));
    const deadline = Date.now() + 8000;
    let wrong;
    do {
      await sleep(200);
      const picture = await session.waitForRest(0);
      wrong = wrongPixels(picture, project, Object.values(second));
      // The first scene's rectangles are gone in the second scene.
      for (const state of Object.values(start)) {
        const actual = picture.pixel(...at(state));
        if (colourDistance(actual, project.background) > 3) wrong.push(`${state.name} still shown: ${actual}`);
      }
    } while (wrong.length > 0 && Date.now() < deadline);
    assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${session.diagnostics()}`);
  });
});
