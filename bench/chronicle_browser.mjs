// The chronicle's members' table for a large archive, in headless Chromium: the archive of
// chronicle_site_bench (10,000 sieges, 300,000 lines over 20 wars) written by oblegkronika,
// kronika.html opened at 1280 x 800.
//
// Usage: node bench/chronicle_browser.mjs BIN_FOLDER [RUNS]
//   BIN_FOLDER  build/bin (generate_chronicle and oblegkronika are taken from it)
//   RUNS        page loads (default 5)
// The figures are Event Timing entries (handler, style, layout and the paint that shows the
// result) of a click on a column header of the members' table (by nick, then by damage) and
// of one key typed into its filter box. Event Timing reports events of 16 ms or more only.

import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [binArg, runsArg] = process.argv.slice(2);
if (!binArg) {
  console.error('usage: node bench/chronicle_browser.mjs BIN_FOLDER [RUNS]');
  process.exit(2);
}
const bin = path.resolve(binArg);
const runs = Number(runsArg || 5);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const shown = (value) => (value === 0 ? 'under 16 ms' : `${value} ms`);

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-chronicle-bench-'));
const browser = await chromium.launch({
  executablePath: process.env.OBLEG_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
try {
  execFileSync(path.join(bin, 'generate_chronicle'), [path.join(scratch, 'kronika.sqlite'), '--large']);
  execFileSync(path.join(bin, 'oblegkronika'), [scratch], { stdio: 'pipe' });
  const file = path.join(scratch, 'kronika.html');
  const results = { 'sort by nick': [], 'sort by dmg': [], 'filter key': [] };
  let rows = 0;
  for (let run = 0; run < runs; run++) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.addInitScript(() => {
      window.benchEvents = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.benchEvents.push([e.name, e.duration]);
      }).observe({ type: 'event', buffered: true, durationThreshold: 16 });
    });
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    await page.waitForTimeout(1000);
    // A long table keeps only the rows near the screen in the page; its
    // aria-rowcount (header rows included) tells them all.
    rows = await page.evaluate(() => {
      const table = document.querySelector('#czlonkowieKroniki');
      const all = Number(table.getAttribute('aria-rowcount'));
      return all > 0 ? `${all} (header rows included; ${table.tBodies[0].rows.length} in the page)`
                     : table.tBodies[0].rows.length;
    });
    const longest = (types) => page.evaluate((wanted) => Math.max(0, ...window.benchEvents
        .filter(([type]) => wanted.includes(type)).map(([, duration]) => duration)), types);
    for (const column of ['nick', 'dmg']) {
      await page.evaluate(() => { window.benchEvents = []; });
      await page.locator('#czlonkowieKroniki tr.tableFloatingHeaderOriginal button',
                         { hasText: new RegExp(`^${column}`) }).click();
      await page.waitForTimeout(300);
      results[`sort by ${column}`].push(await longest(['click', 'pointerup']));
    }
    await page.evaluate(() => { window.benchEvents = []; });
    await page.getByLabel('Szukaj gracza lub klanu:').focus();
    await page.keyboard.press('a');
    await page.waitForTimeout(300);
    results['filter key'].push(await longest(['keydown', 'keypress', 'keyup', 'input']));
    await page.close();
  }
  console.log(`members' table: ${rows} rows; load average ${os.loadavg()[0].toFixed(1)}`);
  for (const [name, list] of Object.entries(results)) {
    console.log(`  ${name}: median ${shown(median(list))}, worst ${shown(Math.max(...list))}`);
  }
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
