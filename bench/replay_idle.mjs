// Processor time of a replay page in headless Chromium while it is paused and while it
// plays at x1, from the browser's performance metrics (TaskDuration: the main thread's
// busy time), over a few seconds each.
//
// Usage: node bench/replay_idle.mjs REPLAY_PAGE.html [SECONDS]
// Prints the share of one core the page's main thread took, paused and playing, and how
// many frames it put on the canvas while playing.

import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [pageArg, secondsArg] = process.argv.slice(2);
if (!pageArg) {
  console.error('usage: node bench/replay_idle.mjs REPLAY_PAGE.html [SECONDS]');
  process.exit(2);
}
const seconds = Number(secondsArg || 5);
const browser = await chromium.launch({
  executablePath: process.env.OBLEG_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(pathToFileURL(path.resolve(pageArg)).href);
  await page.waitForFunction(() => window.oblegReplay !== undefined);
  await page.evaluate(() => {
    const context = document.getElementById('scene').getContext('2d');
    const put = context.putImageData;
    window.benchFrames = 0;
    context.putImageData = function (...args) {
      window.benchFrames++;
      return put.apply(this, args);
    };
  });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const share = async (label) => {
    await page.evaluate(() => { window.benchFrames = 0; });
    const before = await busy();
    await page.waitForTimeout(seconds * 1000);
    const used = (await busy()) - before;
    const frames = await page.evaluate(() => window.benchFrames);
    console.log(`${label}: ${(100 * used / seconds).toFixed(1)} % of a core, ` +
                `${frames} frames put in ${seconds} s`);
  };
  console.log(`load average at start: ${os.loadavg()[0].toFixed(1)}`);
  await page.evaluate(() => window.oblegReplay.command('pause'));
  await share('paused');
  await page.evaluate(() => window.oblegReplay.command('playPause'));
  await share('playing at x1');
} finally {
  await browser.close();
}
