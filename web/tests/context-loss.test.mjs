// The page loses its WebGL context (as a phone does under memory pressure), gets it back, draws
// again and still plays.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Fingers, Phone, changedShare, distinctColours, grab, launchBrowser, openGame, sleep, startServer, waitFor } from './page-driver.mjs';
import { findHand, waitForTable } from './level-player.mjs';

const Minutes = 60_000;
let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('loses and restores the WebGL context and keeps playing', { timeout: 10 * Minutes }, async () => {
  const context = await browser.newContext(Phone);
  const page = await context.newPage();
  const log = await openGame(page, server.url);
  const before = await waitForTable(page);

  const events = await page.evaluate(() => {
    const canvas = document.getElementById('game');
    window.pelloContextEvents = [];
    canvas.addEventListener('webglcontextlost', () => window.pelloContextEvents.push('lost'));
    canvas.addEventListener('webglcontextrestored', () => window.pelloContextEvents.push('restored'));
    const gl = canvas.getContext('webgl2');
    window.pelloLoseContext = gl.getExtension('WEBGL_lose_context');
    window.pelloLoseContext.loseContext();
    return gl.isContextLost();
  });
  assert.equal(events, true, 'the context is lost');
  await waitFor('the context-lost event', () => page.evaluate(() => window.pelloContextEvents.includes('lost')));
  await sleep(500);
  await page.evaluate(() => window.pelloLoseContext.restoreContext());
  await waitFor('the context-restored event', () => page.evaluate(() => window.pelloContextEvents.includes('restored')));

  // Drawn again: the table with its buckets and hand, a full picture, and frames still coming.
  const after = await waitForTable(page, 3 * Minutes);
  assert.ok(distinctColours(after.image, 20).count > 40, 'the restored picture is not blank');
  assert.deepEqual(after.buckets.map((b) => b.colour !== null), before.buckets.map((b) => b.colour !== null));
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const tick = () => (++n === 5 ? resolve(n) : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }));
  assert.equal(frames, 5);

  // And a drag still moves the hand.
  const fingers = await Fingers.of(page);
  const start = after.hand;
  await fingers.press(0, start.x, start.y);
  await fingers.slide(0, [start.x + 80, start.y], { step: 14, pause: 0 });
  const moved = await waitFor('the hand to follow the finger', async () => {
    const image = await grab(page);
    const hand = findHand(image, after.buckets);
    return hand && hand.x - start.x > 40 ? { image, hand } : null;
  }, { timeout: 2 * Minutes, every: 200 });
  await fingers.release(0);
  assert.ok(changedShare(after.image, moved.image) > 0.002, 'the picture changed with the drag');
  assert.ok(!log.some((line) => line.startsWith('pageerror')), `no page errors:\n${log.join('\n')}`);
  await context.close();
});
