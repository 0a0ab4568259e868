// The SWF import against an independent parser. For every SWF file these tests make or
// hold, `kinorama dump --json` (what the import reads, characters numbered anew) and
// swf-parser must agree on the characters in file order (kinds, bounds of shapes, morph
// shapes and texts, bitmap kinds and lossless sizes and pixels, glyph counts and codes,
// button records and conditions, sprite frame counts) and on every frame's placements
// and removals, of the movie and of each sprite (swfview.mjs). The files:
//   - the real-player movie (KINORAMA_E2E_MOVIE writes it);
//   - the compiled e2e projects (KINORAMA_E2E_PROJECTS writes them with their movies);
//   - the shipped graphics, control panels and preloaders in the build's data folder;
//   - the round-trip seeds of the reader's fuzz run (the build's swf_seeds program), of
//     which those the import accepts are compared (the malformed ones are there to be
//     refused).
// A definition that swf-parser cannot read counts by its id and kind alone. The data
// files and the seeds are skipped when the build has none.
//
// KINORAMA_CLI names the command line (scripts/test.sh passes it); the build folder is
// taken from it unless KINORAMA_BUILD names one.

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { compareViews, parserView } from './swfview.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const BUILD = process.env.KINORAMA_BUILD ?? path.resolve(path.dirname(CLI), '../..');
const MOVIE_PROGRAM = process.env.KINORAMA_E2E_MOVIE ?? path.join(BUILD, 'tests/e2e_movie');
const PROJECTS_PROGRAM = process.env.KINORAMA_E2E_PROJECTS ?? path.join(BUILD, 'tests/e2e_projects');
const SEEDS_PROGRAM = path.join(BUILD, 'tests/swf_seeds');
const DATA_DIR = path.join(BUILD, 'data');

let workDir;
let env;

before(() => {
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-reader-'));
  // An empty settings file of our own, so that nobody's stored settings change a compile.
  env = { ...process.env, KINORAMA_SETTINGS: path.join(workDir, 'settings.ini') };
});

after(() => rmSync(workDir, { recursive: true, force: true }));

function swfFiles(dir) {
  return readdirSync(dir, { recursive: true })
    .filter((name) => name.toLowerCase().endsWith('.swf'))
    .sort()
    .map((name) => path.join(dir, name));
}

// The import's view of a file, or null when it refuses the file.
function importView(file) {
  const run = spawnSync(CLI, ['dump', '--json', file], { env, encoding: 'utf8', maxBuffer: 1 << 30 });
  if (run.status !== 0) return { refused: run.stderr || `exit ${run.status}` };
  return { view: JSON.parse(run.stdout) };
}

// Every difference of every file, so that one failure shows them all.
function checkAgreement(t, files) {
  assert.ok(files.length > 0, 'no SWF files to compare');
  t.diagnostic(`${files.length} files: ${files.map((f) => path.basename(f)).join(', ')}`);
  const report = [];
  for (const file of files) {
    const { view, refused } = importView(file);
    if (!view) {
      report.push(`${file}: the import refuses it: ${refused.trim()}`);
      continue;
    }
    const theirs = parserView(readFileSync(file));
    if (theirs.unparsed.length > 0) {
      report.push(`${file}: swf-parser could not read ${theirs.unparsed.join(', ')}`);
      continue;
    }
    const differences = compareViews(view, theirs);
    if (differences.length > 0) {
      report.push(`${file}:\n  ${differences.slice(0, 20).join('\n  ')}${differences.length > 20 ? `\n  ... ${differences.length - 20} more` : ''}`);
    }
  }
  assert.equal(report.join('\n'), '', `the import and swf-parser disagree on ${report.length} of ${files.length} files`);
}

describe('the SWF import agrees with swf-parser', () => {
  test('on the real-player movie', (t) => {
    const file = path.join(workDir, 'e2e.swf');
    execFileSync(MOVIE_PROGRAM, [file], { env, stdio: ['ignore', 'inherit', 'inherit'] });
    checkAgreement(t, [file]);
  });

  test('on the compiled e2e projects', (t) => {
    const dir = path.join(workDir, 'projects');
    mkdirSync(dir);
    execFileSync(PROJECTS_PROGRAM, [dir], { env, stdio: ['ignore', 'inherit', 'inherit'] });
    checkAgreement(t, swfFiles(dir));
  });

  test('on the shipped data files', { skip: !existsSync(DATA_DIR) && 'the build has no data folder' }, (t) => {
    checkAgreement(t, swfFiles(DATA_DIR));
  });

  test('on the round-trip seeds it accepts', { skip: !existsSync(SEEDS_PROGRAM) && 'the build has no swf_seeds program' }, (t) => {
    const dir = path.join(workDir, 'seeds');
    mkdirSync(dir);
    execFileSync(SEEDS_PROGRAM, [dir], { env, stdio: ['ignore', 'inherit', 'inherit'] });
    // The malformed seeds ("bad-...") are there to be refused; the rest must read alike.
    const seeds = swfFiles(dir);
    const accepted = seeds.filter((file) => importView(file).view);
    const refusedGood = seeds.filter((file) => !accepted.includes(file) && !path.basename(file).startsWith('bad-'));
    assert.deepEqual(refusedGood, [], 'well-formed seeds that the import refuses');
    const whole = accepted.filter((file) => {
      try {
        return parserView(readFileSync(file)).unparsed.length === 0;
      } catch {
        return false;
      }
    });
    t.diagnostic(`${whole.length} seeds compared, of ${accepted.length} the import accepts`);
    checkAgreement(t, whole);
  });
});

// The comparison itself must see a wrong number, a wrong mapping and a missing frame.
test('the comparison finds what differs', () => {
  const file = path.join(workDir, 'check.swf');
  execFileSync(MOVIE_PROGRAM, [file], { env, stdio: ['ignore', 'inherit', 'inherit'] });
  const theirs = parserView(readFileSync(file));
  const fresh = () => importView(file).view;
  assert.deepEqual(compareViews(fresh(), theirs), []);

  const shape = fresh();
  shape.characters.find((c) => c.kind === 'shape').bounds.xMax += 20;
  const placed = fresh();
  placed.frames[0].places[0].character += 1;
  const cut = fresh();
  cut.frames.pop();
  const sprite = fresh();
  sprite.characters.find((c) => c.kind === 'sprite').frames[0].places[0].matrix.translateX = 1;
  for (const [what, view, expected] of [
    ['shape bounds', shape, /character \d+ bounds/],
    ['a placed character', placed, /frame 1 placement 1 character/],
    ['a frame', cut, /^frame count/],
    ['a sprite placement', sprite, /character \d+ frame 1 placement 1 matrix/],
  ]) {
    const differences = compareViews(view, theirs);
    assert.ok(differences.some((d) => expected.test(d)), `${what}: ${differences.join('; ')}`);
  }
});
