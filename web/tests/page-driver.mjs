// Drives the built page in Debian's Chromium as a phone would: a local server for the site, a phone
// profile, real touch events through the DevTools protocol, and screenshots read back as pixels so
// things are found by their colour on screen wherever the layout puts them.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const SiteDir = process.env.PELLO_WEB_SITE || path.resolve(here, '../../build/web/site');
const ServeScript = path.resolve(here, '../serve.py');

export const ChromiumArgs = [
  '--ignore-gpu-blocklist', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
  '--disable-background-networking', '--disable-component-update', '--no-first-run',
];
export const Phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Generous: the page runs on a software GPU on a shared machine.
export const BootTimeout = 90_000;

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls until check() gives something truthy, and returns it; fails naming what was awaited.
export async function waitFor(what, check, { timeout = 30_000, every = 100 } = {}) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await check();
    } catch (error) {
      last = undefined;
      if (Date.now() >= until) throw new Error(`timed out after ${timeout} ms waiting for ${what}: ${error.message}`);
    }
    if (last) return last;
    if (Date.now() >= until) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await sleep(every);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Serves the built site on a free loopback port; stop() ends the server.
export async function startServer() {
  if (!existsSync(path.join(SiteDir, 'index.html')))
    throw new Error(`no built site in ${SiteDir}: build the web preset first`);
  for (let attempt = 0; ; ++attempt) {
    const port = await freePort();
    const child = spawn('python3', [ServeScript, SiteDir, '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    const started = await new Promise((resolve) => {
      child.stdout.on('data', (chunk) => { output += chunk; if (output.includes('served at')) resolve(true); });
      child.stderr.on('data', (chunk) => { output += chunk; });
      child.once('exit', () => resolve(false));
    });
    if (started) {
      return {
        url: `http://127.0.0.1:${port}/`,
        stop: () => new Promise((resolve) => {
          if (child.exitCode !== null) return resolve();
          child.once('exit', resolve);
          child.kill('SIGTERM');
        }),
      };
    }
    // Another process took the port between the probe and the bind: try another one.
    if (attempt >= 4) throw new Error(`the site server did not start: ${output}`);
  }
}

export function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.PELLO_CHROMIUM || '/usr/bin/chromium',
    args: [...ChromiumArgs, ...extraArgs],
  });
}

// A browser whose storage lives in userDataDir, so it outlives the browser's process.
export function launchPersistent(userDataDir) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: process.env.PELLO_CHROMIUM || '/usr/bin/chromium',
    args: ChromiumArgs,
    ...Phone,
  });
}

export function temporaryFolder(prefix) {
  const folder = mkdtempSync(path.join(tmpdir(), prefix));
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// Loads the page and waits for the game's first frame; the page's console is kept for failure messages.
export async function openGame(page, url) {
  const log = [];
  page.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
  await page.goto(url);
  await waitForFirstFrame(page, log);
  return log;
}

export async function waitForFirstFrame(page, log = []) {
  try {
    await page.waitForFunction(() => window.pelloFirstFrameTime || window.pelloNoWebGL2 ||
      !document.getElementById('failed').hidden, null, { timeout: BootTimeout, polling: 100 });
  } catch (error) {
    throw new Error(`the game drew no first frame: ${error.message}\npage log:\n${log.slice(-30).join('\n')}`);
  }
  const state = await page.evaluate(() => ({
    noWebGL2: !!window.pelloNoWebGL2,
    failed: document.getElementById('failed').hidden ? null : document.getElementById('failed').textContent,
  }));
  if (state.noWebGL2) throw new Error('the page says this browser has no WebGL 2');
  if (state.failed) throw new Error(`the page failed: ${state.failed}\npage log:\n${log.slice(-30).join('\n')}`);
}

// The game's key-value store as the page saved it, with the profile parsed.
export async function readStore(page) {
  const text = await page.evaluate(() => localStorage.getItem('store:/data'));
  if (text === null) return null;
  const store = JSON.parse(text);
  const profile = typeof store.profile_data === 'string' ? JSON.parse(store.profile_data) : null;
  return { text, store, profile };
}

export function levelOf(saved) {
  const stats = saved?.profile?.Stats;
  return stats ? { current: stats.CurrentGameLevel, additive: stats.AdditiveGameLevel } : null;
}

// ---- Touches: real touch events through the DevTools protocol, in CSS pixels.

export class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }

  static async of(page) {
    return new Fingers(await page.context().newCDPSession(page));
  }

  points() {
    return [...this.down].map(([id, [x, y]]) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 }));
  }

  async dispatch(type) {
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints: this.points() });
  }

  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.dispatch('touchStart');
  }

  async move(id, x, y) {
    this.down.set(id, [x, y]);
    await this.dispatch('touchMove');
  }

  async release(id) {
    // touchEnd lists the fingers still down; the one lifted is the one missing.
    this.down.delete(id);
    await this.session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
  }

  async tap(x, y, id = 0) {
    await this.press(id, x, y);
    await sleep(60);
    await this.release(id);
  }

  // Slides a finger in steps of at most `step` CSS px, one step per animation-frame-ish pause.
  async slide(id, to, { step = 6, pause = 16 } = {}) {
    const [fromX, fromY] = this.down.get(id);
    const steps = Math.max(1, Math.ceil(Math.hypot(to[0] - fromX, to[1] - fromY) / step));
    for (let i = 1; i <= steps; ++i) {
      await this.move(id, fromX + ((to[0] - fromX) * i) / steps, fromY + ((to[1] - fromY) * i) / steps);
      await sleep(pause);
    }
  }

  async releaseAll() {
    for (const id of [...this.down.keys()]) await this.release(id);
  }
}

// ---- Screenshots read as pixels.

// The page as CSS-pixel RGBA (one pixel per CSS px), unless full is asked for.
export async function grab(page, { full = false, file } = {}) {
  const png = await page.screenshot({ scale: full ? 'device' : 'css', path: file, animations: 'allow', caret: 'initial' });
  const image = decodePng(png);
  image.png = png;
  // How many image pixels one CSS px is.
  image.scale = image.width / page.viewportSize().width;
  return image;
}

export function hexColour(hex) {
  const n = parseInt(hex.replace('#', ''), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function pixel(image, x, y) {
  const i = (Math.round(y) * image.width + Math.round(x)) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2]];
}

function near(data, i, [r, g, b], tolerance) {
  return Math.abs(data[i] - r) <= tolerance && Math.abs(data[i + 1] - g) <= tolerance && Math.abs(data[i + 2] - b) <= tolerance;
}

// Pixels within `tolerance` of the colour inside the region (image pixels), with their bounding box and centre.
export function findColour(image, colour, { tolerance = 12, region } = {}) {
  const target = typeof colour === 'string' ? hexColour(colour) : colour;
  const { x0 = 0, y0 = 0, x1 = image.width, y1 = image.height } = region || {};
  let count = 0, sumX = 0, sumY = 0, minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(image.height, y1); ++y)
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(image.width, x1); ++x)
      if (near(image.data, (y * image.width + x) * 4, target, tolerance)) {
        ++count; sumX += x; sumY += y;
        if (x < minX) minX = x; if (x > maxX) maxX = x;
        if (y < minY) minY = y; if (y > maxY) maxY = y;
      }
  return count === 0 ? { count } : { count, x: sumX / count, y: sumY / count, minX, minY, maxX, maxY };
}

// Columns where the colour shows inside the region, grouped into runs: one run per object across.
export function colourRuns(image, colour, { tolerance = 12, region, minPixels = 4, gap = 3 } = {}) {
  const target = typeof colour === 'string' ? hexColour(colour) : colour;
  const { x0 = 0, y0 = 0, x1 = image.width, y1 = image.height } = region || {};
  const perColumn = [];
  for (let x = Math.max(0, Math.floor(x0)); x < Math.min(image.width, x1); ++x) {
    let n = 0, sumY = 0;
    for (let y = Math.max(0, Math.floor(y0)); y < Math.min(image.height, y1); ++y)
      if (near(image.data, (y * image.width + x) * 4, target, tolerance)) { ++n; sumY += y; }
    perColumn.push({ x, n, sumY });
  }
  const runs = [];
  let current = null, quiet = 0;
  for (const column of perColumn) {
    if (column.n > 0) {
      if (!current) current = { minX: column.x, maxX: column.x, count: 0, sumY: 0, sumX: 0 };
      current.maxX = column.x; current.count += column.n; current.sumY += column.sumY; current.sumX += column.x * column.n;
      quiet = 0;
    } else if (current && ++quiet > gap) {
      runs.push(current); current = null;
    }
  }
  if (current) runs.push(current);
  return runs.filter((run) => run.count >= minPixels)
    .map((run) => ({ ...run, x: run.sumX / run.count, y: run.sumY / run.count }));
}

// How many distinct colours (quantised to 5 bits a channel) cover at least `least` pixels each.
export function distinctColours(image, least = 1) {
  const counts = new Map();
  for (let i = 0; i < image.data.length; i += 4) {
    const key = ((image.data[i] >> 3) << 10) | ((image.data[i + 1] >> 3) << 5) | (image.data[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let n = 0, largest = 0;
  for (const count of counts.values()) {
    if (count >= least) ++n;
    largest = Math.max(largest, count);
  }
  return { count: n, largestShare: largest / (image.width * image.height) };
}

// The share of pixels that differ (any channel by more than `tolerance`) between two same-sized images.
export function changedShare(a, b, tolerance = 16, region) {
  const { x0 = 0, y0 = 0, x1 = a.width, y1 = a.height } = region || {};
  let changed = 0, all = 0;
  for (let y = Math.floor(y0); y < Math.min(a.height, y1); ++y)
    for (let x = Math.floor(x0); x < Math.min(a.width, x1); ++x) {
      const i = (y * a.width + x) * 4;
      ++all;
      if (Math.abs(a.data[i] - b.data[i]) > tolerance || Math.abs(a.data[i + 1] - b.data[i + 1]) > tolerance ||
          Math.abs(a.data[i + 2] - b.data[i + 2]) > tolerance) ++changed;
    }
  return all === 0 ? 0 : changed / all;
}

// ---- The interface's reference layout mapped onto the canvas as the page shows it.

// The part of the canvas the game draws its world and interface in: all of it, or inside the flat
// dark bars of a letterbox when the page shows one (image in CSS px).
export function drawnFrame(image) {
  const flatRow = (y, colour) => {
    for (let x = 0; x < image.width; x += 3) {
      const [r, g, b] = pixel(image, x, y);
      if (Math.abs(r - colour[0]) > 3 || Math.abs(g - colour[1]) > 3 || Math.abs(b - colour[2]) > 3) return false;
    }
    return true;
  };
  const flatColumn = (x, colour) => {
    for (let y = 0; y < image.height; y += 3) {
      const [r, g, b] = pixel(image, x, y);
      if (Math.abs(r - colour[0]) > 3 || Math.abs(g - colour[1]) > 3 || Math.abs(b - colour[2]) > 3) return false;
    }
    return true;
  };
  const dark = ([r, g, b]) => r + g + b < 300;
  let top = 0, bottom = image.height, left = 0, right = image.width;
  const corner = pixel(image, 0, 0);
  if (dark(corner)) {
    while (top < image.height / 3 && flatRow(top, corner)) ++top;
    while (left < image.width / 3 && flatColumn(left, corner)) ++left;
  }
  const far = pixel(image, image.width - 1, image.height - 1);
  if (dark(far)) {
    while (bottom > image.height * 2 / 3 && flatRow(bottom - 1, far)) --bottom;
    while (right > image.width * 2 / 3 && flatColumn(right - 1, far)) --right;
  }
  return { left, top, width: right - left, height: bottom - top };
}

// Where a point of the 720x1280 reference canvas is on the page, in CSS px: the interface scales by
// the smaller of the two ratios and each element keeps to its anchor's edge of the drawn frame, so
// this holds for a letterboxed page and for one that fills a tall screen alike.
export async function referenceMapper(page, image) {
  const frame = drawnFrame(image || (await grab(page)));
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  box.left += frame.left;
  box.top += frame.top;
  box.width = frame.width;
  box.height = frame.height;
  const scale = Math.min(box.width / 720, box.height / 1280);
  const anchors = {
    TopLeft: [0, 1], TopCentre: [0.5, 1], TopRight: [1, 1], Centre: [0.5, 0.5],
    BottomLeft: [0, 0], BottomCentre: [0.5, 0], BottomRight: [1, 0],
  };
  // Reference positions grow upward (y up from the anchor); the page's grow downward.
  return {
    box, scale,
    at(anchor, [x, y]) {
      const [ax, ay] = anchors[anchor];
      const width = box.width / scale, height = box.height / scale;
      const refX = ax * width + x, refYUp = ay * height + y;
      return [box.left + refX * scale, box.top + (height - refYUp) * scale];
    },
    rect(anchor, place, [w, h]) {
      const [cx, cy] = this.at(anchor, place);
      return { x0: cx - (w * scale) / 2, y0: cy - (h * scale) / 2, x1: cx + (w * scale) / 2, y1: cy + (h * scale) / 2 };
    },
  };
}
