// Pictures of the page at its first frame and in step one, kept for people to look at, each checked
// to be a real picture: many colours, the interface's ink text, and the level's paint in its buckets.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { Phone, distinctColours, drawnFrame, findColour, grab, launchBrowser, openGame, startServer } from './page-driver.mjs';
import { Ink, PaintColours, levelColours, nameColour, waitForTable } from './level-player.mjs';

const Minutes = 60_000;
const ShotsDir = process.env.PELLO_WEB_SHOTS || '/work/briefs/web-shots';
let server, browser;

before(async () => {
  mkdirSync(ShotsDir, { recursive: true });
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// Not blank: many colours, none covering nearly all of it (the boot screen is mostly its
// background, with the title and the loading line on it).
function assertPicture(image, name, { least = 30, largest = 0.6 } = {}) {
  const colours = distinctColours(image, Math.max(4, image.width * image.height * 0.00005));
  assert.ok(colours.count >= least, `${name}: only ${colours.count} colours`);
  assert.ok(colours.largestShare < largest, `${name}: one colour covers ${Math.round(colours.largestShare * 100)} %`);
}

// Ink text inside the drawn frame (the letterbox bars, if any, are a dark colour of their own).
function inkPixels(image) {
  const frame = drawnFrame(image);
  return findColour(image, Ink, { tolerance: 10, region: { x0: frame.left, y0: frame.top, x1: frame.left + frame.width, y1: frame.top + frame.height } }).count;
}

test('screenshots at the first frame and in step one show the interface and the paint', { timeout: 10 * Minutes }, async () => {
  const context = await browser.newContext(Phone);
  const page = await context.newPage();
  await openGame(page, server.url);
  const first = await grab(page, { full: true, file: path.join(ShotsDir, 'phone-1-first-frame.png') });
  assertPicture(first, 'first frame', { least: 10, largest: 0.995 });
  assert.ok(inkPixels(first) > first.width * first.height * 0.001, 'the first frame shows ink text');

  const { image } = await waitForTable(page);
  const stepOne = await grab(page, { full: true, file: path.join(ShotsDir, 'phone-2-step-one.png') });
  assertPicture(stepOne, 'step one');
  assertPicture(image, 'step one (CSS px)');
  assert.ok(inkPixels(stepOne) > stepOne.width * stepOne.height * 0.002, 'the HUD\'s ink text shows (DAY 1, the counters, the hint)');

  // Level 1's colours in the first buckets, as the player sees them (shading within a few steps).
  const { buckets } = await waitForTable(page);
  const colours = levelColours(0);
  colours.forEach((name, i) => {
    assert.ok(buckets[i].colour, `bucket ${i + 1} shows paint`);
    const seen = nameColour(buckets[i].colour);
    assert.equal(seen.name, name, `bucket ${i + 1} shows ${name}`);
    assert.ok(seen.distance <= 24, `bucket ${i + 1}'s paint is ${name} ${PaintColours[name]} within 24 (off by ${seen.distance})`);
    assert.ok(findColour(stepOne, PaintColours[name], { tolerance: 16 }).count > 500, `${name} paint is on the full-size shot`);
  });
  buckets.slice(colours.length).forEach((bucket, i) => assert.equal(bucket.colour, null, `bucket ${colours.length + i + 1} is unused (white)`));
  await context.close();
});
