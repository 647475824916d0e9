// The summary page's script on a war's worth of sieges, in headless Chromium: a 300-report
// generated run (about 700 entries in the players' table) opened at 1280 x 800, with the
// page's script, without it, and optionally with another version of it swapped in.
//
// Usage: node bench/summary_browser.mjs OBLEGSTAT [SCRIPT.js] [RUNS]
//   OBLEGSTAT  build/bin/oblegstat (generate_reports is taken from beside it)
//   SCRIPT.js  a summary script to put in the page instead of its own (to compare versions)
//   RUNS       page loads per variant (default 5)
// All figures come from the browser's performance timeline:
// - interactive: from navigation to the end of the last long task (over 50 ms) after the
//   load event, or the load event's end when no long task follows it;
// - sort and filter: the Event Timing entry of a click on a column header of the players'
//   table and of one key typed into its filter box (handler, style, layout and the paint
//   that shows the result);
// - scroll: the time the page's own scroll handlers take per scroll event, over a scroll
//   from the top of the players' table to its end in 120-pixel steps.

import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [oblegstatArg, scriptArg, runsArg] = process.argv.slice(2);
if (!oblegstatArg) {
  console.error('usage: node bench/summary_browser.mjs OBLEGSTAT [SCRIPT.js] [RUNS]');
  process.exit(2);
}
const oblegstat = path.resolve(oblegstatArg);
const runs = Number(runsArg || 5);

// The page with its inline script replaced by `script` (null: no script at all). The
// element starts with the table ids generated for the page, which another version of the
// script needs as well: only what follows them is replaced.
function pageWithScript(original, script) {
  const start = original.indexOf("<script type='text/javascript'>");
  const end = original.indexOf('</script>', start) + '</script>'.length;
  if (start < 0 || end < start) throw new Error('the summary page has no script');
  if (script === null) return original.slice(0, start) + original.slice(end);
  const own = original.indexOf("// The summary page's own script", start);
  if (own < 0 || own > end) throw new Error("the summary page's script has no known start");
  return original.slice(0, own) + script.replace(/\r?\n/g, '\r\n') +
         original.slice(end - '</script>'.length);
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const worst = (list) => Math.max(...list);
const ms = (value) => `${value.toFixed(1)} ms`;
// Event Timing reports only events of 16 ms or more (with the paint after them).
const eventMs = (value) => (value === 0 ? 'under 16 ms' : `${value} ms`);

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-summary-bench-'));
const browser = await chromium.launch({
  executablePath: process.env.OBLEG_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
try {
  const reports = path.join(scratch, 'raporty');
  execFileSync(path.join(path.dirname(oblegstat), 'generate_reports'),
               [reports, '300', '--seed', '7'], { stdio: 'pipe' });
  execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reports],
               { cwd: path.dirname(oblegstat), stdio: 'pipe' });
  const summary = path.join(reports, 'raport_raporty.html');
  const original = fs.readFileSync(summary, 'latin1');
  const variants = [['without the script', pageWithScript(original, null)],
                    ['with its script', original]];
  if (scriptArg) {
    variants.push([`with ${path.basename(scriptArg)}`,
                   pageWithScript(original, fs.readFileSync(scriptArg, 'latin1'))]);
  }
  console.log(`load average at start: ${os.loadavg()[0].toFixed(1)}; ` +
              `summary page ${(original.length / 1024).toFixed(0)} KB`);

  for (const [name, text] of variants) {
    const file = path.join(reports, `bench_${variants.findIndex((v) => v[1] === text)}.html`);
    fs.writeFileSync(file, text, 'latin1');
    const interactive = [];
    const sorts = [];
    const filters = [];
    const scrolls = [];
    let entries = 0;
    for (let run = 0; run < runs; run++) {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      // Long tasks and the scroll handlers' time, recorded from the start of the page.
      await page.addInitScript(() => {
        window.benchLongTasks = [];
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) window.benchLongTasks.push(e.startTime + e.duration);
        }).observe({ type: 'longtask', buffered: true });
        window.benchEvents = [];
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) window.benchEvents.push([e.name, e.duration]);
        }).observe({ type: 'event', buffered: true, durationThreshold: 16 });
        // Registered first, so it runs before the page's own scroll handlers; the page's
        // handlers end where the listener added after load runs.
        window.benchScroll = [];
        window.addEventListener('scroll', () => { window.benchScrollStart = performance.now(); });
      });
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      await page.waitForTimeout(1500);  // long tasks after the load event show up
      interactive.push(await page.evaluate(() => {
        const loadEnd = performance.getEntriesByType('navigation')[0].loadEventEnd;
        return Math.max(loadEnd, ...window.benchLongTasks);
      }));
      // The filter's count where the script keeps only the rows near the screen.
      entries = await page.evaluate(() => {
        const count = document.querySelector('.filterCount');
        if (count) return Number(/ z (\d+)$/.exec(count.textContent)[1]);
        const table = [...document.querySelectorAll('table')].find(
            (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
        return [...table.tBodies[0].rows].filter((r) => r.cells.length > 3).length;
      });
      if (name === 'without the script') {
        await page.close();
        continue;
      }
      // A sort by "nick", then one key in the filter box.
      await page.evaluate(() => { window.benchEvents = []; });
      await page.locator('tr.tableFloatingHeaderOriginal th button', { hasText: /^nick$/ })
          .first().click();
      await page.waitForTimeout(300);
      sorts.push(await page.evaluate(() => Math.max(0, ...window.benchEvents
          .filter(([type]) => type === 'click' || type === 'pointerup')
          .map(([, duration]) => duration))));
      await page.evaluate(() => { window.benchEvents = []; });
      await page.getByLabel('Szukaj gracza lub klanu:').focus();
      await page.keyboard.press('a');
      await page.waitForTimeout(300);
      filters.push(await page.evaluate(() => Math.max(0, ...window.benchEvents
          .filter(([type]) => type === 'keydown' || type === 'keypress' || type === 'keyup')
          .map(([, duration]) => duration))));
      await page.keyboard.press('Backspace');
      await page.waitForTimeout(300);
      scrolls.push(...await page.evaluate(async () => {
        window.addEventListener('scroll', () => {
          window.benchScroll.push(performance.now() - window.benchScrollStart);
        });
        const table = [...document.querySelectorAll('table')].find(
            (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
        const top = table.getBoundingClientRect().top + window.scrollY;
        const bottom = top + table.getBoundingClientRect().height;
        const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
        for (let y = top - 200; y < bottom; y += 120) {
          window.scrollTo(0, y);
          await frame();
        }
        return window.benchScroll;
      }));
      await page.close();
    }
    console.log(`${name} (${entries} entries in the players' table):`);
    console.log(`  interactive: median ${ms(median(interactive))}, worst ${ms(worst(interactive))}` +
                ` of ${runs}`);
    if (sorts.length > 0) {
      console.log(`  sort click: median ${eventMs(median(sorts))}, worst ${eventMs(worst(sorts))}`);
      console.log(`  filter key: median ${eventMs(median(filters))}, ` +
                  `worst ${eventMs(worst(filters))}`);
      const sorted = [...scrolls].sort((a, b) => a - b);
      const p95 = sorted[Math.floor(0.95 * (sorted.length - 1))];
      console.log(`  scroll handlers: median ${ms(median(scrolls))}, 95th percentile ${ms(p95)}, ` +
                  `worst ${ms(worst(scrolls))} over ${scrolls.length} scroll events, ` +
                  `${scrolls.filter((d) => d >= 4).length} of 4 ms or more`);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
