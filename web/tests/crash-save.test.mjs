// A page hidden mid-level and then killed without any unload handler running comes back with the
// level-end save whole.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { Fingers, launchPersistent, levelOf, openGame, readStore, startServer, temporaryFolder, waitFor } from './page-driver.mjs';
import { playLevel, waitForTable } from './level-player.mjs';

const Minutes = 60_000;
let server, profile;

before(async () => {
  server = await startServer();
  profile = temporaryFolder('pello-profile-');
});
after(async () => {
  await server?.stop();
  profile?.remove();
});

// The browser's own process: the one started with this user data folder that is not a child
// (renderer, GPU, utility) of another.
function browserProcess(userDataDir) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let args;
    try {
      args = readFileSync(`/proc/${entry}/cmdline`, 'latin1').split('\0');
    } catch {
      continue;
    }
    if (args.includes(`--user-data-dir=${userDataDir}`) && !args.some((a) => a.startsWith('--type=')))
      return Number(entry);
  }
  return null;
}

// Whether the browser's storage files on disk already hold the text (Chromium writes local storage
// values as Latin-1 or UTF-16).
function onDisk(userDataDir, text) {
  const folder = path.join(userDataDir, 'Default', 'Local Storage', 'leveldb');
  let files;
  try {
    files = readdirSync(folder);
  } catch {
    return false;
  }
  const latin = Buffer.from(text, 'latin1'), wide = Buffer.from(text, 'utf16le');
  return files.some((file) => {
    const bytes = readFileSync(path.join(folder, file));
    return bytes.includes(latin) || bytes.includes(wide);
  });
}

// What the page's hide handler sees when a phone puts the page in the background.
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('hidden mid-level and killed, the page reopens with the level-end save intact', { timeout: 20 * Minutes }, async () => {
  let context = await launchPersistent(profile.folder);
  let killed = false;
  try {
    await playHideAndKill(context);
    killed = true;
  } finally {
    if (!killed) await context.close().catch(() => {});
  }
  await reopenAndCheck();
});

let levelEnd, saved;

async function playHideAndKill(context) {
  const page = context.pages()[0] || (await context.newPage());
  await openGame(page, server.url);
  levelEnd = (await playLevel(page)).after;
  saved = await readStore(page);
  // Level 2 under way: the hand is dragged a little, and the page goes into the background.
  const { hand } = await waitForTable(page);
  const fingers = await Fingers.of(page);
  await fingers.press(0, hand.x, hand.y);
  await fingers.slide(0, [hand.x - 40, hand.y], { step: 14, pause: 0 });
  await hidePage(page);
  // The level-end save reached the disk (the browser writes local storage behind the page's back).
  // The stored text round the level, as it stands (the profile is JSON text inside the store's JSON).
  const at = saved.text.indexOf('AdditiveGameLevel');
  const marker = saved.text.slice(at, at + 30);
  assert.ok(at >= 0 && marker.includes(String(levelEnd.additive)), `the level-end save holds the level: ${marker}`);
  await waitFor('the level-end save on disk', () => onDisk(profile.folder, marker), { timeout: 2 * Minutes, every: 250 });

  const pid = browserProcess(profile.folder);
  assert.ok(pid, 'the browser process is found by its user data folder');
  process.kill(pid, 'SIGKILL');
  await waitFor('the killed browser to be gone', () => {
    try {
      process.kill(pid, 0);
      return false;
    } catch {
      return true;
    }
  }, { timeout: 30_000 });
  await context.close().catch(() => {});
}

async function reopenAndCheck() {
  const context = await launchPersistent(profile.folder);
  try {
    const reopened = context.pages()[0] || (await context.newPage());
    await openGame(reopened, server.url);
    const restored = await readStore(reopened);
    assert.ok(restored, 'the store survived the kill');
    // Parsed above: the whole store and the profile inside it are valid JSON.
    assert.equal(typeof restored.store.profile_hash, 'string');
    const level = levelOf(restored);
    assert.equal(level.additive, levelEnd.additive, 'the level reached is kept');
    assert.equal(level.current, levelOf(saved).current);
    await waitForTable(reopened);
  } finally {
    await context.close();
  }
}
