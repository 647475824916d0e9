// The browser replay page's load and frame times in headless Chromium, on a replay of
// 83 fighters (42 and 41) and 6,500 events over 30 rounds, built here in the file's format.
// The page is a generated replay page (its scripts and glyphs) whose replay text is swapped
// for this one before its scripts run.
//
// Usage: node bench/replay_browser.mjs OBLEGSTAT [FRAMES]
//   OBLEGSTAT  build/bin/oblegstat (generate_reports is taken from beside it)
//   FRAMES     frames drawn for the frame time (default 400)
// Prints the median and worst of 5 page loads (navigation to the player's first frame and
// chart), of 5 loads (reading, layout, the damage chart's rounds and the
// first frame) and the median and 95th percentile of the frame time.

import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [oblegstatArg, framesArg] = process.argv.slice(2);
const oblegstat = oblegstatArg && path.resolve(oblegstatArg);
if (!oblegstat) {
  console.error('usage: node bench/replay_browser.mjs OBLEGSTAT [FRAMES]');
  process.exit(2);
}
const frameCount = Number(framesArg || 400);

// 83 fighters and 6,500 events: hits, misses, dodges and critical hits between the sides,
// a death now and then, rounds of about 217 events.
function replayText() {
  const lines = [];
  for (let n = 0; n < 83; n++) {
    const side = n < 42 ? 0 : 1;
    const slot = side === 0 ? n : n - 42;
    lines.push(`1;${side};${slot};Wojownik${n};${side === 0 ? 'Sokoly' : 'Lowcy'};` +
               `${n % 5};${20 + n % 30};M;${2000 + 37 * n};${10 + n % 20};${5 + n % 15};`);
  }
  for (let e = 0; e < 6500; e++) {
    const side = e % 2;
    const actor = side === 0 ? e % 42 : 42 + e % 41;
    const target = side === 0 ? 42 + (e * 7) % 41 : (e * 7) % 42;
    const type = e % 97 === 96 ? 4 : e % 4;
    lines.push(`2;${1 + Math.floor(e / 217)};${side};${type};${actor};${target};Miecz;` +
               `${type === 1 || type === 2 ? 0 : 20 + e % 50};`);
  }
  return lines.join('\r\n') + '\r\n';
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-replay-bench-'));
const browser = await chromium.launch({
  executablePath: process.env.OBLEG_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
try {
  const reports = path.join(scratch, 'raporty');
  execFileSync(path.join(path.dirname(oblegstat), 'generate_reports'), [reports, '1', '--seed', '3'],
               { stdio: 'pipe' });
  execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reports],
               { cwd: path.dirname(oblegstat), stdio: 'pipe' });
  const pageFile = fs.readdirSync(path.join(reports, 'graficzne_raporty'))
      .find((name) => name.endsWith('.html'));
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const text = replayText();
  // The page's own replay text is replaced as the page defines it.
  await page.addInitScript((replay) => {
    Object.defineProperty(window, 'OBLEG_REPLAY', { get: () => replay, set: () => {} });
  }, text);
  // The page marks when its scripts have started the player (first frame drawn).
  await page.addInitScript(() => {
    let player;
    Object.defineProperty(window, 'oblegReplay', {
      get: () => player,
      set: (value) => { player = value; window.oblegReadyAt = performance.now(); },
    });
  });
  const loads = [];
  const pageLoads = [];
  for (let run = 0; run < 5; run++) {
    await page.goto(pathToFileURL(path.join(reports, 'graficzne_raporty', pageFile)).href);
    await page.waitForFunction(() => window.oblegReplay !== undefined);
    pageLoads.push(await page.evaluate(() => window.oblegReadyAt));
    loads.push(await page.evaluate(() => {
      const { obleg } = window;
      const start = performance.now();
      const replay = obleg.loadReplay(window.OBLEG_REPLAY);
      const playback = new obleg.Playback(replay, 2);
      obleg.damageByRound(replay);
      const raster = new obleg.Raster(800, 600);
      raster.font = obleg.fontFromHex(window.OBLEG_GLYPHS);
      obleg.drawFrame(raster, playback, obleg.makeView());
      return performance.now() - start;
    }));
  }
  const seen = await page.evaluate((frames) => {
    const { obleg } = window;
    const { playback, replay } = window.oblegReplay;
    const raster = new obleg.Raster(800, 600);
    raster.font = obleg.fontFromHex(window.OBLEG_GLYPHS);
    const view = obleg.makeView();
    view.mouse = { x: 400, y: 585 };  // the bar's tooltip as well
    view.paused = true;
    const times = [];
    for (let i = 0; i < frames; i++) {
      playback.seek(Math.floor(replay.events.length * i / frames));
      for (let tick = 0; tick < 5; tick++) playback.tick();
      const start = performance.now();
      obleg.drawFrame(raster, playback, view);
      times.push(performance.now() - start);
    }
    return { times, fighters: replay.fighters.length, events: replay.events.length };
  }, frameCount);
  const sorted = (list) => [...list].sort((a, b) => a - b);
  const loadTimes = sorted(loads);
  const pageTimes = sorted(pageLoads);
  const frameTimes = sorted(seen.times);
  console.log(`replay: ${seen.fighters} fighters, ${seen.events} events`);
  console.log(`page from navigation to its first frame and chart: median ` +
              `${pageTimes[2].toFixed(1)} ms, worst ${pageTimes[4].toFixed(1)} ms of 5`);
  console.log(`load (read, layout, chart rounds, first frame): median ` +
              `${loadTimes[2].toFixed(1)} ms, worst ${loadTimes[4].toFixed(1)} ms of 5`);
  console.log(`frame: median ${frameTimes[Math.floor(frameTimes.length / 2)].toFixed(2)} ms, ` +
              `95th percentile ${frameTimes[Math.floor(frameTimes.length * 0.95)].toFixed(2)} ms ` +
              `of ${frameTimes.length}`);
} finally {
  await browser.close();
  fs.rmSync(scratch, { recursive: true, force: true });
}
