// A level played on a phone with real touches moves the profile on, and a reload keeps it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Phone, changedShare, launchBrowser, levelOf, openGame, readStore, referenceMapper, startServer, waitForFirstFrame } from './page-driver.mjs';
import { playLevel, waitForTable } from './level-player.mjs';

const Minutes = 60_000;
let server, browser, context, page;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  context = await browser.newContext(Phone);
  page = await context.newPage();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// The "DAY n" caption under the step circles.
async function dayCaption(image) {
  return (await referenceMapper(page, image)).rect('TopCentre', [0, -220], [320, 60]);
}

test('plays level 1 to the next level through real touches', { timeout: 15 * Minutes }, async () => {
  await openGame(page, server.url);
  const first = await waitForTable(page);
  assert.equal(await readStore(page).then(levelOf), null, 'a fresh browser starts with no saved level');
  const { after: level, buckets } = await playLevel(page);
  assert.ok(buckets.length === 5);
  assert.equal(level.additive, 1, 'day 2 after one level won');
  assert.notEqual(level.current, 0, 'the profile stands at the next level');
  const second = await waitForTable(page);
  const region = await dayCaption(second.image);
  assert.ok(changedShare(first.image, second.image, 24, region) > 0.02, 'the day caption changed from "DAY 1"');
  const saved = await readStore(page);
  assert.equal(typeof saved.store.profile_hash, 'string', 'the profile is saved with its hash');
});

test('a reload keeps the progress and starts at the level reached', { timeout: 10 * Minutes }, async () => {
  const before = levelOf(await readStore(page));
  assert.ok(before && before.additive >= 1, 'the play above saved an advanced level');
  const dayTwo = await waitForTable(page);
  await page.reload();
  await waitForFirstFrame(page);
  assert.deepEqual(levelOf(await readStore(page)), before);
  const reloaded = await waitForTable(page);
  // The same level's table and the same day caption as before the reload.
  const region = await dayCaption(reloaded.image);
  assert.ok(changedShare(dayTwo.image, reloaded.image, 24, region) < 0.01, 'the day caption still reads "DAY 2"');
  assert.deepEqual(reloaded.buckets.map((b) => b.colour !== null), dayTwo.buckets.map((b) => b.colour !== null));
});
