// The summary page of a clan's 300-report run, as its readers open it: on a laptop screen,
// on a phone and on a wide screen, with nothing reachable outside the machine. Checks the
// medal winners on screen, the long lists of tied winners, the names of the CSV table
// against the page, and that no screen size makes the page scroll sideways.
//
// Usage: node summary_large_test.mjs OBLEGSTAT GENERATE_REPORTS ARTIFACT_FOLDER
// Screenshots land in ARTIFACT_FOLDER. The browser is Debian's chromium (scripts/setup).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumPath, loadChromium } from './playwright_chromium.mjs';

const args = process.argv.slice(2);
if (args.length !== 3) {
  console.error('usage: node summary_large_test.mjs OBLEGSTAT GENERATE_REPORTS ARTIFACT_FOLDER');
  process.exit(2);
}
const [oblegstat, generateReports, artifactFolder] = args.map((a) => path.resolve(a));
const chromium = await loadChromium();

const runName = 'raporty';
const reportCount = 300;
let scratch;
let reportFolder;
let summaryUrl;
let players;  // nick -> { agility, perception, clan } from the CSV table
const contexts = [];
const requests = [];  // every address asked for that is not a file of the run

// Highest agility and perception of each player over the run (the medals' measures), with
// the CSV read as the Windows-1250 it is written in.
function playersFromCsv(file) {
  const lines = new TextDecoder('windows-1250').decode(fs.readFileSync(file)).split('\r\n');
  const header = lines[1].split(';');
  const at = (name) => {
    const index = header.indexOf(name);
    assert.notEqual(index, -1, `CSV header lacks ${name}`);
    return index;
  };
  const [nick, clan, agility, perception, race] =
      ['gracz', 'klan_gracza', 'zwina', 'spost', 'rasa'].map(at);
  const found = new Map();
  for (const line of lines.slice(2).filter((l) => l !== '')) {
    const f = line.split(';');
    if (f[race] === '') continue;  // a mob
    const p = found.get(f[nick]) ?? { agility: 0, perception: 0, clan: '' };
    p.agility = Math.max(p.agility, Number(f[agility]));
    p.perception = Math.max(p.perception, Number(f[perception]));
    p.clan = f[clan];
    found.set(f[nick], p);
  }
  return found;
}

async function openContext(options) {
  const context = await chromium.launchPersistentContext(
      path.join(scratch, `profile${contexts.length}`), {
        executablePath: chromiumPath,
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
               '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--host-resolver-rules=MAP * ~NOTFOUND'],
        ...options,
      });
  contexts.push(context);
  // Whatever is not a file of the run would leave the machine: it is recorded and refused.
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('file:') || url.startsWith('data:')) return route.continue();
    requests.push(url);
    return route.abort('internetdisconnected');
  });
  const page = context.pages()[0] ?? await context.newPage();
  const response = await page.goto(summaryUrl);
  assert.ok(response === null || response.ok(), 'cannot open the summary page');
  return page;
}

// The medal table's rows: name, the winners cell's box, what it shows and what it holds.
async function medalRows(page) {
  return page.evaluate(() => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Tabelka odznacze'));
    return [...table.tBodies[0].rows].filter((r) => r.cells.length === 3).map((r) => {
      const cell = r.cells[1];
      const box = cell.getBoundingClientRect();
      const copy = cell.cloneNode(true);
      copy.querySelectorAll('button').forEach((b) => b.remove());
      const toggle = cell.querySelector('button');
      return {
        medal: r.cells[0].innerText.split('\n')[0], left: box.left, right: box.right,
        shown: cell.innerText.trim(), all: copy.textContent.trim().split(', '),
        toggle: toggle && { text: toggle.textContent, expanded: toggle.getAttribute('aria-expanded') },
      };
    });
  });
}

// The players' table read by scrolling through it from its top to its end, half a screen
// at a time, as only the rows near the screen are in the document: each data row by its
// number among the table's rows (aria-rowindex), its cells' texts, and the most data rows
// the document held at once.
async function playersByScrolling(page) {
  return page.evaluate(async () => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
    const columns = table.querySelector('tr.tableFloatingHeaderOriginal').cells.length;
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    const top = table.getBoundingClientRect().top + window.scrollY;
    const rows = new Map();
    let most = 0;
    for (let y = top - window.innerHeight; ; y += window.innerHeight / 2) {
      window.scrollTo(0, y);
      await frame();
      const data = [...table.tBodies[0].rows].filter((r) => r.cells.length === columns);
      most = Math.max(most, data.length);
      for (const row of data) {
        rows.set(Number(row.getAttribute('aria-rowindex')),
                 [...row.cells].map((c) => c.textContent.trim()));
      }
      if (y > top + table.getBoundingClientRect().height) break;
    }
    return { rows: [...rows].sort((a, b) => a[0] - b[0]), most,
             count: Number(table.getAttribute('aria-rowcount')) };
  });
}

// Scrolls `where` pixels into the players' table, or to its end ('end'), and lets the page
// draw the frame.
function scrollIntoPlayers(page, where) {
  return page.evaluate(async (at) => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
    const box = table.getBoundingClientRect();
    const top = box.top + window.scrollY;
    window.scrollTo(0, at === 'end' ? top + box.height - window.innerHeight : top + at);
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  }, where);
}

// The players' table's data rows in the document now: number, cells' texts, left edges.
async function playersInDocument(page) {
  return page.evaluate(() => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
    const header = table.querySelector('tr.tableFloatingHeaderOriginal');
    const edges = (row) => [...row.cells].map((c) => Math.round(c.getBoundingClientRect().left));
    const data = [...table.tBodies[0].rows].filter((r) => r.cells.length === header.cells.length);
    const box = table.getBoundingClientRect();
    return {
      rows: data.map((r) => ({ index: Number(r.getAttribute('aria-rowindex')),
                               cells: [...r.cells].map((c) => c.textContent.trim()),
                               edges: edges(r), top: r.getBoundingClientRect().top,
                               bottom: r.getBoundingClientRect().bottom,
                               overflowing: [...r.cells].filter(
                                   (c) => c.scrollWidth > c.clientWidth + 1).length })),
      headerBottom: header.getBoundingClientRect().bottom,
      header: edges(header), names: [...header.cells].map((c) => c.textContent.trim()),
      tableTop: box.top + window.scrollY, tableHeight: box.height,
      note: table.tBodies[0].rows[table.tBodies[0].rows.length - 1].getBoundingClientRect().top,
    };
  });
}

async function pageWidths(page) {
  return page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth, innerWidth: window.innerWidth,
  }));
}

before(async () => {
  assert.ok(fs.existsSync(chromiumPath), `no browser at ${chromiumPath}`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-large-'));
  reportFolder = path.join(scratch, runName);
  execFileSync(generateReports, [reportFolder, String(reportCount), '--seed', '22'],
               { stdio: ['ignore', 'pipe', 'pipe'] });
  execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reportFolder],
               { cwd: scratch, stdio: ['ignore', 'pipe', 'pipe'] });
  players = playersFromCsv(path.join(reportFolder, `tabela_${runName}.csv`));
  summaryUrl = pathToFileURL(path.join(reportFolder, `raport_${runName}.html`)).href;
  fs.mkdirSync(artifactFolder, { recursive: true });
});

after(async () => {
  for (const context of contexts) await context.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

describe('summary page of a 300-report run at 1280 x 720', () => {
  let page;
  before(async () => {
    page = await openContext({ viewport: { width: 1280, height: 720 } });
  });

  test('asks nothing of the network while it loads', () => {
    assert.deepEqual(requests, []);
  });

  test("the CSV table's nicks, read as Windows-1250, are the players' table's", async () => {
    // Scrolled through, the table shows each of its rows once, by number, and keeps only
    // the rows near the screen in the document.
    const seen = await playersByScrolling(page);
    assert.ok(players.size > 200, `a 300-report run should have many players (${players.size})`);
    // The title row and the header row come first, the explanation row last.
    assert.equal(seen.count, players.size + 3);
    assert.deepEqual(seen.rows.map(([index]) => index),
                     [...players.keys()].map((_, i) => i + 3));
    assert.ok(seen.most < 200, `${seen.most} data rows in the document at once`);
    const nicks = seen.rows.map(([, cells]) => cells[1]);
    assert.deepEqual(nicks.sort(), [...players.keys()].sort());
    assert.ok(nicks.some((n) => /[ąśźĄŚŹ]/.test(n)),
              'the run should have nicks with the letters the two code pages put apart');
  });

  test('only the rows near the screen are in the document, the table laid out as whole',
       async () => {
    const collator = new Intl.Collator('pl');
    const byNick = [...players.keys()].sort(collator.compare);
    const framed = () => page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

    await scrollIntoPlayers(page, 0);
    const atTop = await playersInDocument(page);
    const nick = atTop.names.findIndex((n) => n.startsWith('nick'));
    const damage = atTop.names.findIndex((n) => n.startsWith('dmg'));
    // Sorted with the keyboard at the table's top, then read at its end: the last rows of
    // the whole order are there, numbered as the table's last, in the columns of its header.
    const nickButton = page.locator('tr.tableFloatingHeaderOriginal th button',
                                    { hasText: /^nick$/ }).first();
    await nickButton.focus();
    await page.keyboard.press('Enter');
    await scrollIntoPlayers(page, 'end');
    let end = await playersInDocument(page);
    assert.ok(end.rows.length > 10 && end.rows.length < 200, `${end.rows.length} rows`);
    assert.equal(end.rows.at(-1).index, players.size + 2);
    assert.deepEqual(end.rows.map((r) => r.cells[nick]), byNick.slice(-end.rows.length));
    assert.deepEqual(end.header, atTop.header, 'the columns moved');
    for (const row of end.rows) assert.deepEqual(row.edges, end.header, `row ${row.index}`);
    // The rows left out above stand in for as much height as they take: the table keeps its
    // height, and its last row ends right on the explanation row.
    assert.ok(Math.abs(end.tableHeight - atTop.tableHeight) <= 1,
              `the table was ${atTop.tableHeight}px high, now ${end.tableHeight}px`);
    assert.ok(Math.abs(end.rows.at(-1).bottom - end.note) <= 1,
              `the last row ends at ${end.rows.at(-1).bottom}px, the note starts at ${end.note}px`);

    // Sorted the other way while the end is on the screen: the first nicks are there now.
    await page.keyboard.press('Enter');
    await framed();
    end = await playersInDocument(page);
    assert.deepEqual(end.rows.map((r) => r.cells[nick]),
                     byNick.slice(0, end.rows.length).reverse());

    // Filtered, sorted by damage while filtered, the filter cleared: every row is back, in
    // the order of damage.
    const filter = page.getByLabel('Szukaj gracza lub klanu:');
    await filter.fill('a');
    const count = await page.locator('.filterCount').first().textContent();
    const holding = [...players].filter(([n, p]) => /a/i.test(n.normalize('NFD')) ||
                                                    /a/i.test(p.clan.normalize('NFD'))).length;
    assert.equal(count, `wierszy: ${holding} z ${players.size}`);
    await page.locator('tr.tableFloatingHeaderOriginal th button', { hasText: /^dmg$/ })
        .first().click();
    await filter.fill('');
    const all = await playersByScrolling(page);
    assert.equal(all.rows.length, players.size);
    assert.deepEqual(all.rows.map(([, cells]) => cells[nick]).sort(collator.compare), byNick);
    const damages = all.rows.map(([, cells]) => Number(cells[damage]));
    damages.slice(1).forEach((d, i) => assert.ok(d <= damages[i], `row ${i + 4}: ${d}`));

    // A printout holds every row; after it the document keeps the rows near the screen.
    const printed = await page.evaluate(() => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
      const count = () => [...table.tBodies[0].rows].filter((r) => r.cells.length > 3).length;
      window.dispatchEvent(new Event('beforeprint'));
      const during = count();
      window.dispatchEvent(new Event('afterprint'));
      return { during, after: count() };
    });
    assert.equal(printed.during, players.size);
    assert.ok(printed.after < 200, `${printed.after} rows after printing`);
  });

  test('a link in the table keeps the focus while the table scrolls away from it', async () => {
    await scrollIntoPlayers(page, 0);
    const nick = page.locator('#' + await page.evaluate(() => [...document.querySelectorAll(
        'table')].find((t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'))
        .id) + ' tbody tr:not(.tableSpacer) td:nth-child(2) a').nth(2);
    const name = await nick.textContent();
    await nick.focus();
    const focusedAfter = async (where) => {
      await scrollIntoPlayers(page, where);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(
          () => requestAnimationFrame(() => requestAnimationFrame(done)))));
      return page.evaluate(() => document.activeElement.textContent);
    };
    assert.equal(await focusedAfter('end'), name, 'the focus left the link');
    // Moved on, the rows near the screen alone are in the document again.
    await page.getByLabel('Szukaj gracza lub klanu:').focus();
    await scrollIntoPlayers(page, 0);
    await scrollIntoPlayers(page, 'end');
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(
        () => requestAnimationFrame(() => requestAnimationFrame(done)))));
    const rows = (await playersInDocument(page)).rows.length;
    assert.ok(rows < 200, `${rows} rows in the document`);
  });

  test('the windowed table, scrolled into and sorted, has no serious axe-core finding',
       async () => {
    // The table's part of the page (its filter, box, rows and the spacers among them, the
    // second scrollbar); the site test checks every page kind whole.
    await page.addScriptTag({ content: fs.readFileSync(
        createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8') });
    await page.locator('tr.tableFloatingHeaderOriginal th button', { hasText: /^klan$/ })
        .first().click();
    const found = await page.evaluate(async () => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
      const box = table.getBoundingClientRect();
      window.scrollTo(0, box.top + window.scrollY + box.height / 2);
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      const result = await window.axe.run(table.closest('div.tableArea'),
                                          { resultTypes: ['violations'] });
      return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => ({ id: v.id, nodes: v.nodes.slice(0, 3).map((n) => n.target.join(' ')) }));
    });
    assert.deepEqual(found, []);
  });

  test('every winner cell of the medal table lies within the screen', async () => {
    const rows = await medalRows(page);
    assert.equal(rows.length, 16);
    for (const row of rows) {
      assert.ok(row.left >= 0 && row.right <= 1280,
                `${row.medal}: winners from ${row.left}px to ${row.right}px`);
    }
    const widths = await pageWidths(page);
    assert.ok(widths.scrollWidth <= widths.innerWidth,
              `the page scrolls sideways (${widths.scrollWidth}px in ${widths.innerWidth}px)`);
    await page.evaluate(() => document.querySelector('a[name="tabelka_top"]').scrollIntoView());
    await page.screenshot({ path: path.join(artifactFolder, 'large_medals.png') });
  });

  test('a medal tied among many shows its first winners and the count of the others',
       async () => {
    for (const [medal, measure] of [['Zwinny jak kot', 'agility'], ['Sokole oko', 'perception']]) {
      const best = Math.max(...[...players.values()].map((p) => p[measure]));
      const winners = [...players].filter(([, p]) => p[measure] === best).map(([n]) => n);
      assert.ok(winners.length > 13, `${medal} should be shared by many (${winners.length})`);

      let row = (await medalRows(page)).find((r) => r.medal === medal);
      assert.deepEqual([...row.all].sort(), [...winners].sort(), `${medal}: winners`);
      const first = row.all.slice(0, 12).join(', ');
      const folded = `… i ${winners.length - 12} innych`;
      assert.equal(row.shown, `${first} ${folded}`);
      assert.deepEqual(row.toggle, { text: folded, expanded: 'false' });

      const toggle = page.locator('tr', { hasText: medal }).locator('button.showAllWinners');
      await toggle.click();
      row = (await medalRows(page)).find((r) => r.medal === medal);
      assert.equal(row.shown, `${row.all.join(', ')} zwiń`);
      assert.equal(row.toggle.expanded, 'true');
      assert.ok(row.right <= 1280, `${medal}: the whole list reaches ${row.right}px`);
      if (medal === 'Sokole oko') {
        await page.screenshot({ path: path.join(artifactFolder, 'large_medals_open.png') });
      }
      await toggle.press('Enter');
      row = (await medalRows(page)).find((r) => r.medal === medal);
      assert.equal(row.shown, `${first} ${folded}`, 'Enter folds the list again');
    }
  });
});

describe('summary page of a 300-report run on other screens', () => {
  test('a phone (390 x 844): no sideways page, tables scroll in their box, nick in view',
       async () => {
    const page = await openContext({
      viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true,
      deviceScaleFactor: 2,
    });
    const seen = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      viewport: document.querySelector('meta[name="viewport"]')?.content,
      fontSize: parseFloat(getComputedStyle(document.body).fontSize),
      cellFontSize: parseFloat(getComputedStyle(document.querySelector('td')).fontSize),
    }));
    assert.equal(seen.lang, 'pl');
    assert.match(seen.viewport ?? '', /width=device-width/);
    assert.ok(seen.fontSize >= 14 && seen.cellFontSize >= 13,
              `text too small on a phone: ${seen.fontSize}px, cells ${seen.cellFontSize}px`);
    // Without the viewport a phone lays the page out 980px wide and shrinks it.
    const widths = await pageWidths(page);
    assert.equal(widths.innerWidth, 390);
    assert.ok(widths.scrollWidth <= 390, `the page is ${widths.scrollWidth}px wide`);
    await page.screenshot({ path: path.join(artifactFolder, 'phone_top.png') });

    // The players' table scrolls inside its own box; lp. and nick stay where they were.
    const scrolled = await page.evaluate(async () => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
      const box = table.closest('div.tableScroll');
      box.scrollIntoView();
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      const row = [...table.tBodies[0].rows].find((r) => r.cells.length > 3);
      const place = () => [...row.cells].slice(0, 3).map((c) => c.getBoundingClientRect().left);
      const before = place();
      box.scrollLeft = 400;
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      return { boxWidth: box.clientWidth, tableWidth: box.scrollWidth, boxLeft:
               box.getBoundingClientRect().left, before, after: place(),
               scrollLeft: box.scrollLeft };
    });
    assert.ok(scrolled.tableWidth > scrolled.boxWidth && scrolled.boxWidth <= 390,
              `the table (${scrolled.tableWidth}px) should scroll in a box (${scrolled.boxWidth}px)`);
    assert.equal(scrolled.scrollLeft, 400);
    for (const column of [0, 1]) {
      assert.ok(Math.abs(scrolled.after[column] - scrolled.before[column]) <= 1,
                `column ${column} moved from ${scrolled.before[column]}px to ` +
                `${scrolled.after[column]}px`);
    }
    assert.ok(scrolled.after[2] < scrolled.before[2] - 300, 'the other columns did not scroll');
    await page.screenshot({ path: path.join(artifactFolder, 'phone_players.png') });
    assert.ok((await pageWidths(page)).scrollWidth <= 390);

    // The folded winners of a medal can be opened with a tap: nothing pinned covers them.
    const toggle = page.locator('button.showAllWinners').first();
    await toggle.tap({ timeout: 5000 });
    assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
    // The medal table wraps its texts and fits the phone: medal, winners and value side
    // by side, without scrolling its box.
    const medalBox = await page.evaluate(() => {
      const box = document.querySelector('table.winnersTable').closest('div.tableScroll');
      return { scrollWidth: box.scrollWidth, clientWidth: box.clientWidth };
    });
    assert.ok(medalBox.scrollWidth <= medalBox.clientWidth,
              `the medal table is ${medalBox.scrollWidth}px in a ${medalBox.clientWidth}px box`);
    await page.screenshot({ path: path.join(artifactFolder, 'phone_medals.png') });
    assert.ok((await pageWidths(page)).scrollWidth <= 390);
  });

  test('a window narrowed to a phone\'s width measures the long table again', async () => {
    const page = await openContext({ viewport: { width: 1280, height: 720 } });
    await scrollIntoPlayers(page, 3000);
    const wide = await playersInDocument(page);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(300);
    // The phone's larger text makes other rows and columns: every row in the document keeps
    // to its header's columns, and the table still ends where its last row does.
    for (const where of [3000, 'end']) {
      await scrollIntoPlayers(page, where);
      const narrow = await playersInDocument(page);
      assert.ok(narrow.rows.length > 5 && narrow.rows.length < 200, `${narrow.rows.length} rows`);
      for (const row of narrow.rows) {
        assert.deepEqual(row.edges, narrow.header, `row ${row.index}`);
        assert.equal(row.overflowing, 0, `row ${row.index}: cells wider than their columns`);
      }
      assert.notDeepEqual(narrow.header, wide.header, 'the columns were not measured again');
      // The rows above stand in for their phone height: the first row in the document lies
      // as many rows below the header as its number says.
      const [first, second] = narrow.rows;
      const pitch = second.top - first.top;
      const below = (first.top - narrow.headerBottom) / pitch;
      assert.ok(Math.abs(below - (first.index - 3)) < 0.1,
                `row ${first.index} lies ${below} rows below the header`);
      if (where === 'end') {
        assert.equal(narrow.rows.at(-1).index, players.size + 2);
        assert.ok(Math.abs(narrow.rows.at(-1).bottom - narrow.note) <= 1,
                  `the last row ends at ${narrow.rows.at(-1).bottom}px, the note starts at ` +
                  `${narrow.note}px`);
      }
    }
  });

  test('a wide screen (1920 x 1080): tables as wide as their columns, all of them shown',
       async () => {
    const page = await openContext({ viewport: { width: 1920, height: 1080 } });
    const widths = await pageWidths(page);
    assert.ok(widths.scrollWidth <= 1920, `the page is ${widths.scrollWidth}px wide`);
    const tables = await page.evaluate(() => [...document.querySelectorAll('table')].map((t) => {
      const box = t.closest('div.tableScroll');
      // The rows shown: not the hidden floating row, nor the rows that stand in for the
      // rows out of the document when there are none to stand for.
      const cells = [...t.rows].flatMap((r) => [...r.cells]).filter(
          (c) => getComputedStyle(c.closest('tr')).visibility !== 'hidden' &&
                 c.getClientRects().length > 0);
      return {
        title: t.rows[0].cells[0].textContent.slice(0, 30),
        width: t.getBoundingClientRect().width, boxWidth: box.getBoundingClientRect().width,
        boxScrolls: box.scrollWidth > box.clientWidth,
        hiddenCells: cells.filter((c) => c.getBoundingClientRect().width === 0).length,
        rightmost: Math.max(...cells.map((c) => c.getBoundingClientRect().right)),
      };
    }));
    assert.ok(tables.length >= 6);
    for (const t of tables) {
      assert.ok(!t.boxScrolls, `${t.title}: scrolls sideways on a wide screen`);
      assert.ok(Math.abs(t.boxWidth - t.width) <= 1,
                `${t.title}: its box (${t.boxWidth}px) is wider than the table (${t.width}px)`);
      assert.ok(t.width < 1800, `${t.title}: stretched to ${t.width}px`);
      assert.equal(t.hiddenCells, 0, `${t.title}: cells without width`);
      assert.ok(t.rightmost <= 1920, `${t.title}: a cell ends at ${t.rightmost}px`);
    }
    // The floating header row keeps to the columns of the header row it copies.
    await page.evaluate(() => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
      window.scrollTo(0, table.getBoundingClientRect().top + window.scrollY + 600);
    });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const columns = await page.evaluate(() => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
      const edges = (row) => [...row.cells].map((c) => Math.round(c.getBoundingClientRect().left));
      const floating = table.querySelector('tr.tableFloatingHeader');
      return { visible: getComputedStyle(floating).visibility, floating: edges(floating),
               original: edges(table.querySelector('tr.tableFloatingHeaderOriginal')) };
    });
    assert.equal(columns.visible, 'visible');
    columns.floating.forEach((left, i) => assert.ok(Math.abs(left - columns.original[i]) <= 1.5,
        `column ${i} floats at ${left}px over ${columns.original[i]}px`));
    await page.screenshot({ path: path.join(artifactFolder, 'wide_players.png') });
  });
});

describe("summary page under a user's own style sheet", () => {
  // A sheet of the user's own replaces ours beside the page; it knows nothing of the classes
  // the page script sets. It restyles body, table, td and th: another font and size, wide
  // padding, thick collapsed borders, cells sized by their border box, centred text.
  const userSheet = [
    'body { font: 17px Georgia, serif; margin: 24px; background: #fdf6e3; }',
    'table { border-collapse: collapse; border: 3px solid #333; font-size: 15px; }',
    'td, th { padding: 6px 12px; border: 3px solid #555; box-sizing: border-box;',
    '  text-align: center; background: #eef; font-family: monospace; }',
    'th { background: #ccd; }',
  ].join('\n') + '\n';

  // The players' table scrolled `into` pixels past its top: the floating row against the
  // header row it copies, and what the reader's finger finds over the pinned nick cell.
  const floatingOver = (page, into) => page.evaluate((offset) => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
    window.scrollTo(0, table.getBoundingClientRect().top + window.scrollY + offset);
    return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => {
      const floating = table.querySelector('tr.tableFloatingHeader');
      const original = table.querySelector('tr.tableFloatingHeaderOriginal');
      const edges = (row) => [...row.cells].map((c) => c.getBoundingClientRect().left);
      const nick = floating.cells[1].getBoundingClientRect();
      const found = document.elementFromPoint(nick.left + nick.width / 2, nick.top + nick.height / 2);
      done({ visible: getComputedStyle(floating).visibility, top: floating.getBoundingClientRect().top,
             floating: edges(floating), original: edges(original),
             onTop: found !== null && found.closest('tr.tableFloatingHeader') === floating });
    })));
  }, into);

  for (const [name, size, extra] of [
    ['1280 x 720', { viewport: { width: 1280, height: 720 } }, 'user_sheet.png'],
    ['a phone', { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true },
     'user_sheet_phone.png'],
  ]) {
    test(`${name}: the floating row, pinned columns, sort and filter work; the sheet wins`,
         async () => {
      fs.writeFileSync(path.join(reportFolder, 'styl1.css'), userSheet);
      const page = await openContext(size);
      const width = size.viewport.width;
      const widths = await pageWidths(page);
      assert.ok(widths.scrollWidth <= width, `the page is ${widths.scrollWidth}px wide`);
      for (const row of await medalRows(page)) {
        assert.ok(row.left >= 0 && row.right <= width,
                  `${row.medal}: winners from ${row.left}px to ${row.right}px`);
      }
      const seen = await page.evaluate(() => {
        const table = [...document.querySelectorAll('table')].find(
            (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
        const row = [...table.tBodies[0].rows].find((r) => r.cells.length > 3);
        return {
          aligns: [...row.cells].slice(0, 3).map((c) => getComputedStyle(c).textAlign),
          font: getComputedStyle(row.cells[2]).fontFamily,
          classes: [...row.cells].slice(0, 3).map((c) => c.className),
          boxOverflow: getComputedStyle(table.closest('div.tableScroll')).overflowX,
          pinned: getComputedStyle(row.cells[1]).position,
        };
      });
      assert.deepEqual(seen.aligns, ['center', 'center', 'center'], "the user's rule lost");
      assert.equal(seen.font, 'monospace', "the user's font lost");
      assert.deepEqual(seen.classes, ['num stickyCol', 'txt stickyCol', 'num']);
      assert.equal(seen.boxOverflow, 'auto');
      assert.equal(seen.pinned, 'sticky');

      const floating = await floatingOver(page, 900);
      assert.equal(floating.visible, 'visible');
      assert.ok(Math.abs(floating.top) <= 1.5, `the floating row is at ${floating.top}px`);
      floating.floating.forEach((left, i) => assert.ok(
          Math.abs(left - floating.original[i]) <= 1.5,
          `column ${i} floats at ${left}px over ${floating.original[i]}px`));
      assert.ok(floating.onTop, 'the pinned nick cells paint over the floating row');
      await page.screenshot({ path: path.join(artifactFolder, extra) });

      // Wider than the window, the table's second scrollbar waits at the bottom of the
      // window, and moving it moves the table.
      const bar = await page.evaluate(async () => {
        const table = [...document.querySelectorAll('table')].find(
            (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
        const box = table.closest('div.tableScroll');
        const scrollBar = box.parentNode.querySelector('.tableScrollBar');
        const rect = scrollBar.getBoundingClientRect();
        scrollBar.scrollLeft = 150;
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        return { overflows: box.scrollWidth > box.clientWidth, bottom: rect.bottom,
                 shown: getComputedStyle(scrollBar).display !== 'none',
                 window: window.innerHeight, boxLeft: box.scrollLeft };
      });
      assert.ok(bar.overflows, 'under this sheet the table should be wider than the window');
      assert.ok(bar.shown, 'no second scrollbar');
      assert.ok(Math.abs(bar.bottom - bar.window) <= 1,
                `the scrollbar ends at ${bar.bottom}px of ${bar.window}`);
      assert.equal(bar.boxLeft, 150);

      // The sort buttons and the filter box still do their work.
      const nickSort = page.locator('tr.tableFloatingHeaderOriginal th button',
                                    { hasText: /^nick$/ }).first();
      await nickSort.scrollIntoViewIfNeeded();
      await nickSort.click();
      const sorted = await page.evaluate(() => {
        const table = [...document.querySelectorAll('table')].find(
            (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
        return { order: table.tHead.rows[1].cells[1].getAttribute('aria-sort'),
                 nicks: [...table.tBodies[0].rows].filter((r) => r.cells.length > 3).slice(0, 20)
                     .map((r) => r.cells[1].textContent.trim()) };
      });
      assert.equal(sorted.order, 'ascending');
      assert.deepEqual(sorted.nicks, [...sorted.nicks].sort(new Intl.Collator('pl').compare));
      const filter = page.getByLabel('Szukaj gracza lub klanu:');
      await filter.fill(sorted.nicks[0]);
      const shown = await page.evaluate(() => {
        const table = [...document.querySelectorAll('table')].find(
            (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
        return [...table.tBodies[0].rows].filter(
            (r) => r.cells.length > 3 && r.style.display !== 'none').length;
      });
      assert.ok(shown >= 1 && shown < players.size, `the filter shows ${shown} rows`);
    });
  }
});
