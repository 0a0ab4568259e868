// Real-player checks of compiled projects. make_e2e_projects writes a few projects, the
// movie this build's compiler makes of each and what the compiler meant by it; then
//   - `kinorama compile` must write the very same bytes from the project files, and fail
//     with a message for a missing project, a bad scene number or an unwritable output;
//   - the timeline checker reads each movie with swf-parser and compares its frames,
//     labels, removals, placements and definitions with what the compiler meant, the
//     frame arithmetic with the project's own scene lengths, and where the preloader
//     and the control panel of "shipped" (the program's own files) are placed;
//   - the media of "media" are defined as the movie's own: an MP3 sound of the tone's
//     rate and length, a JPEG picture of its size, a font and a text in the text's colour;
//   - Ruffle in Chromium plays "tracks" and "begin" to their end, and every rectangle must
//     show where and in which colour the project's numbers put it (stage.mjs); in
//     "links" clicks must open the linked addresses and jump to the linked scene; in
//     "media" the picture's halves and the text's ink must show where they end up
//     ("shipped" is played by shipped.test.mjs).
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
import { parseSwf, swf } from 'swf-parser';

import { PlayerSession, colourDistance } from './harness.mjs';
import { boxOnStage, colourOnStage, objectOnStage, pointOf, samplePoints } from './stage.mjs';
import { readMovie, visiblePlace } from './timeline.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PROJECTS_PROGRAM =
  process.env.KINORAMA_E2E_PROJECTS ?? path.resolve(here, '../../build/tests/e2e_projects');
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const KEEP = process.env.KINORAMA_E2E_KEEP;

const PROJECTS = ['tracks', 'begin', 'links', 'scenes', 'media', 'shipped'];
const TAG_FRAME_LABEL = 43;
const TAG_DO_ACTION = 12;
const TAG_START_SOUND = 15;
const OBJECT_AUDIO = 3;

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
      // trunc(12 x seconds) frames and carries its label on its first frame. A
      // preloader has frames 0 and 1 to itself; the labels and the loop target then
      // start at frame 2, while what the scenes show starts a frame later.
      let last = project.scenes.length - 1;
      while (last > 0 && project.scenes[last].objects.length === 0 && project.scenes[last].legacySoundName === '') last--;
      const preloaded = project.preloader.charId !== -1;
      const lag = preloaded ? 1 : 0;
      const starts = [];
      let frames = preloaded ? 2 : 0;
      for (const scene of project.scenes.slice(0, last + 1)) {
        starts.push([frames, scene.label]);
        frames += Math.trunc(project.frameRate * scene.duration);
      }
      frames += lag;
      assert.equal(movie.header.frameCount, frames);
      const labels = movie.frames.flatMap((f, i) => f.controls.filter((c) => c.code === TAG_FRAME_LABEL).map((c) => [i, c.label]));
      assert.deepEqual(labels, starts);

      const scripts = movie.frames.flatMap((f, i) => f.controls.filter((c) => c.code === TAG_DO_ACTION).map((c) => [i, c.actions]));
      const atEnd = [];
      if (project.redirectUrl !== '') atEnd.push([frames - 1, [['getUrl', project.redirectUrl, project.redirectTarget]]]);
      if (!project.loopMovie) atEnd.push([frames - 1, [['stop']]]);
      else if (preloaded) atEnd.push([frames - 1, [['gotoFrame', 2], ['play']]]);
      assert.deepEqual(scripts, atEnd);

      // The preloader is placed in the first frame and gone at the first scene's label;
      // the control panel sits at (5, 5) pixels on top of everything from where the
      // scenes start to show.
      const placedAt = (depth) => movie.frames.flatMap((f, i) => f.places.filter((p) => p.depth === depth && !p.move).map((p) => [i, p]));
      if (preloaded) {
        const placed = placedAt(10000);
        assert.deepEqual(placed.map(([i, p]) => [i, p.character]), [[0, project.preloader.charId]]);
        const removed = movie.frames.flatMap((f, i) => f.removes.filter((r) => r.depth === 10000).map(() => i));
        assert.deepEqual(removed, [2]);
      }
      if (project.controlPanel.charId !== -1) {
        const placed = placedAt(65535);
        assert.deepEqual(placed.map(([i, p]) => [i, p.character, p.matrix.translateX, p.matrix.translateY]),
          [[preloaded ? 3 : 0, project.controlPanel.charId, 100, 100]]);
      }

      // Object i of n in a scene sits at depth (n + 2 - i) x 10 from the scene's first
      // frame; a plain object is placed as itself, a linked or decorated one through
      // the button or effect sprite that wraps it. A sound keeps its slot but is
      // started, not placed.
      project.scenes.slice(0, last + 1).forEach((scene, s) => {
        const first = movie.frames[starts[s][0] + lag];
        scene.objects.forEach((o, i) => {
          if (o.type === OBJECT_AUDIO) {
            assert.ok(
              first.controls.some((c) => c.code === TAG_START_SOUND && c.sound === o.charId),
              `${scene.label}: ${o.name} not started on the scene's first frame`,
            );
            return;
          }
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

// MPEG audio layer III bit rates in kbit/s by index, for MPEG-2 and 2.5.
const MPEG2_BIT_RATES = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160];
const MPEG2_RATES = [22050, 24000, 16000];

// The MPEG-2 layer III frames of an MP3 stream: each frame's header fields, walked
// from one header to the next by the frame lengths they give.
function mpegFrames(bytes) {
  const frames = [];
  for (let at = 0; at + 4 <= bytes.length; ) {
    const [b0, b1, b2, b3] = bytes.subarray(at, at + 4);
    const frame = {
      sync: b0 === 0xff && (b1 & 0xe0) === 0xe0,
      version: (b1 >> 3) & 3, // 2 = MPEG-2
      layer: (b1 >> 1) & 3, // 1 = layer III
      rate: MPEG2_RATES[(b2 >> 2) & 3],
      bitRate: MPEG2_BIT_RATES[b2 >> 4],
      mono: b3 >> 6 === 3,
    };
    frames.push(frame);
    if (!frame.sync || !frame.bitRate || !frame.rate) break;
    at += Math.floor((72000 * frame.bitRate) / frame.rate) + ((b2 >> 1) & 1);
  }
  return frames;
}

describe('media of media', () => {
  let tags;
  let movie;
  let project;
  before(() => {
    const bytes = readFileSync(file('media.swf'));
    tags = parseSwf(bytes).tags;
    movie = readMovie(bytes);
    project = readJson('media.project.json');
  });
  const only = (type) => {
    const found = tags.filter((t) => t.type === type);
    assert.equal(found.length, 1, `${swf.TagType[type]} tags`);
    return found[0];
  };

  test('the sound is MP3 of the tone: MPEG-2 layer III, 22.05 kHz mono, whole frames as long as the tone', () => {
    const [sound] = project.sounds;
    const tag = only(swf.TagType.DefineSound);
    assert.equal(tag.id, sound.id);
    assert.equal(movie.definitions.get(sound.id).code, 14);
    assert.deepEqual(
      [tag.format, tag.soundRate, tag.soundSize, tag.soundType],
      [2 /* MP3 */, 22000, 16, 0 /* mono */],
    );
    // Two bytes of seek samples, then the frames.
    assert.deepEqual([...tag.data.subarray(0, 2)], [0, 0]);
    const frames = mpegFrames(tag.data.subarray(2));
    assert.ok(frames.length > 0);
    for (const [i, f] of frames.entries()) {
      assert.deepEqual({ ...f, bitRate: f.bitRate > 0 }, { sync: true, version: 2, layer: 1, rate: 22050, bitRate: true, mono: true }, `MPEG frame ${i}`);
    }
    // 576 samples a frame; the encoder's delay and padding add at most a few frames.
    const toneSamples = (sound.length * 22050) / 1000;
    assert.equal(tag.sampleCount, frames.length * 576);
    assert.ok(
      tag.sampleCount >= toneSamples && tag.sampleCount <= toneSamples + 4 * 576,
      `${tag.sampleCount} samples for a tone of ${toneSamples}`,
    );
  });

  test('the picture is a JPEG bitmap of its size, shown by a shape filled with it', () => {
    const [picture] = project.pictures;
    const tag = only(swf.TagType.DefineBitmap);
    assert.deepEqual([tag.id, tag.mediaType, tag.width, tag.height], [picture.id - 1, 'image/jpeg', picture.width, picture.height]);
    assert.equal(movie.definitions.get(picture.id - 1).code, 21); // DefineBitsJPEG2
    assert.equal(movie.definitions.get(picture.id).kind, 'shape');
    assert.deepEqual(movie.definitions.get(picture.id).uses, [picture.id - 1]);
  });

  test('the text is a static text in its colour, in a font of its own characters', () => {
    const [text] = project.texts;
    const font = only(swf.TagType.DefineGlyphFont);
    const defined = only(swf.TagType.DefineText);
    assert.deepEqual([font.id, movie.definitions.get(font.id).code], [text.id - 1, 10]);
    assert.deepEqual([defined.id, movie.definitions.get(text.id).code], [text.id, 11]);
    assert.equal(font.glyphs.length, new Set(text.text).size);
    // One code per glyph, each character once in the order of first use. The weight
    // lives in the glyph outlines, so the info's style flags are left unchecked.
    const info = only(swf.TagType.DefineFontInfo);
    assert.deepEqual(
      [info.fontId, info.fontName, info.codeUnits],
      [font.id, text.font, [...new Set(text.text)].map((c) => c.charCodeAt(0))],
    );
    const [record] = defined.records;
    assert.equal(record.fontId, text.id - 1);
    assert.deepEqual([record.color.r, record.color.g, record.color.b, record.color.a], [...text.colour, 255]);
    assert.equal(record.entries.length, text.text.length);
    // The ink's bounds: one line as high as the measured box, no wider.
    assert.equal(defined.bounds.yMax, text.boxHeight);
    assert.ok(defined.bounds.xMax > 0 && defined.bounds.xMax <= text.boxWidth, `text ${defined.bounds.xMax} wide, box ${text.boxWidth}`);
  });
});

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

describe('media played by Ruffle', () => {
  test("once stopped, the picture's halves show where its end state puts them and the text's ink lies in its box", async () => {
    const project = readJson('media.project.json');
    const objects = project.scenes[0].objects;
    const pictureObject = objects.find((o) => o.type === 0);
    const textObject = objects.find((o) => o.type === 1);
    const picture = project.pictures.find((p) => p.id === pictureObject.charId);
    const text = project.texts.find((t) => t.id === textObject.charId);

    const session = await PlayerSession.open(path.join(cliDir, 'media.swf'), { width: project.width, height: project.height });
    try {
      const shot = await session.waitForRest();
      if (KEEP) writeFileSync(path.join(workDir, 'media.png'), shot.bytes);
      const wrong = [];
      const check = (what, [x, y], expected, tolerance) => {
        const actual = shot.pixel(Math.floor(x), Math.floor(y));
        if (colourDistance(actual, expected) > tolerance) {
          wrong.push(`${what} (${x.toFixed(1)}, ${y.toFixed(1)}): got ${actual}, expected ${expected} ± ${tolerance}`);
        }
      };

      // Points in the middle of each half, clear of the seam where the JPEG blurs.
      const box = boxOnStage(project, pictureObject, 'end');
      for (const [half, a] of [['left', -0.5], ['right', 0.5]]) {
        const colour = colourOnStage(project, pictureObject, 'end', picture[half]);
        for (const b of [-0.5, 0, 0.5]) check(`picture, ${half} half`, pointOf(box, a, b), colour, 12);
      }
      for (const [what, point] of samplePoints(project, box).outside) check(`background ${what} the picture`, point, project.background, 3);

      // The text does not move: its box is where its begin state puts it. Its ink must
      // show inside the box and nowhere beyond a small margin around it.
      const textBox = boxOnStage(project, textObject, 'begin');
      const ink = colourOnStage(project, textObject, 'begin', text.colour);
      const margin = 4;
      const [cx, cy] = textBox.centre;
      const [hx, hy] = textBox.half;
      let inside = 0;
      const stray = [];
      for (let y = 0; y < shot.height; y++) {
        for (let x = 0; x < shot.width; x++) {
          if (colourDistance(shot.pixel(x, y), ink) > 24) continue;
          const dx = Math.abs(x + 0.5 - cx);
          const dy = Math.abs(y + 0.5 - cy);
          if (dx <= hx && dy <= hy) inside++;
          else if (dx > hx + margin || dy > hy + margin) stray.push(`(${x}, ${y})`);
        }
      }
      // A bold line of eight letters fills well over a tenth of its box's area.
      const area = 4 * hx * hy;
      if (inside < area / 10) wrong.push(`text: ${inside} pixels of ink in a box of ${area}`);
      if (stray.length > 0) wrong.push(`text ink outside its box at ${stray.slice(0, 10).join(' ')} (${stray.length} pixels)`);
      assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${session.diagnostics()}`);
    } finally {
      await session.close();
    }
  });
});
