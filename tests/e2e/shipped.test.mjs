// Real-player check of the files the program ships, in the project "shipped" of
// make_e2e_projects: the star of the graphics folder crosses the bottom of the stage in a
// scene of 8 s, under the "Blue Buttons" control panel and behind the "Loading Bar"
// preloader. The project file is compiled with `kinorama compile` and played in Ruffle:
// the movie must get past the preloader and play its scene, the panel must show in the
// top left corner, and its buttons must stop, resume and rewind the movie.
//
// KINORAMA_E2E_PROJECTS and KINORAMA_CLI name the two programs (scripts/test.sh passes
// them); KINORAMA_E2E_KEEP=DIR keeps the project, the movie and screenshots in DIR.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { Picture, PlayerSession, colourDistance } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const PROJECTS_PROGRAM =
  process.env.KINORAMA_E2E_PROJECTS ?? path.resolve(here, '../../build/tests/e2e_projects');
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const KEEP = process.env.KINORAMA_E2E_KEEP;

// The panel's plate and the face of a button in its up state, halfway down ("Blue Buttons").
const PLATE = [0x12, 0x3c, 0x8c];
const FACE = [0x37, 0x71, 0xcb];
// The panel lies at (5, 5) pixels: a plate of 86 x 30 pixels holding three buttons of
// 24 pixels, 3 pixels in from its edges and 4 apart.
const PANEL = { x: 5, y: 5, width: 86, height: 30 };
const buttonCentre = (i) => [PANEL.x + 3 + i * 28 + 12, PANEL.y + 3 + 12];
const [REWIND, PLAY, STOP] = [0, 1, 2].map(buttonCentre);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let workDir;
let project;
let session;

before(async () => {
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-shipped-'));
  // An empty settings file of our own: the shipped files come from the build's data folder.
  const env = { ...process.env, KINORAMA_SETTINGS: path.join(workDir, 'settings.ini') };
  execFileSync(PROJECTS_PROGRAM, [workDir], { env, stdio: ['ignore', 'inherit', 'inherit'] });
  const movie = path.join(workDir, 'shipped.cli.swf');
  execFileSync(CLI, ['compile', path.join(workDir, 'shipped.krm'), movie], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  project = JSON.parse(readFileSync(path.join(workDir, 'shipped.project.json'), 'utf8'));
  session = await PlayerSession.open(movie, { width: project.width, height: project.height });
});

after(async () => {
  if (session) await session.close();
  if (KEEP) {
    mkdirSync(KEEP, { recursive: true });
    cpSync(workDir, KEEP, { recursive: true });
  }
  rmSync(workDir, { recursive: true, force: true });
});

async function shot(name) {
  const bytes = await session.screenshot();
  if (KEEP) writeFileSync(path.join(workDir, `shipped.${name}.png`), bytes);
  return new Picture(bytes);
}

// Where the star shows in the band along the bottom of the stage that it crosses: the
// leftmost and rightmost columns of its yellow to orange (the panel is blue, the
// preloader's bar green, the background grey).
function starSpan(picture) {
  let left = Infinity;
  let right = -Infinity;
  for (let y = picture.height - 100; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const [r, , b] = picture.pixel(x, y);
      if (r >= 160 && b <= 110 && r - b >= 100) {
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
  }
  return left === Infinity ? null : { left, right };
}

// Waits until the star shows; its span then.
async function starShown(what, timeoutMs = 15000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const span = starSpan(await shot(what));
    if (span) return span;
    if (Date.now() > deadline) throw new Error(`${what}: no star on the stage\n${session.diagnostics()}`);
    await sleep(100);
  }
}

// Passes once the star has moved on by more than `by` pixels from `from` (its left
// column); the star crosses the stage at about 37 pixels a second.
async function starMovesOn(what, from, by = 10, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  let span;
  do {
    await sleep(200);
    span = starSpan(await shot(what));
  } while ((!span || span.left <= from + by) && Date.now() < deadline);
  assert.ok(span && span.left > from + by, `${what}: the star stayed at ${JSON.stringify(span)} from ${from}\n${session.diagnostics()}`);
  return span;
}

describe('shipped files played by Ruffle', () => {
  test('the movie gets past the preloader and plays its scene: the star crosses the stage', async () => {
    const first = await starShown('start');
    const later = await starMovesOn('playing', first.left);
    assert.ok(later.right < project.width, `the star is at ${JSON.stringify(later)} already`);
    // The preloader's bar across the middle of the stage has gone with the first scene.
    const picture = await shot('past the preloader');
    const middle = Math.floor(project.height / 2);
    for (const x of [60, 200, 340]) {
      const actual = picture.pixel(x, middle);
      assert.ok(colourDistance(actual, project.background) <= 3, `(${x}, ${middle}): ${actual}, not the background`);
    }
  });

  test('the control panel shows in the top left corner at (5, 5) pixels', async () => {
    const picture = await shot('panel');
    const wrong = [];
    const check = (what, [x, y], expected, tolerance) => {
      const actual = picture.pixel(x, y);
      if (colourDistance(actual, expected) > tolerance) wrong.push(`${what} (${x}, ${y}): got ${actual}, expected ${expected} ± ${tolerance}`);
    };
    // The plate between the buttons, the buttons' faces beside their icons, and the
    // background all round the panel.
    check('plate', [PANEL.x + 3 + 24 + 2, PANEL.y + 15], PLATE, 8);
    check('plate', [PANEL.x + 3 + 2 * 28 - 2, PANEL.y + 15], PLATE, 8);
    check('plate', [PANEL.x + PANEL.width - 2, PANEL.y + 15], PLATE, 8);
    for (const [x, y] of [REWIND, PLAY, STOP]) check('button face', [x - 9, y], FACE, 24);
    for (const point of [[2, 20], [PANEL.x + PANEL.width + 3, 20], [20, 2], [20, PANEL.y + PANEL.height + 3]]) {
      check('background', point, project.background, 3);
    }
    assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${session.diagnostics()}`);
  });

  test('its stop button stops the movie, and its play button sets it going again', async () => {
    await session.page.mouse.click(...STOP);
    const stopped = await session.waitForRest(300);
    await sleep(1000);
    const still = await shot('stopped');
    assert.ok(still.bytes.equals(stopped.bytes), `the movie went on after stop\n${session.diagnostics()}`);
    const span = starSpan(still);
    assert.ok(span && span.right < project.width - 2, `stopped with the star at ${JSON.stringify(span)}, not on its way`);

    await session.page.mouse.click(...PLAY);
    await starMovesOn('resumed', span.left);
  });

  test('its rewind button starts the movie over: the star comes back to the left and sets off again', async () => {
    // Far enough along that its way back shows plainly.
    const before = await starMovesOn('before rewind', 0, 100, 10000);
    await session.page.mouse.click(...REWIND);
    const deadline = Date.now() + 5000;
    let back;
    do {
      await sleep(100);
      back = starSpan(await shot('rewound'));
    } while (!(back && back.left < before.left - 40) && Date.now() < deadline);
    assert.ok(back && back.left < before.left - 40, `after rewind the star is at ${JSON.stringify(back)}, before it was at ${before.left}\n${session.diagnostics()}`);
    await starMovesOn('after rewind', back.left);
  });
});
