// Real-player checks of the movie written by make_e2e_movie.cpp: an independent SWF
// parser must read every tag of it, and Ruffle in Chromium must show each object in
// its area with its colours and run the button's action.
//
// KINORAMA_E2E_MOVIE names the program that writes the movie (scripts/test.sh passes
// it); KINORAMA_E2E_KEEP=DIR keeps the movie and the screenshot in DIR.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';

import { parseSwf, swf } from 'swf-parser';

import { PlayerSession, colourDistance } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const MOVIE_PROGRAM =
  process.env.KINORAMA_E2E_MOVIE ?? path.resolve(here, '../../build/tests/e2e_movie');
const KEEP = process.env.KINORAMA_E2E_KEEP;

const WIDTH = 400;
const HEIGHT = 300;
const BACKGROUND = [32, 64, 128];

let workDir;
let swfPath;

before(() => {
  if (KEEP) mkdirSync(KEEP, { recursive: true });
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-e2e-'));
  swfPath = path.join(workDir, 'e2e.swf');
  execFileSync(MOVIE_PROGRAM, [swfPath], { stdio: ['ignore', 'inherit', 'inherit'] });
});

after(() => {
  if (KEEP) writeFileSync(path.join(KEEP, 'e2e.swf'), readFileSync(swfPath));
  rmSync(workDir, { recursive: true, force: true });
});

const hex = (bytes) => Buffer.from(bytes).toString('hex');

// One line per tag, sprite contents indented under their sprite.
function describeTags(tags, indent = '') {
  const lines = [];
  for (const tag of tags) {
    const name = swf.TagType[tag.type];
    let line;
    switch (tag.type) {
      case swf.TagType.SetBackgroundColor:
        line = `${name} ${tag.color.r},${tag.color.g},${tag.color.b}`;
        break;
      case swf.TagType.FrameLabel:
        line = `${name} ${tag.name}`;
        break;
      case swf.TagType.DefineBitmap:
        line = `${name} ${tag.id} ${tag.mediaType} ${tag.width}x${tag.height}`;
        break;
      case swf.TagType.DefineShape:
      case swf.TagType.DefineButton:
        line = `${name} ${tag.id}`;
        break;
      case swf.TagType.DefineSprite:
        line = `${name} ${tag.id} frames ${tag.frameCount}`;
        break;
      case swf.TagType.PlaceObject:
        line = `${name} ${tag.characterId} at depth ${tag.depth}`;
        break;
      case swf.TagType.RemoveObject:
        line = `${name} depth ${tag.depth}`;
        break;
      case swf.TagType.DoAction:
        line = `${name} ${hex(tag.actions)}`;
        break;
      case swf.TagType.Raw:
      case swf.TagType.RawBody:
        line = `${name} (unparsed) code ${tag.code}`;
        break;
      default:
        line = name;
    }
    lines.push(indent + line);
    if (tag.type === swf.TagType.DefineSprite) lines.push(...describeTags(tag.tags, indent + '  '));
  }
  return lines;
}

function findTag(movie, type, predicate = () => true) {
  const tag = movie.tags.find((t) => t.type === type && predicate(t));
  assert.ok(tag, `no ${swf.TagType[type]} tag found`);
  return tag;
}

describe('the movie read by swf-parser', () => {
  let movie;
  before(() => {
    movie = parseSwf(readFileSync(swfPath));
  });

  test('header: SWF 5, 400 x 300 pixels, 12 frames per second, 3 frames', () => {
    assert.equal(movie.header.swfVersion, 5);
    assert.deepEqual(movie.header.frameSize, { xMin: 0, xMax: 8000, yMin: 0, yMax: 6000 });
    assert.equal(movie.header.frameRate.epsilons, 12 * 256);
    assert.equal(movie.header.frameCount, 3);
  });

  test('every tag parses, in the order definitions-before-first-use gives', () => {
    assert.deepEqual(describeTags(movie.tags), [
      'SetBackgroundColor 32,64,128',
      'FrameLabel intro',
      'DefineShape 1',
      'PlaceObject 1 at depth 1',
      'DefineBitmap 2 image/jpeg 32x32',
      'DefineShape 3',
      'PlaceObject 3 at depth 2',
      'DefineBitmap 4 image/x-swf-lossless2 8x8',
      'DefineShape 5',
      'PlaceObject 5 at depth 3',
      'ShowFrame',
      'DefineShape 6',
      'DefineShape 7',
      'DefineSprite 8 frames 2',
      '  PlaceObject 6 at depth 1',
      '  ShowFrame',
      '  RemoveObject depth 1',
      '  DoAction 0700',
      '  PlaceObject 7 at depth 1',
      '  ShowFrame',
      'PlaceObject 8 at depth 4',
      'DefineShape 9',
      'DefineButton 10',
      'PlaceObject 10 at depth 5',
      'ShowFrame',
      'DoAction 0700',
      'DefineShape 11',
      'PlaceObject 11 at depth 6',
      'ShowFrame',
    ]);
  });

  test('bitmap fills stretch each bitmap over its 80 pixel square', () => {
    const fillOf = (id) => findTag(movie, swf.TagType.DefineShape, (t) => t.id === id).shape.initialStyles.fill[0];
    // 32 pixels to 1600 twips: 50 in 16.16; 8 pixels to 1600 twips: 200.
    for (const [shapeId, bitmapId, scale] of [[3, 2, 50], [5, 4, 200]]) {
      const fill = fillOf(shapeId);
      assert.equal(fill.bitmapId, bitmapId);
      assert.equal(fill.repeating, false);
      assert.equal(fill.matrix.scaleX.epsilons, scale * 65536);
      assert.equal(fill.matrix.scaleY.epsilons, scale * 65536);
    }
  });

  test('the lossless bitmap holds its 8 x 8 ARGB quadrants', () => {
    const bitmap = findTag(movie, swf.TagType.DefineBitmap, (t) => t.id === 4);
    // Format 5, width and height words, then the zlib stream.
    assert.deepEqual([...bitmap.data.subarray(0, 5)], [5, 8, 0, 8, 0]);
    const pixels = inflateSync(bitmap.data.subarray(5));
    const quadrants = [[0, 255, 255], [255, 0, 255], [255, 255, 0], [255, 255, 255]];
    const expected = [];
    for (let y = 0; y < 8; y++) {
      for (let x = 0; x < 8; x++) expected.push(255, ...quadrants[Math.floor(y / 4) * 2 + Math.floor(x / 4)]);
    }
    assert.deepEqual([...pixels], expected);
  });

  test('the tinted square is placed with scale 2 and colour transform (1, 0.5, 0, alpha 0.5)', () => {
    const place = findTag(movie, swf.TagType.PlaceObject, (t) => t.depth === 6);
    assert.equal(place.isUpdate, false);
    assert.deepEqual(
      [place.matrix.scaleX.epsilons, place.matrix.scaleY.epsilons, place.matrix.translateX, place.matrix.translateY],
      [2 * 65536, 2 * 65536, 2800, 3200],
    );
    const c = place.colorTransform;
    assert.deepEqual(
      [c.redMult.epsilons, c.greenMult.epsilons, c.blueMult.epsilons, c.alphaMult.epsilons],
      [256, 128, 0, 128],
    );
    assert.deepEqual([c.redAdd, c.greenAdd, c.blueAdd, c.alphaAdd], [0, 0, 0, 0]);
  });

  test('the button shows its face in every state and runs GetURL on release', () => {
    const button = findTag(movie, swf.TagType.DefineButton, (t) => t.id === 10);
    assert.equal(button.records.length, 1);
    const record = button.records[0];
    assert.deepEqual(
      [record.characterId, record.stateUp, record.stateOver, record.stateDown, record.stateHitTest],
      [9, true, true, true, true],
    );
    assert.equal(button.actions.length, 1);
    const { conditions, actions } = button.actions[0];
    assert.equal(conditions.overDownToOverUp, true);
    assert.equal(conditions.idleToOverUp, false);
    const url = Buffer.from('e2e-button-clicked\0_blank\0', 'latin1');
    const getUrl = Buffer.concat([Buffer.from([0x83, url.length, 0]), url, Buffer.from([0])]);
    assert.equal(hex(actions), hex(getUrl));
  });
});

// Expected colours at the centres of flat areas (see make_e2e_movie.cpp for the layout).
// JPEG colours may drift a little in decoding; the tinted square is a blend the player
// rounds its own way. Everything else is exact up to the player's colour handling.
const PIXELS = [
  // [what, x, y, expected [r, g, b], tolerance]
  ['background', 10, 10, BACKGROUND, 2],
  ['background between areas', 110, 130, BACKGROUND, 2],
  ['solid red square', 60, 60, [255, 0, 0], 2],
  ['JPEG top left', 140, 40, [240, 200, 40], 8],
  ['JPEG top right', 180, 40, [40, 180, 80], 8],
  ['JPEG bottom left', 140, 80, [150, 60, 200], 8],
  ['JPEG bottom right', 180, 80, [250, 130, 170], 8],
  ['lossless top left', 240, 40, [0, 255, 255], 2],
  ['lossless top right', 280, 40, [255, 0, 255], 2],
  ['lossless bottom left', 240, 80, [255, 255, 0], 2],
  ['lossless bottom right', 280, 80, [255, 255, 255], 2],
  ['sprite at rest in its second frame', 350, 50, [120, 255, 120], 2],
  ['button face', 60, 200, [255, 140, 0], 2],
  // White times (1, 0.5, 0) = (255, 128, 0), half over the background.
  ['tinted square, inside its unscaled size', 160, 180, [144, 96, 64], 4],
  ['tinted square, only inside when scaled by 2', 210, 230, [144, 96, 64], 4],
  ['right of the tinted square', 230, 200, BACKGROUND, 2],
];

describe('the movie played by Ruffle in Chromium', () => {
  let session;
  let picture;
  before(async () => {
    session = await PlayerSession.open(swfPath, { width: WIDTH, height: HEIGHT });
    picture = await session.waitForRest();
    if (KEEP) writeFileSync(path.join(KEEP, 'e2e.png'), picture.bytes);
  });
  after(async () => {
    if (session) await session.close();
  });

  test('each area shows its expected colour once the movie has stopped', () => {
    assert.equal(picture.width, WIDTH);
    assert.equal(picture.height, HEIGHT);
    const wrong = [];
    for (const [what, x, y, expected, tolerance] of PIXELS) {
      const actual = picture.pixel(x, y);
      if (colourDistance(actual, expected) > tolerance) {
        wrong.push(`${what} at (${x}, ${y}): got ${actual}, expected ${expected} ± ${tolerance}`);
      }
    }
    assert.deepEqual(wrong, [], `${wrong.join('\n')}\n${session.diagnostics()}`);
  });

  test('clicking the button opens its GetURL address in a new window', async () => {
    // The address is relative, so the new window asks our server for it.
    await session.page.mouse.click(60, 200);
    await session.waitForRequest('/e2e-button-clicked');
  });
});
