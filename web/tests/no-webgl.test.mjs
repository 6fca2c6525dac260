// A browser without WebGL 2 gets the page's explanation instead of a broken game.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Phone, launchBrowser, startServer } from './page-driver.mjs';

let server, browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser(['--disable-webgl', '--disable-3d-apis']);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('without WebGL 2 the page shows its no-WebGL card', { timeout: 120_000 }, async () => {
  const context = await browser.newContext(Phone);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.pelloNoWebGL2 === true, null, { timeout: 60_000 });
  const card = page.locator('#no-webgl');
  assert.ok(await card.isVisible(), 'the card is shown');
  assert.match(await card.innerText(), /needs WebGL 2/);
  assert.equal(await page.locator('#loading').isVisible(), false, 'the loading card is gone');
  assert.equal(await page.evaluate(() => window.pelloFirstFrameTime), undefined, 'the game never started');
  await context.close();
});
