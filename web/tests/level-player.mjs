// Plays a level of the page with real touches, finding the hand, the buckets and the buttons on
// screen by their colours, as a player would by looking.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Fingers, changedShare, grab, hexColour, readStore, levelOf, referenceMapper, sleep, waitFor } from './page-driver.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const GameData = JSON.parse(readFileSync(path.resolve(here, '../../assets/data/game_data.json'), 'utf8'));

// The interface's readable colours: buttons with white text, and the pink captions on the canvas.
export const ButtonFill = hexColour('#D6336C');
export const CaptionPink = hexColour('#C9305F');
export const Ink = hexColour('#3D2C4A');
export const PaintColours = Object.fromEntries(GameData.Colours.Colours.map((c) => [c.PaintColorType, hexColour(c.PaintColor)]));

// The colours of the level the profile stands at (the first level before anything was saved).
export function levelColours(currentLevel = 0) {
  return GameData.Level.Levels[currentLevel % GameData.Level.Levels.length].PaintColors;
}

const isSkin = (r, g, b) => r >= 225 && b >= 150 && b <= 200 && r - b >= 45 && r - b <= 95 && g - b >= 8 && g - b <= 34;
const isTub = (r, g, b) => Math.min(r, g, b) >= 225 && Math.max(r, g, b) - Math.min(r, g, b) <= 22;
const isSaturated = (r, g, b) => Math.max(r, g, b) - Math.min(r, g, b) >= 90;
const nearColour = ([tr, tg, tb], tolerance) => (r, g, b) =>
  Math.abs(r - tr) <= tolerance && Math.abs(g - tg) <= tolerance && Math.abs(b - tb) <= tolerance;

// Connected groups of pixels that pass the test, inside the region, largest first.
export function blobs(image, test, region = {}) {
  const { x0 = 0, y0 = 0, x1 = image.width, y1 = image.height } = region;
  const left = Math.max(0, Math.floor(x0)), top = Math.max(0, Math.floor(y0));
  const w = Math.min(image.width, Math.ceil(x1)) - left, h = Math.min(image.height, Math.ceil(y1)) - top;
  if (w <= 0 || h <= 0) return [];
  const mask = new Uint8Array(w * h);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const i = ((y + top) * image.width + x + left) * 4;
      mask[y * w + x] = test(image.data[i], image.data[i + 1], image.data[i + 2]) ? 1 : 0;
    }
  const found = [];
  const stack = [];
  for (let start = 0; start < mask.length; ++start) {
    if (mask[start] !== 1) continue;
    const blob = { count: 0, x: 0, y: 0, minX: Infinity, minY: Infinity, maxX: -Infinity, maxY: -Infinity };
    mask[start] = 2;
    stack.push(start);
    while (stack.length) {
      const at = stack.pop();
      const x = at % w, y = (at - x) / w;
      ++blob.count; blob.x += x; blob.y += y;
      blob.minX = Math.min(blob.minX, x); blob.maxX = Math.max(blob.maxX, x);
      blob.minY = Math.min(blob.minY, y); blob.maxY = Math.max(blob.maxY, y);
      for (const next of [x > 0 ? at - 1 : -1, x < w - 1 ? at + 1 : -1, y > 0 ? at - w : -1, y < h - 1 ? at + w : -1])
        if (next >= 0 && mask[next] === 1) { mask[next] = 2; stack.push(next); }
    }
    blob.x = blob.x / blob.count + left; blob.y = blob.y / blob.count + top;
    blob.minX += left; blob.maxX += left; blob.minY += top; blob.maxY += top;
    found.push(blob);
  }
  return found.sort((a, b) => b.count - a.count);
}

// The row of paint buckets: the white tubs of like size side by side, left to right, each with the
// colour its paint shows (null for a tub with no coloured paint).
export function findBuckets(image) {
  const least = image.width * image.height * 0.002;
  // A tub with its paint: a white tub round a white or strongly coloured surface.
  const tubs = blobs(image, (r, g, b) => isTub(r, g, b) || Math.max(r, g, b) - Math.min(r, g, b) >= 105).filter((b) => b.count >= least && b.maxY - b.minY < image.height * 0.2);
  let row = [];
  for (const tub of tubs) {
    const mates = tubs.filter((other) => Math.abs(other.y - tub.y) < image.height * 0.03 &&
      Math.abs(other.count - tub.count) < tub.count * 0.6);
    if (mates.length > row.length) row = mates;
  }
  row.sort((a, b) => a.x - b.x);
  return row.map((tub) => {
    const paint = blobs(image, isSaturated, { x0: tub.minX, y0: tub.minY, x1: tub.maxX + 1, y1: tub.maxY + 1 })[0];
    const coloured = paint && paint.count >= tub.count * 0.15 ? paint : null;
    let colour = null;
    if (coloured) {
      const i = (Math.round(coloured.y) * image.width + Math.round(coloured.x)) * 4;
      colour = [image.data[i], image.data[i + 1], image.data[i + 2]];
    }
    return { tub, paint: coloured, colour, x: coloured ? coloured.x : tub.x, y: coloured ? coloured.y : tub.minY + (tub.maxY - tub.minY) * 0.35 };
  });
}

// The paint colour (by name) nearest to an on-screen colour, and how far it is.
export function nameColour(rgb) {
  let best = null;
  for (const [name, value] of Object.entries(PaintColours)) {
    const distance = Math.max(...value.map((v, i) => Math.abs(v - rgb[i])));
    if (!best || distance < best.distance) best = { name, distance };
  }
  return best;
}

// The hand on the table: the largest skin-coloured shape from the bucket row down.
export function findHand(image, buckets) {
  const top = buckets.length ? Math.min(...buckets.map((b) => b.tub.minY)) - (buckets[0].tub.maxY - buckets[0].tub.minY) : image.height * 0.4;
  // Not the table's front rim, a skin-toned strip as wide as the table.
  const hand = blobs(image, isSkin, { y0: top })
    .find((b) => b.maxX - b.minX < image.width * 0.4 && b.maxY - b.minY > image.height * 0.02);
  return hand && hand.count >= image.width * image.height * 0.002 ? hand : null;
}

// A button of about the reference size near its reference place, once it stands there fully
// drawn: its middle in CSS px.
export async function findButton(page, anchor, place, size) {
  const image = await grab(page);
  const mapper = await referenceMapper(page, image);
  const [cx, cy] = mapper.at(anchor, place);
  const w = size[0] * mapper.scale, h = size[1] * mapper.scale;
  const found = blobs(image, nearColour(ButtonFill, 18), { x0: cx - w, y0: cy - h * 1.5, x1: cx + w, y1: cy + h * 1.5 })
    .find((b) => b.count >= w * h * 0.35 && Math.abs(b.x - cx) < w / 2 && Math.abs(b.y - cy) < h / 2 &&
      b.maxY - b.minY >= h * 0.8);
  return found ? [found.x, found.y] : null;
}

export async function waitForButton(page, what, anchor, place, size, timeout = 60_000) {
  return waitFor(`the "${what}" button`, () => findButton(page, anchor, place, size), { timeout, every: 150 });
}

// Waits for step one's table: the five buckets in a row and the hand in front of them, standing still.
export async function waitForTable(page, timeout = 120_000) {
  let last = null;
  return waitFor('the table with five buckets and the hand', async () => {
    const image = await grab(page);
    const buckets = findBuckets(image);
    const hand = buckets.length === 5 ? findHand(image, buckets) : null;
    const seen = hand ? { image, buckets, hand } : null;
    const settled = seen && last && Math.abs(last.hand.x - hand.x) < 2 && Math.abs(last.buckets[0].x - buckets[0].x) < 1 &&
      Math.abs(last.buckets[0].y - buckets[0].y) < 1;
    last = seen;
    return settled ? seen : null;
  }, { timeout, every: 200 });
}

// Waits until the picture stops changing (the hand caught up with the finger; it only bobs a little).
async function settle(page, timeout = 30_000) {
  let last = await grab(page);
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    await sleep(150);
    const now = await grab(page);
    const still = changedShare(last, now, 24) < 0.004;
    last = now;
    if (still) return now;
  }
  return last;
}

// The hand keeps its grab offset, and the finger and the hand both lie on the table's plane: moving
// the finger by a step on screen moves the hand by the same step once it has caught up (paint slows
// it). The finger goes slowly, and each leg waits for the hand.
async function moveHandBy(page, fingers, [dx, dy]) {
  const [fx, fy] = fingers.down.get(0);
  await fingers.slide(0, [fx + dx, fy + dy], { step: 14, pause: 0 });
  return settle(page);
}

// Step one: the hand through the level's buckets (the first ones in the row, one per colour), back to
// the lane in front of the row, and along it to the step-two zone past the last bucket.
export async function dipAndGoToZone(page, fingers, colourCount) {
  const { buckets, hand } = await waitForTable(page);
  const bucketBottom = Math.max(...buckets.map((b) => b.tub.maxY));
  const lane = Math.max(hand.y, bucketBottom + (hand.maxY - hand.minY));
  // The palm sits a little below the middle of the shape the fingers make: aim the palm at the paint.
  const palmDown = (hand.maxY - hand.minY) * 0.15;
  let at = [hand.x, hand.y];
  const goTo = async (to) => {
    await moveHandBy(page, fingers, [to[0] - at[0], to[1] - at[1]]);
    at = to;
  };
  await fingers.press(0, hand.x, hand.y);
  await sleep(150);
  const used = buckets.slice(0, colourCount);
  await goTo([used[0].x, lane]);
  for (const bucket of used) await goTo([bucket.x, bucket.y + palmDown]);
  await goTo([used[used.length - 1].x, lane]);
  // Past the last bucket along the lane: the finger is put down again to the left of the hand, so the
  // hand can go further right than the finger (the zone reaches to the table's right-hand end).
  await fingers.release(0);
  await sleep(150);
  // Fingers keep clear of the screen's edges, where a swipe would be the browser's own gesture.
  const mapper = await referenceMapper(page);
  const margin = 30;
  await fingers.press(0, Math.max(mapper.box.left + margin, at[0] - mapper.box.width * 0.3), lane);
  await sleep(150);
  await fingers.slide(0, [mapper.box.left + mapper.box.width - margin, lane], { step: 14, pause: 0 });
  const next = await waitForButton(page, 'NEXT >', 'BottomCentre', [0, 170], [320, 110], 90_000);
  await fingers.release(0);
  return { buckets, next };
}

// The rest of the level after step one: NEXT, the hold until the print lifts, the reveal, the post's
// NEXT DAY and the win screen's CONTINUE.
export async function finishLevel(page, fingers, next) {
  await fingers.tap(...next);
  await waitFor('the step-two button to go', async () => !(await findButton(page, 'BottomCentre', [0, 170], [320, 110])), { timeout: 60_000 });
  const mapper = await referenceMapper(page);
  const hold = mapper.at('Centre', [0, -120]);
  // The reveal caption shows once the print has lifted; until then the finger stays down, pressed
  // again now and then in case the area was not taking presses yet (the camera still flying).
  const revealShown = async () => {
    const image = await grab(page);
    const [cx, cy] = mapper.at('BottomCentre', [0, 260]);
    const w = 300 * mapper.scale, h = 45 * mapper.scale;
    const accent = blobs(image, nearColour(CaptionPink, 18), { x0: cx - w, y0: cy - h, x1: cx + w, y1: cy + h });
    return accent.reduce((n, b) => n + b.count, 0) >= w * h * 0.08;
  };
  const deadline = Date.now() + 180_000;
  let pressedAt = 0;
  while (!(await revealShown())) {
    if (Date.now() > deadline) throw new Error('the print did not lift while the finger was held down');
    if (Date.now() - pressedAt > 30_000) {
      if (fingers.down.has(0)) await fingers.release(0);
      await fingers.press(0, ...hold);
      pressedAt = Date.now();
    }
    await sleep(200);
  }
  if (fingers.down.has(0)) await fingers.release(0);
  const tapAt = mapper.at('BottomCentre', [0, 260]);
  await fingers.tap(...tapAt);
  const nextDay = await waitForButton(page, 'NEXT DAY', 'BottomCentre', [0, 110], [360, 110], 120_000);
  await fingers.tap(...nextDay);
  // The win card stands at the middle; its CONTINUE sits at its foot, under the multiply button.
  const proceed = await waitForButton(page, 'CONTINUE', 'Centre', [0, 40 - 380 + 90], [360, 110], 120_000);
  await fingers.tap(...proceed);
}

// Plays the level the page shows from its first touch to the next level's start; returns what the
// store said before and after, and the buckets seen.
export async function playLevel(page) {
  const before = levelOf(await readStore(page)) || { current: 0, additive: 0 };
  const fingers = await Fingers.of(page);
  const colours = levelColours(before.current);
  const { buckets, next } = await dipAndGoToZone(page, fingers, colours.length);
  await finishLevel(page, fingers, next);
  const after = await waitFor('the store to show the next level', async () => {
    const level = levelOf(await readStore(page));
    return level && level.additive > before.additive ? level : null;
  }, { timeout: 60_000 });
  return { before, after, buckets, colours, fingers };
}
