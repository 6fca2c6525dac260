// How fast the page gets to its first frame on a phone profile, and how much the site weighs sent
// with brotli, against the budgets. A report: it exits 0 whatever the figures.
//   node measure.mjs            (serves build/web/site; PELLO_WEB_SITE names another folder)
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { Phone, SiteDir, launchBrowser, startServer, waitForFirstFrame } from './page-driver.mjs';

const FirstFrameBudgetMs = 1000;
const SizeBudgetBytes = 450 * 1000;
const Loads = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function brotliSizes() {
  return readdirSync(SiteDir).filter((name) => statSync(path.join(SiteDir, name)).isFile()).sort().map((name) => {
    const file = path.join(SiteDir, name);
    const packed = execFileSync('brotli', ['-c', '-q', '11', file], { maxBuffer: 256 * 1024 * 1024 });
    return { name, raw: statSync(file).size, brotli: packed.length };
  });
}

async function firstFrameTimes(url) {
  const browser = await launchBrowser();
  const times = [];
  try {
    for (let load = 0; load < Loads; ++load) {
      // A fresh context each time: nothing cached, no service worker, no saved profile.
      const context = await browser.newContext(Phone);
      const page = await context.newPage();
      await page.goto(url);
      await waitForFirstFrame(page);
      times.push(await page.evaluate(() => window.pelloFirstFrameTime));
      await context.close();
    }
  } finally {
    await browser.close();
  }
  return times;
}

const kB = (bytes) => (bytes / 1000).toFixed(1);
const server = await startServer();
let times;
try {
  times = await firstFrameTimes(server.url);
} finally {
  await server.stop();
}
const sizes = brotliSizes();
const total = sizes.reduce((sum, file) => sum + file.brotli, 0);
const firstFrame = median(times);

console.log(`Site: ${SiteDir}`);
console.log('file                       raw kB   brotli kB');
for (const file of sizes) console.log(`${file.name.padEnd(24)} ${kB(file.raw).padStart(8)} ${kB(file.brotli).padStart(11)}`);
console.log(`${'total'.padEnd(24)} ${kB(sizes.reduce((s, f) => s + f.raw, 0)).padStart(8)} ${kB(total).padStart(11)}`);
console.log('');
console.log(`first frame, ${Loads} loads (ms from navigation start): ${times.map((t) => Math.round(t)).join(', ')}`);
console.log(`first frame median: ${Math.round(firstFrame)} ms; budget ${FirstFrameBudgetMs} ms; ratio ${(firstFrame / FirstFrameBudgetMs).toFixed(2)}`);
console.log(`site brotli total: ${kB(total)} kB; budget ${kB(SizeBudgetBytes)} kB; ratio ${(total / SizeBudgetBytes).toFixed(2)}`);
