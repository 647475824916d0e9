// Opens the chronicle's site that oblegkronika writes for a generated archive (Polish
// letters and markup in names, a mob side, a member who changed clans) in headless
// Chromium with the network cut off: axe-core on every page kind on a wide screen and on a
// phone, sorting and filtering of the members' table, the member pages against
// kronika.json, no planted script running and no request leaving the page.
//
// Usage: node chronicle_test.mjs OBLEGKRONIKA GENERATE_CHRONICLE ARTIFACT_FOLDER
// Screenshots land in ARTIFACT_FOLDER.

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { chromiumPath, launchOffline, loadChromium } from './playwright_chromium.mjs';

if (process.argv.length !== 5) {
  console.error('usage: node chronicle_test.mjs OBLEGKRONIKA GENERATE_CHRONICLE ARTIFACT_FOLDER');
  process.exit(2);
}
const [oblegkronika, generateChronicle, artifactFolder] =
    process.argv.slice(2).map((a) => path.resolve(a));
const chromium = await loadChromium();
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
                                  'utf8');

const enemy = '<b>Źli</b> & "spółka"';
let scratch;
let archive;      // the folder holding kronika.sqlite and the site
let chronicle;    // kronika.json
let campaignPage; // the campaign's main page
let context;
let page;
const leftThePage = [];  // requests for anything but a file
const pageErrors = [];

before(async () => {
  assert.ok(fs.existsSync(chromiumPath), `no browser at ${chromiumPath}`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-kronika-'));
  archive = path.join(scratch, 'raporty');
  fs.mkdirSync(archive);
  execFileSync(generateChronicle, [path.join(archive, 'kronika.sqlite')]);
  execFileSync(oblegkronika, [archive], { stdio: ['ignore', 'pipe', 'pipe'] });
  const said = execFileSync(oblegkronika, [archive, `przeciw=${enemy}`, 'od=2020-01-02'],
                            { encoding: 'utf8' });
  campaignPage = /Kampania zapisana: (.*\.html) \(/.exec(said)[1];
  chronicle = JSON.parse(fs.readFileSync(path.join(archive, 'kronika.json'), 'utf8'));
  fs.mkdirSync(artifactFolder, { recursive: true });
  context = await launchOffline(chromium, path.join(scratch, 'profile'),
                                { width: 1920, height: 1080 });
  context.on('request', (request) => {
    if (!request.url().startsWith('file:')) leftThePage.push(request.url());
  });
  // A nick of the archive is "<script>x()</script>": were it run, this would record it.
  await context.addInitScript(() => {
    window.__planted = [];
    window.x = () => window.__planted.push('x()');
  });
  page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
});

after(async () => {
  await context?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

async function open(file) {
  await page.goto(pathToFileURL(file).href);
  await page.waitForLoadState('load');
}

const membersTable = () => page.locator('#czlonkowieKroniki');

// The members' table as shown: each visible row's cells by column name.
async function shownMembers() {
  return membersTable().evaluate((table) => {
    const names = [...table.tHead.rows[table.tHead.rows.length - 1].cells]
        .map((c) => c.textContent.replace(/[\u25b2\u25bc]/g, '').trim());
    return [...table.tBodies[0].rows].filter((r) => r.style.display !== 'none')
        .map((r) => Object.fromEntries(names.map((n, i) => [n, r.cells[i].textContent.trim()])));
  });
}

const sortButton = (name) =>
    membersTable().locator('thead tr:not(.tableFloatingHeader) button.sortButton',
                           { hasText: new RegExp(`^${name}`) });

describe('the members\' table', () => {
  test('lists every member of kronika.json with the same totals', async () => {
    await open(path.join(archive, 'kronika.html'));
    const rows = await shownMembers();
    assert.equal(rows.length, chronicle.gracze.length);
    const byNick = new Map(chronicle.gracze.map((m) => [m.nick, m]));
    for (const row of rows) {
      const member = byNick.get(row.nick);
      assert.ok(member, `no member ${row.nick} in kronika.json`);
      assert.equal(Number(row.dmg), member.razem.obrazenia, row.nick);
      assert.equal(Number(row['oblężenia']), member.razem.oblezenia, row.nick);
    }
    assert.ok(byNick.has('<script>x()</script>') && byNick.has('Łucznik Żółwik'));
    await page.screenshot({ path: path.join(artifactFolder, 'kronika_wide.png') });
  });

  test('sorts by a number column both ways and by nick in Polish order', async () => {
    await open(path.join(archive, 'kronika.html'));
    const damage = async () => (await shownMembers()).map((r) => Number(r.dmg));
    await sortButton('zabici').click();  // away from the order the page starts in
    await sortButton('dmg').click();
    const down = await damage();
    assert.deepEqual(down, [...down].sort((a, b) => b - a));
    await sortButton('dmg').click();
    const up = await damage();
    assert.deepEqual(up, [...down].reverse().sort((a, b) => a - b));
    assert.equal(await membersTable().getAttribute('data-sort-order'), 'asc');
    await sortButton('nick').click();
    const nicks = (await shownMembers()).map((r) => r.nick);
    assert.deepEqual(nicks, [...nicks].sort(new Intl.Collator('pl').compare));
    // From the keyboard: Tab reaches the header's buttons, Enter sorts.
    await sortButton('klan').focus();
    await page.keyboard.press('Enter');
    const clans = (await shownMembers()).map((r) => r.klan);
    assert.deepEqual(clans, [...clans].sort(new Intl.Collator('pl').compare));
  });

  test('the filter keeps the rows whose nick or clan holds the text, Polish letters folded',
       async () => {
    await open(path.join(archive, 'kronika.html'));
    const filter = page.getByLabel('Szukaj gracza lub klanu:');
    await filter.fill('zolwik lucznik');
    assert.deepEqual((await shownMembers()).map((r) => r.nick), []);
    await filter.fill('LUCZNIK ZOLW');
    assert.deepEqual((await shownMembers()).map((r) => r.nick), ['Łucznik Żółwik']);
    await filter.fill('polnocy');
    const wolves = chronicle.gracze.filter((m) => m.klan === 'Wilki Północy').length;
    assert.ok(wolves > 1);
    assert.equal((await shownMembers()).length, wolves);
    assert.match(await page.locator('.filterCount').textContent(),
                 new RegExp(`^wierszy: ${wolves} z ${chronicle.gracze.length}$`));
    await filter.fill('');
    assert.equal((await shownMembers()).length, chronicle.gracze.length);
  });
});

describe('the other pages', () => {
  test('a member page: charts, and one row per siege fought, linked into its war', async () => {
    const member = chronicle.gracze.find((m) => m.nick === '<script>x()</script>');
    await open(path.join(archive, member.strona));
    const seen = await page.evaluate(() => ({
      title: document.querySelector('h1').textContent,
      charts: document.querySelectorAll('svg[role=img]').length,
      rows: document.querySelector('table.tableWithFloatingHeader').tBodies[0].rows.length,
      links: [...document.querySelectorAll('a')].map((a) => a.getAttribute('href'))
          .filter((h) => h.includes('oblegi_')),
    }));
    assert.equal(seen.title, member.nick);
    assert.equal(seen.charts, 6);  // five measures across wars, damage across sieges
    assert.equal(seen.rows, member.razem.oblezenia);
    assert.equal(seen.links.length, member.razem.oblezenia);
    // The war named "wojna #2 (jesień)" is one path segment.
    assert.ok(seen.links.every((h) => /^\.\.\/\.\.\/[^/#?]+\/oblegi_/.test(h)), seen.links[0]);
    await page.screenshot({ path: path.join(artifactFolder, 'kronika_member.png'), fullPage: true });
  });

  test('attendance lists a member who changed clans under both clans', async () => {
    await open(path.join(archive, 'kronika', 'obecnosc.html'));
    const clansOf = await page.evaluate(() => [...document.querySelectorAll('h2')]
        .filter((h) => [...h.nextElementSibling.querySelectorAll('a')]
            .some((a) => a.textContent === 'Gracz_0_3'))
        .map((h) => h.textContent));
    assert.deepEqual(clansOf.sort(), ['Klan 1', 'Wilki Północy']);
    // Under the clan he joined, the first war (fought for the other clan only) is no absence.
    const firstWar = await page.evaluate(() => {
      const heading = [...document.querySelectorAll('h2')].find((h) => h.textContent === 'Klan 1');
      const row = [...heading.nextElementSibling.querySelectorAll('tr')]
          .find((r) => r.cells[0].textContent === 'Gracz_0_3');
      return row.cells[1].textContent;
    });
    assert.equal(firstWar, '–');
  });
});

// Runs axe-core on the open page; the violations rated serious or critical.
async function seriousViolations() {
  await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({
      id: v.id, impact: v.impact, nodes: v.nodes.slice(0, 3).map((n) => n.target.join(' ')),
    }));
  });
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
}

describe('every page kind on a wide screen and on a phone', () => {
  const pageKinds = () => [
    ['main', path.join(archive, 'kronika.html')],
    ['member', path.join(archive, chronicle.gracze[0].strona)],
    ['attendance', path.join(archive, 'kronika', 'obecnosc.html')],
    ['record', path.join(archive, 'kronika', 'bilans.html')],
    ['campaign', campaignPage],
  ];
  for (const [width, height] of [[1920, 1080], [390, 844]]) {
    test(`${width}x${height}: no serious or critical axe finding; the page keeps to the screen`,
         async () => {
      await page.setViewportSize({ width, height });
      for (const [kind, file] of pageKinds()) {
        await open(file);
        const found = await seriousViolations();
        assert.deepEqual(found, [], `${kind}: ${JSON.stringify(found, null, 1)}`);
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(wide <= width, `${kind}: the page is ${wide}px wide`);
        await page.screenshot({ path: path.join(artifactFolder, `kronika_${kind}_${width}.png`) });
      }
      await page.setViewportSize({ width: 1920, height: 1080 });
    });
  }
});

describe('safety', () => {
  test('no planted script ran, no script failed and no request left the page', async () => {
    assert.deepEqual(await page.evaluate(() => window.__planted), []);
    assert.deepEqual(pageErrors, []);
    assert.deepEqual(leftThePage, []);
  });
});
