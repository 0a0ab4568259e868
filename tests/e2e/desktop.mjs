// Drives the editor KRM3 on a virtual X display: Xvfb on a free display number, the
// editor started with its own home, settings and recovery folder and a widget map (the
// JSON file in which the main window says where its widgets and tree rows are on the
// screen), clicks and keys through xdotool and screenshots through ffmpeg.

import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

export const SCREEN = { width: 1600, height: 1200 };

// Polls until check gives something truthy, which it returns; fails with what after timeoutMs.
export async function waitFor(what, check, timeoutMs = 10000, everyMs = 50) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

export class Display {
  // Starts Xvfb; the server picks a free display and writes its number to descriptor 3.
  static async start() {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`,
      '-nolisten', 'tcp', '-noreset'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
    let log = '';
    server.stderr.on('data', (d) => { log += d; });
    const number = await new Promise((resolve, reject) => {
      let text = '';
      server.stdio[3].on('data', (d) => {
        text += d;
        if (text.includes('\n')) resolve(text.trim());
      });
      server.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
      setTimeout(() => reject(new Error(`Xvfb did not start: ${log}`)), 15000);
    });
    return new Display(server, `:${number}`);
  }

  constructor(server, name) {
    this.server = server;
    this.name = name;
  }

  xdotool(...args) {
    return execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: this.name }, encoding: 'utf8' });
  }

  // A window can go between xdotool's search and its question for the name; that one
  // reports an X error and is asked again on the next poll.
  quietXdotool(...args) {
    return execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: this.name }, encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'ignore'] });
  }

  // The names of the visible windows.
  windowNames() {
    try {
      return this.quietXdotool('search', '--onlyvisible', '--name', '', 'getwindowname', '%@').split('\n').filter(Boolean);
    } catch {
      return [];  // no window at all
    }
  }

  waitWindow(name, timeoutMs = 10000) {
    return waitFor(`a window named "${name}"`, () => this.windowNames().includes(name), timeoutMs);
  }

  click([x, y, w, h]) {
    this.xdotool('mousemove', String(Math.round(x + w / 2)), String(Math.round(y + h / 2)), 'click', '1');
  }

  // Presses at from, moves there in small steps (so that a drag starts and follows) and lets go at to.
  async drag(from, to) {
    const centre = ([x, y, w, h]) => [Math.round(x + w / 2), Math.round(y + h / 2)];
    const [fx, fy] = centre(from);
    const [tx, ty] = centre(to);
    this.xdotool('mousemove', String(fx), String(fy), 'mousedown', '1');
    await sleep(150);
    for (let i = 1; i <= 10; ++i) {
      this.xdotool('mousemove', String(Math.round(fx + ((tx - fx) * i) / 10)), String(Math.round(fy + ((ty - fy) * i) / 10)));
      await sleep(60);
    }
    await sleep(200);
    this.xdotool('mouseup', '1');
  }

  key(...keys) { this.xdotool('key', ...keys); }
  type(text) { this.xdotool('type', '--delay', '10', text); }

  // The whole screen as rows of R, G, B bytes.
  screenshot() {
    const raw = execFileSync('ffmpeg', ['-loglevel', 'error', '-f', 'x11grab', '-video_size',
      `${SCREEN.width}x${SCREEN.height}`, '-i', `${this.name}+0,0`, '-frames:v', '1', '-f', 'rawvideo',
      '-pix_fmt', 'rgb24', '-'], { maxBuffer: SCREEN.width * SCREEN.height * 4 });
    return { width: SCREEN.width, height: SCREEN.height, rgb: raw };
  }

  stop() { this.server.kill(); }
}

// One editor process on a display, in a folder of its own that holds its home, settings,
// recovery folder ($XDG_STATE_HOME/kinorama) and widget map; a second start in the same
// folder finds what the first left behind.
export class Editor {
  constructor(program, display, folder) {
    this.program = program;
    this.display = display;
    this.folder = folder;
    for (const d of ['home', 'state', 'config', 'tmp']) mkdirSync(path.join(folder, d), { recursive: true });
    this.settings = path.join(folder, 'settings.ini');
    if (!existsSync(this.settings))
      writeFileSync(this.settings, '[SOFTWARE\\VANTRI\\Kinorama 3\\3.0]\n"ShowDemo"=dword:00000000\n');
    this.mapFile = path.join(folder, 'map.json');
    this.recoveryFolder = path.join(folder, 'state', 'kinorama');
  }

  async start(...args) {
    this.log = '';
    this.exited = null;
    writeFileSync(this.mapFile, '');
    this.process = spawn(this.program, args, {
      cwd: this.folder,
      env: {
        ...process.env,
        DISPLAY: this.display.name,
        QT_QPA_PLATFORM: 'xcb',
        HOME: path.join(this.folder, 'home'),
        XDG_STATE_HOME: path.join(this.folder, 'state'),
        XDG_CONFIG_HOME: path.join(this.folder, 'config'),
        XDG_RUNTIME_DIR: path.join(this.folder, 'tmp'),
        TMPDIR: path.join(this.folder, 'tmp'),
        KINORAMA_SETTINGS: this.settings,
        KINORAMA_WIDGET_MAP: this.mapFile,
      },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.process.stdout.on('data', (d) => { this.log += d; });
    this.process.stderr.on('data', (d) => { this.log += d; });
    this.process.on('exit', (code, signal) => { this.exited = { code, signal }; });
    return this.waitMap('the main window', (m) => m.tree.length > 0);
  }

  // The widget map as it stands, or null while it is being written for the first time.
  map() {
    const text = readFileSync(this.mapFile, 'utf8');
    return text ? JSON.parse(text) : null;
  }

  waitMap(what, check, timeoutMs = 10000) {
    return waitFor(what, () => {
      if (this.exited) throw new Error(`the editor ended (${JSON.stringify(this.exited)}):\n${this.log}`);
      const m = this.map();
      return m && check(m) ? m : null;
    }, timeoutMs);
  }

  widget(name) {
    const box = this.map().widgets[name];
    if (!box) throw new Error(`no widget ${name} in the map`);
    return box;
  }

  row(text) {
    const row = this.map().tree.find((r) => r.text === text);
    if (!row) throw new Error(`no tree row "${text}"`);
    return row;
  }

  // [text, scene, object] of every tree row, in order.
  static rows(m) { return m.tree.map((r) => [r.text, r.scene, r.object]); }

  waitExit(timeoutMs = 10000) { return waitFor('the editor to end', () => this.exited, timeoutMs); }

  kill(signal = 'SIGKILL') {
    this.process.kill(signal);
    return this.waitExit();
  }
}
