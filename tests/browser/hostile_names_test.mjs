// Opens the site oblegstat writes for reports whose names an attacker chose
// (generate_reports --hostile: script in clan names and nicks, a report file
// name that would break out of its link, quotes, references, empty nicks) in
// headless Chromium with the network cut off, crawls every link of every page
// and checks that no planted script runs and that no link is dead.
//
// Usage: node hostile_names_test.mjs OBLEGSTAT GENERATE_REPORTS ARTIFACT_FOLDER

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromiumPath, launchOffline, loadChromium } from './playwright_chromium.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node hostile_names_test.mjs OBLEGSTAT GENERATE_REPORTS ARTIFACT_FOLDER');
  process.exit(2);
}
const [oblegstat, generateReports, artifactFolder] =
    process.argv.slice(2).map((a) => path.resolve(a));
const chromium = await loadChromium();

const runName = 'wrogie';
let scratch;
let reportFolder;
let context;
let page;
const visited = new Map();  // file URL of each page opened -> what its scripts wrote

before(async () => {
  assert.ok(fs.existsSync(chromiumPath), `no browser at ${chromiumPath}`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-hostile-'));
  reportFolder = path.join(scratch, runName);
  execFileSync(generateReports, ['--hostile', reportFolder]);
  execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reportFolder],
               { cwd: path.dirname(oblegstat), stdio: ['ignore', 'pipe', 'pipe'] });
  fs.mkdirSync(artifactFolder, { recursive: true });
  context = await launchOffline(chromium, path.join(scratch, 'profile'));
  // Every planted name calls write (document.write) or sets an event handler
  // on an element of its own: both are recorded before any page script runs.
  await context.addInitScript(() => {
    window.__planted = [];
    const write = Document.prototype.write;
    Document.prototype.write = function (...text) {
      window.__planted.push(`write(${text.join('')})`);
      return write.apply(this, text);
    };
    window.addEventListener('error', (event) => window.__planted.push(`error ${event.message}`));
  });
  page = context.pages()[0] ?? await context.newPage();
  page.on('dialog', (dialog) => {
    visited.set(`dialog ${dialog.message()}`, []);
    return dialog.dismiss();
  });
});

after(async () => {
  await context?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// Opens a page and reports what ran there and where its links lead.
async function visit(url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  // A document that a planted write reopened never finishes loading.
  const loaded = await page.waitForLoadState('load', { timeout: 5000 }).then(() => true,
                                                                              () => false);
  if (!loaded) {
    return { planted: ['the page never finished loading'], handlers: [], text: '', links: [] };
  }
  await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate(() => ({
    planted: window.__planted,
    handlers: [...document.querySelectorAll(
        // The replay pages draw their damage chart in an svg of their own.
        '[onload],[onerror],svg:not(.damage-chart),img,script[src]')]
        .map((e) => e.outerHTML.slice(0, 80)),
    text: document.body ? document.body.innerText : '',
    links: [...document.querySelectorAll('a[href]')].map((a) => a.href),
  }));
}

test('no planted script runs and no link is dead on any page of the site', async () => {
  const start = pathToFileURL(path.join(reportFolder, `raport_${runName}.html`)).href;
  const queue = [start];
  const dead = [];
  const ran = [];
  while (queue.length > 0) {
    const url = queue.shift();
    if (visited.has(url)) continue;
    const seen = await visit(url);
    visited.set(url, seen.planted);
    if (seen.planted.length > 0 || seen.handlers.length > 0) {
      ran.push(`${decodeURI(url)}: ${[...seen.planted, ...seen.handlers].join(' | ')}`);
    }
    if (/PWN/.test(seen.text) && !/write`PWN/.test(seen.text) && !/write\('PWNED'\)/.test(seen.text)) {
      ran.push(`${decodeURI(url)}: the page shows a planted write's output`);
    }
    for (const link of seen.links) {
      if (!link.startsWith('file:')) continue;
      const target = link.split('#')[0];
      if (!fs.existsSync(fileURLToPath(target))) {
        dead.push(`${decodeURI(url)} -> ${decodeURI(target)}`);
      } else if (target.endsWith('.html')) {
        queue.push(target);
      }
    }
  }
  assert.deepEqual(ran, [], 'planted scripts ran');
  assert.deepEqual(dead, [], 'dead links');
  assert.deepEqual([...visited.keys()].filter((k) => k.startsWith('dialog')), [], 'dialogs opened');
  // The crawl reached the summary, every siege page (the one whose file name
  // would break out of its link too), every fighter page with a row, the clan
  // page and the replay pages.
  const reached = [...visited.keys()].map((u) => decodeURIComponent(u));
  for (const page of [`oblegi_${runName}/3'><img src=x onerror=write\`PWNF\`>.html`,
                      `gracze_${runName}/O'Neil.html`, `gracze_${runName}/Tom&Jerry.html`,
                      `gracze_${runName}/_1.html`, `gracze_${runName}/_2.html`,
                      `gracze_${runName}/Ωmega.html`, `gracze_${runName}/Jürgen.html`,
                      `inne_${runName}/klany.html`]) {
    assert.ok(reached.some((u) => u.endsWith(`/${page}`)), `the crawl never reached ${page}`);
  }
  assert.ok(reached.length > 40, `only ${reached.length} pages reached`);
  await page.goto(start);
  await page.screenshot({ path: path.join(artifactFolder, 'hostile_summary.png') });
});

test('the names read as the reports mean them', async () => {
  await page.goto(pathToFileURL(path.join(reportFolder, `raport_${runName}.html`)).href,
                  { waitUntil: 'domcontentloaded' });
  const text = await page.evaluate(() => document.body.innerText);
  for (const shown of ['Tom&Jerry', "O'Neil", 'Jürgen', 'Ωmega', 'A–Z', '(bez nicku 1)',
                       '(bez nicku 2)', "<svg onload=document.write('PWNED')>",
                       'Łowcy – Głów', 'Kruki\u00a0–\u00a0Czarne', '<i>Gruby']) {
    assert.ok(text.includes(shown), `the summary does not show ${shown}`);
  }
  assert.ok(!text.includes('Ă'), 'a UTF-8 letter is shown garbled');
});
