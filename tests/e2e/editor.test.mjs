// The editor KRM3 driven like a user on a virtual display (Xvfb, xdotool, ffmpeg):
//   - a session of clicks and keys inserts a scene, adds a picture and a text, renames
//     the new scene, drags the picture to the first scene, previews, undoes the drag,
//     saves under a new name and quits; `kinorama info --json` of the saved project must
//     be exactly fixtures/editor-project.json, and the preview window on the screen must
//     show the scene as `kinorama render` draws it, the picture's quadrants where the
//     player puts them;
//   - the autosave: an edit reaches the recovery folder within 30 s, the editor is
//     killed with SIGKILL, the next start offers the recovered project, and saving it
//     gives the edit back;
//   - the property pages: a background picture and a control panel on the movie pages, a
//     picture placed, faded and given a drop shadow on its effect pages and a quick effect
//     added on its main page; the saved project holds exactly those values, and its movie
//     played in Ruffle ends with the picture where the pages put it;
//   - publishing: the "Publish" button's wizard publishes the saved project to a folder
//     typed into the folder dialog, and "&Launch" hands the browser (KINORAMA_BROWSER, a
//     script that fetches the address with curl) the page through the local server, which
//     serves the page with the movie's markup and the Ruffle copy beside it.
//
// KINORAMA_KRM3 names the editor (default: build/src/app/KRM3), KINORAMA_CLI the command
// line; KINORAMA_E2E_KEEP=DIR keeps the screenshots and projects in DIR.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, describe, test } from 'node:test';
import { PNG } from 'pngjs';

import { Display, Editor, waitFor } from './desktop.mjs';
import { PlayerSession } from './harness.mjs';
import { boxOnStage } from './stage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const KRM3 = process.env.KINORAMA_KRM3 ?? path.resolve(here, '../../build/src/app/KRM3');
const CLI = process.env.KINORAMA_CLI ?? path.resolve(here, '../../build/src/cli/kinorama');
const KEEP = process.env.KINORAMA_E2E_KEEP;

// fixtures/quadrants.jpg: four flat quadrants (see fixtures/README.md).
const QUADRANTS = [[240, 200, 40], [40, 180, 80], [150, 60, 200], [250, 130, 170]];

let display;
let workDir;

const cli = (...args) => execFileSync(CLI, args, { encoding: 'utf8' });

function keep(name, picture) {
  if (!KEEP) return;
  mkdirSync(KEEP, { recursive: true });
  const png = new PNG({ width: picture.width, height: picture.height });
  for (let i = 0; i < picture.width * picture.height; ++i) {
    png.data[i * 4] = picture.rgb[i * 3];
    png.data[i * 4 + 1] = picture.rgb[i * 3 + 1];
    png.data[i * 4 + 2] = picture.rgb[i * 3 + 2];
    png.data[i * 4 + 3] = 255;
  }
  writeFileSync(path.join(KEEP, name), PNG.sync.write(png));
}

function pixel(picture, x, y) {
  const i = (y * picture.width + x) * 3;
  return [picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2]];
}

const distance = (a, b) => Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]), Math.abs(a[2] - b[2]));

// The screen's preview area once the movie has come to rest: two screenshots a second
// apart that agree there.
async function restingScreen(box) {
  let last = display.screenshot();
  return waitFor('the preview to come to rest', async () => {
    await sleep(1000);
    const next = display.screenshot();
    const [x0, y0, w, h] = box;
    let same = true;
    for (let y = y0; y < y0 + h && same; ++y)
      for (let x = x0; x < x0 + w; ++x)
        if (distance(pixel(last, x, y), pixel(next, x, y)) !== 0) { same = false; break; }
    last = next;
    return same ? next : null;
  }, 20000, 0);
}

// Where within box the stage picture lies on the screen: the offset at which the two agree
// best on a grid of sample points, with their mean difference there.
function locate(screen, box, stage) {
  const [bx, by, bw, bh] = box;
  const samples = [];
  for (let y = 2; y < stage.height - 2; y += 3)
    for (let x = 2; x < stage.width - 2; x += 3) samples.push([x, y, pixel(stage, x, y)]);
  let best = { error: Infinity };
  for (let oy = by; oy + stage.height <= by + bh; ++oy)
    for (let ox = bx; ox + stage.width <= bx + bw; ++ox) {
      let error = 0;
      for (const [x, y, c] of samples) {
        error += distance(pixel(screen, ox + x, oy + y), c);
        if (error >= best.error) break;
      }
      if (error < best.error) best = { x: ox, y: oy, error };
    }
  return { ...best, mean: best.error / samples.length };
}

function readPng(file) {
  const png = PNG.sync.read(readFileSync(file));
  const rgb = Buffer.alloc(png.width * png.height * 3);
  for (let i = 0; i < png.width * png.height; ++i) {
    rgb[i * 3] = png.data[i * 4];
    rgb[i * 3 + 1] = png.data[i * 4 + 1];
    rgb[i * 3 + 2] = png.data[i * 4 + 2];
  }
  return { width: png.width, height: png.height, rgb };
}

async function saveAs(editor, file) {
  display.click(editor.widget('FileMenu'));
  await sleep(300);
  display.key('a');
  await display.waitWindow('Save As');
  display.type(file);
  display.key('Return');
  await display.waitWindow(`${path.basename(file)} - Kinorama`);
}

async function quit(editor) {
  display.click(editor.widget('FileMenu'));
  await sleep(300);
  display.key('x');
  return editor.waitExit();
}

const recoveryFiles = (editor) => readdirSync(editor.recoveryFolder).sort();

function writeFlatPng(file, width, height, colour) {
  const png = new PNG({ width, height });
  for (let i = 0; i < width * height; ++i) png.data.set([...colour, 255], i * 4);
  writeFileSync(file, PNG.sync.write(png));
}

// Chooses the entry starting with text in a list: the click opens its drop-down, typing
// finds the entry, Return takes it.
async function choose(editor, list, text) {
  display.click(editor.widget(list));
  await sleep(400);
  display.type(text);
  display.key('Return');
  await sleep(400);
}

// Replaces the text of a field.
async function typeInto(editor, field, text) {
  display.click(editor.widget(field));
  display.key('ctrl+a');
  display.type(text);
  await sleep(100);
}

async function showInnerTab(editor, text, control) {
  display.click(editor.widget(`Inner${text}Tab`));
  await editor.waitMap(`the ${text} page`, (m) => m.widgets[control]);
}

// A check box takes clicks on its box and label only, not across the width it is given.
function tick(editor, box) {
  const [x, y, , h] = editor.widget(box);
  display.click([x, y, 16, h]);
}

// Where a 32 x 32 picture of `kinorama info --json` ends on a 300 x 225 stage, as the
// stage model of the compile checks works it out: its top-left pixel.
function endTopLeft(o) {
  const anchor = { Left: 0, Center: 1, Right: 2, Defined: 3, Top: 0, Middle: 1, Bottom: 2 };
  const style = (s) => ['None', 'Linear', 'Waves', 'Wobble', 'Zig-Zag'].indexOf(s);
  const p = o.position;
  const box = boxOnStage({ width: 300, height: 225 }, {
    width: o.pixels.width * 20,
    height: o.pixels.height * 20,
    position: {
      transition: style(p.style),
      horzB: anchor[p.begin.horizontal], vertB: anchor[p.begin.vertical], xB: p.begin.x, yB: p.begin.y,
      horzE: anchor[p.end.horizontal], vertE: anchor[p.end.vertical], xE: p.end.x, yE: p.end.y,
    },
    scale: { transition: style(o.scale.style), horzB: o.scale.begin.horizontal, vertB: o.scale.begin.vertical,
      horzE: o.scale.end.horizontal, vertE: o.scale.end.vertical },
    skew: { transition: style(o['rotation or skew'].style),
      horzB: o['rotation or skew'].begin.horizontal, vertB: o['rotation or skew'].begin.vertical,
      horzE: o['rotation or skew'].end.horizontal, vertE: o['rotation or skew'].end.vertical },
  }, 'end');
  return [Math.round(box.centre[0] - box.half[0]), Math.round(box.centre[1] - box.half[1])];
}

const noDialog = (title) => (m) => !m.windows.some((w) => w.title === title);

before(async () => {
  workDir = mkdtempSync(path.join(os.tmpdir(), 'kinorama-editor-'));
  display = await Display.start();
});

after(() => {
  display?.stop();
  if (workDir) rmSync(workDir, { recursive: true, force: true });
});

describe('the editor under a virtual display', () => {
  test('edits, previews, undoes, saves and quits', async () => {
    const folder = path.join(workDir, 'session');
    const editor = new Editor(KRM3, display, folder);
    chmodSync(path.join(folder, 'tmp'), 0o700);
    const photo = path.join(folder, 'photo.jpg');
    copyFileSync(path.join(here, 'fixtures', 'quadrants.jpg'), photo);
    const saved = path.join(folder, 'show.krm');

    await editor.start();
    await display.waitWindow('Untitled - Kinorama');

    display.click(editor.widget('InsertScene'));
    await editor.waitMap('a second scene', (m) => m.tree.length === 2);

    display.click(editor.widget('AddImage'));
    await display.waitWindow('Add Image');
    display.type(photo);
    display.key('Return');
    await editor.waitMap('the picture', (m) => m.tree.some((r) => r.text === 'photo.jpg'));

    display.click(editor.widget('AddText'));
    await editor.waitMap('the text', (m) => m.tree.some((r) => r.text === 'Text'));

    display.click(editor.row('Scene 2').rect);
    await editor.waitMap('the second scene selected', (m) => m.selected.scene === 1 && m.selected.object === -1);
    display.key('F2');
    await sleep(300);
    display.key('ctrl+a');
    display.type('Intro');
    display.key('Return');
    await editor.waitMap('the renamed scene', (m) => m.tree.some((r) => r.text === 'Intro'));
    assert.deepEqual(Editor.rows(editor.map()),
      [['Scene 1', 0, -1], ['Intro', 1, -1], ['Text', 1, 0], ['photo.jpg', 1, 1]]);

    await display.drag(editor.row('photo.jpg').rect, editor.row('Scene 1').rect);
    await editor.waitMap('the picture in the first scene', (m) =>
      JSON.stringify(Editor.rows(m)) === JSON.stringify([['Scene 1', 0, -1], ['photo.jpg', 0, 0], ['Intro', 1, -1], ['Text', 1, 0]]));

    display.click(editor.widget('PreviewScene'));
    await display.waitWindow('Kinorama Preview - Previewing Scene');

    display.key('ctrl+z');
    await editor.waitMap('the drag undone', (m) =>
      JSON.stringify(Editor.rows(m)) === JSON.stringify([['Scene 1', 0, -1], ['Intro', 1, -1], ['Text', 1, 0], ['photo.jpg', 1, 1]]));
    const previewBox = (await editor.waitMap('the preview window', (m) => m.preview)).preview;
    const screen = await restingScreen(previewBox);
    keep('editor-screen.png', screen);

    await saveAs(editor, saved);
    assert.deepEqual(await quit(editor), { code: 0, signal: null });
    assert.deepEqual(recoveryFiles(editor), [], 'a clean exit leaves nothing to recover');

    if (KEEP) copyFileSync(saved, path.join(KEEP, 'editor-show.krm'));
    const info = JSON.parse(cli('info', '--json', saved));
    const expected = JSON.parse(readFileSync(path.join(here, 'fixtures', 'editor-project.json'), 'utf8'));
    assert.deepEqual(info, expected);

    // The preview showed the current scene ("Intro") as the player draws it at rest.
    const movie = path.join(folder, 'intro.swf');
    const stagePng = path.join(folder, 'intro.png');
    cli('compile', saved, movie, '--scene', '2');
    cli('render', movie, stagePng, '--frame', 'last');
    const stage = readPng(stagePng);
    keep('editor-stage.png', stage);
    const at = locate(screen, previewBox, stage);
    assert.ok(at.mean <= 4, `the preview shows the stage (mean difference ${at.mean.toFixed(1)} at ${at.x}, ${at.y})`);
    for (const colour of QUADRANTS) {
      let count = 0;
      let shown = 0;
      for (let y = 0; y < stage.height; ++y)
        for (let x = 0; x < stage.width; ++x)
          if (distance(pixel(stage, x, y), colour) <= 12) {
            ++count;
            if (distance(pixel(screen, at.x + x, at.y + y), colour) <= 12) ++shown;
          }
      assert.ok(count >= 100, `quadrant ${colour} on the stage (${count} pixels)`);
      assert.ok(shown >= 0.98 * count, `quadrant ${colour}: ${shown} of its ${count} pixels in the preview`);
    }
  });

  test('the property pages set what the saved project and its movie show', async () => {
    const folder = path.join(workDir, 'pages');
    const editor = new Editor(KRM3, display, folder);
    chmodSync(path.join(folder, 'tmp'), 0o700);
    const photo = path.join(folder, 'photo.jpg');
    copyFileSync(path.join(here, 'fixtures', 'quadrants.jpg'), photo);
    const BACKDROP = [30, 110, 60];
    const backdrop = path.join(folder, 'backdrop.png');
    writeFlatPng(backdrop, 300, 225, BACKDROP);
    const saved = path.join(folder, 'pages.krm');

    await editor.start();
    await display.waitWindow('Untitled - Kinorama');

    // The movie tab opens on the Canvas page: the picture kind asks for the picture.
    await editor.waitMap('the Canvas page', (m) => m.widgets.BackgroundImageKind);
    display.click(editor.widget('BackgroundImageKind'));
    await display.waitWindow('Open');
    display.type(backdrop);
    display.key('Return');
    await editor.waitMap('the picture chosen', noDialog('Open'));
    await showInnerTab(editor, 'Options', 'ControlPanel');
    await choose(editor, 'ControlPanel', 'Blue');

    display.click(editor.widget('AddImage'));
    await display.waitWindow('Add Image');
    display.type(photo);
    display.key('Return');
    await editor.waitMap('the picture', (m) => m.tree.some((r) => r.text === 'photo.jpg') && m.widgets.QuickEffectList);

    await showInnerTab(editor, 'Position', 'StartHorizontal');
    await choose(editor, 'StartHorizontal', 'D');
    await choose(editor, 'StartVertical', 'D');
    await typeInto(editor, 'StartX', '150');
    await typeInto(editor, 'StartY', '120');
    display.click(editor.widget('Apply'));
    await sleep(300);

    await showInnerTab(editor, 'Color', 'StartOpacity');
    await typeInto(editor, 'StartOpacity', '60');
    display.click(editor.widget('Apply'));
    await sleep(300);

    await showInnerTab(editor, 'SpecialEffects', 'DropShadow');
    tick(editor, 'DropShadow');
    await sleep(300);

    // Added to what the pages set: the effect's scale and rotation tracks only.
    await showInnerTab(editor, 'Image', 'QuickEffectList');
    tick(editor, 'AdditiveQuickEffects');
    await sleep(200);
    await choose(editor, 'QuickEffectList', 'Spin I');
    keep('editor-pages.png', display.screenshot());

    await saveAs(editor, saved);
    assert.deepEqual(await quit(editor), { code: 0, signal: null });
    if (KEEP) copyFileSync(saved, path.join(KEEP, 'editor-pages.krm'));

    const info = JSON.parse(cli('info', '--json', saved));
    assert.equal(info.background.kind, 'image');
    assert.equal(info.background.image.name, 'backdrop.png');
    assert.ok(info.background.image['character id'] >= 0);
    assert.equal(info.options['control panel'].name, 'Blue Buttons');
    assert.ok(info.options['control panel']['character id'] >= 0);
    const [picture] = info.scenes[0].objects;
    assert.equal(picture.file, 'photo.jpg');
    assert.deepEqual(picture.position, {
      style: 'None',
      begin: { horizontal: 'Defined', vertical: 'Defined', x: 150, y: 120 },
      end: { horizontal: 'Right', vertical: 'Bottom', x: 0, y: 0 },
    });
    assert.deepEqual(picture.opacity, { style: 'None', begin: 60, end: 0 });
    assert.deepEqual(picture.effects, ['drop shadow']);
    assert.equal(picture['quick effect'], 'Spin In');
    // Scale factors are single precision: 5 % is 0.0500000007.
    assert.equal(picture.scale.style, 'Linear');
    for (const value of Object.values(picture.scale.begin)) assert.ok(Math.abs(value - 0.05) < 1e-6, `${value}`);
    assert.deepEqual(picture.scale.end, { horizontal: 1, vertical: 1 });
    assert.equal(picture['rotation or skew'].style, 'Linear');
    assert.deepEqual(picture['rotation or skew'].begin, { horizontal: -360, vertical: -360 });
    assert.deepEqual(picture['rotation or skew'].end, { horizontal: 0, vertical: 0 });

    // In Ruffle the movie ends with the picture's 32 x 32 pixels where its saved values
    // put it (the scale's pivot offset taken from the begin scale, as the compiler does),
    // at 60 % over the backdrop (a little darker where its shadow lies under it).
    const at = endTopLeft(picture);
    const movie = path.join(folder, 'pages.swf');
    cli('compile', saved, movie);
    const session = await PlayerSession.open(movie, { width: 300, height: 225 });
    let stage;
    try {
      stage = await session.waitForRest(5500);
    } finally {
      await session.close();
    }
    if (KEEP) writeFileSync(path.join(KEEP, 'editor-pages-ruffle.png'), stage.bytes);
    const near = (point, colour, tolerance, what) =>
      assert.ok(distance(stage.pixel(...point), colour) <= tolerance,
        `${what} at ${point}: ${stage.pixel(...point)}, expected about ${colour}`);
    const [x, y] = at;
    for (const point of [[x - 3, y + 16], [x + 16, y - 3], [200, 200], [280, 60]]) near(point, BACKDROP, 6, 'the backdrop');
    [[x + 8, y + 8], [x + 24, y + 8], [x + 8, y + 24], [x + 24, y + 24]].forEach((point, i) => {
      const seen = stage.pixel(...point);
      let best = Infinity;
      for (let under = 0.28; under <= 0.42; under += 0.01)
        best = Math.min(best, distance(seen, QUADRANTS[i].map((q, c) => 0.6 * q + under * BACKDROP[c])));
      assert.ok(best <= 14, `quadrant ${i} at ${point}: ${seen}, expected 60 % of ${QUADRANTS[i]} over the backdrop`);
    });
    // The picture's left and top edges lie on that column and row.
    for (const [outside, inside] of [[[x - 1, y + 8], [x + 1, y + 8]], [[x + 8, y - 1], [x + 8, y + 1]]]) {
      near(outside, BACKDROP, 10, 'outside the picture');
      assert.ok(distance(stage.pixel(...inside), BACKDROP) > 30, `inside the picture at ${inside}: ${stage.pixel(...inside)}`);
    }
  });

  test('an edit survives SIGKILL through the recovery copy', async () => {
    const folder = path.join(workDir, 'crash');
    const editor = new Editor(KRM3, display, folder);
    chmodSync(path.join(folder, 'tmp'), 0o700);
    const project = path.join(folder, 'crash.krm');

    await editor.start();
    await saveAs(editor, project);
    const before = readFileSync(project);
    display.click(editor.widget('InsertScene'));
    await editor.waitMap('a second scene', (m) => m.tree.length === 2);
    const changed = Date.now();
    const copy = await waitFor('the recovery copy', () => {
      try {
        const files = recoveryFiles(editor);
        return files.some((f) => f.endsWith('.record')) && files.find((f) => f.endsWith('.krm'));
      } catch {
        return null;
      }
    }, 30000, 100);
    assert.ok(Date.now() - changed <= 30000);
    assert.equal((await editor.kill()).signal, 'SIGKILL');
    assert.deepEqual(readFileSync(project), before, 'the autosave never writes the project file');

    await editor.start();
    await display.waitWindow('Kinorama');  // the recovery question
    keep('editor-recovery.png', display.screenshot());
    display.key('Return');  // Yes, the default
    await editor.waitMap('the recovered project', (m) => m.tree.length === 2);
    await display.waitWindow('crash.krm* - Kinorama');
    // The dead editor's copy gives way to this editor's own.
    assert.ok(!recoveryFiles(editor).includes(copy));

    display.click(editor.widget('FileMenu'));
    await sleep(300);
    display.key('s');
    await display.waitWindow('crash.krm - Kinorama');
    assert.deepEqual(await quit(editor), { code: 0, signal: null });
    assert.deepEqual(recoveryFiles(editor), []);
    const info = JSON.parse(cli('info', '--json', project));
    assert.deepEqual(info.scenes.map((s) => s.label), ['Scene 1', 'Scene 2']);
  });

  test('publishes to a folder through the wizard and launches the page through the local server', async () => {
    const folder = path.join(workDir, 'publish');
    const editor = new Editor(KRM3, display, folder);
    chmodSync(path.join(folder, 'tmp'), 0o700);
    const project = path.join(folder, 'Tour.final.krm');
    const out = path.join(folder, 'out');
    mkdirSync(out);
    // The browser: writes each address it gets, then fetches the page and the Ruffle script
    // beside it from there.
    const addresses = path.join(folder, 'addresses.txt');
    const page = path.join(folder, 'page.html');
    const script = path.join(folder, 'ruffle.js');
    const browser = path.join(folder, 'browser.sh');
    writeFileSync(browser, [
      '#!/bin/sh',
      `curl -sf "$1" > '${page}.part' && mv '${page}.part' '${page}'`,
      `curl -sf "\${1%/*}/ruffle/ruffle.js" > '${script}'`,
      `echo "$1" >> '${addresses}'`,
      '',
    ].join('\n'));
    chmodSync(browser, 0o755);
    const lines = () => (existsSync(addresses) ? readFileSync(addresses, 'utf8').split('\n').filter(Boolean) : []);
    const wizardWith = (item) => (m) => m.windows.find((w) => w.class === 'kino::app::CPublishWizard' && w.items[item]);

    process.env.KINORAMA_BROWSER = browser;
    try {
      await editor.start();
    } finally {
      delete process.env.KINORAMA_BROWSER;
    }
    await saveAs(editor, project);

    display.click(editor.widget('Publish'));
    const wizard = wizardWith('Publish')(await editor.waitMap('the wizard', wizardWith('Publish')));
    // "&Publish" waits for the movie's size: clicked until the "Publish" dialog comes.
    const target = await waitFor('the Publish dialog', async () => {
      display.click(wizard.items.Publish);
      await sleep(500);
      return editor.map().windows.find((w) => w.class === 'kino::app::CPublishTargetDlg');
    }, 20000, 0);
    display.click(target.items.PublishtoHardDrive);
    display.click(target.items.OK);
    await display.waitWindow('Select a destination folder to publish your project.');
    display.type(out);
    display.key('Return');

    // The end of the publication shows the page once; "&Launch" shows it again.
    const done = wizardWith('Launch')(await editor.waitMap('the complete page', wizardWith('Launch'), 30000));
    await display.waitWindow('Tour.final.krm* - Kinorama');
    await waitFor('the page shown after publishing', () => lines().length === 1, 10000);
    rmSync(page, { force: true });
    display.click(done.items.Launch);
    await waitFor('the page shown by Launch', () => lines().length === 2 && existsSync(page), 10000);

    const published = path.join(out, 'Tour.final');
    for (const file of ['Tour.final.htm', 'Tour.final.swf', 'Tour.final.exe', 'ruffle/ruffle.js'])
      assert.ok(existsSync(path.join(published, file)), file);
    const [first, second] = lines();
    assert.equal(second, first, 'one server for the folder');
    assert.match(second, /^http:\/\/127\.0\.0\.1:[0-9]+\/Tour\.final\.htm$/);
    const html = readFileSync(page, 'utf8');
    assert.deepEqual(html, readFileSync(path.join(published, 'Tour.final.htm'), 'utf8'));
    assert.match(html, /<EMBED src="Tour\.final\.swf"/i);
    assert.match(html, /ruffle\/ruffle\.js/);
    assert.deepEqual(readFileSync(script), readFileSync(path.join(published, 'ruffle', 'ruffle.js')));

    display.click(done.items.Finish);
    await editor.waitMap('the wizard closed', (m) => !m.windows.some((w) => w.class === 'kino::app::CPublishWizard'));
    display.click(editor.widget('FileMenu'));
    await sleep(300);
    display.key('s');
    await display.waitWindow('Tour.final.krm - Kinorama');
    assert.deepEqual(await quit(editor), { code: 0, signal: null });
  });
});
