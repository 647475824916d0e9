// Opens the site that oblegstat writes in headless Chromium, with every network address cut
// off, and checks what a reader sees: the Polish letters of the pages, the closing tables of
// the summary page against the run's own CSV table, the links to the siege and fighter pages,
// and the floating header row of the players' table while the page scrolls.
//
// Usage: node site_test.mjs OBLEGSTAT SOURCE_FOLDER ARTIFACT_FOLDER
// Screenshots land in ARTIFACT_FOLDER. The browser is Debian's chromium (scripts/setup).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [oblegstat, sourceFolder, artifactFolder] = process.argv.slice(2).map((a) => path.resolve(a));
if (process.argv.length !== 5) {
  console.error('usage: node site_test.mjs OBLEGSTAT SOURCE_FOLDER ARTIFACT_FOLDER');
  process.exit(2);
}
const chromiumPath = process.env.OBLEG_CHROMIUM || '/usr/bin/chromium';

let chromium;
let axeSource;
try {
  ({ chromium } = await import('playwright-core'));
  axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
                              'utf8');
} catch (error) {
  console.error(`playwright-core or axe-core is missing (${error.message}); run ` +
                'tests/browser/install ' +
                '(scripts/setup does)');
  process.exit(1);
}

const runName = 'raporty';
let scratch;       // temporary folder of this run
let reportFolder;  // the analysed copy of the example reports
let context;       // the browser, with a fresh profile
let page;
let records;       // what the run's CSV table says, folded per player and per clan
const blockedRequests = [];

// --- The run's own records ------------------------------------------------------------------

// The CSV table holds one row per fighter and siege, all of it in Windows-1250 (what a
// spreadsheet on a Polish Windows reads), fields joined by ";", a title line, then a header
// line whose column names we look up.
function readCsvTable(file, encoding = 'windows-1250') {
  const lines = new TextDecoder(encoding).decode(fs.readFileSync(file)).split('\r\n');
  const header = lines[1].split(';');
  const column = (name) => {
    const index = header.indexOf(name);
    assert.notEqual(index, -1, `CSV header lacks the column ${name}`);
    return index;
  };
  const at = Object.fromEntries(
      ['data', 'klan1', 'klan2', 'klan_gracza', 'wygrali', 'gracz', 'dmg', 'zabici', 'zwina',
       'spost', 'rasa'].map((name) => [name, column(name)]));
  if (encoding === 'windows-1250') {
    assert.equal(lines[0], 'Mega tabela danych z oblężęń, plik CSV');
    assert.ok(['oblegający', 'rundy przeżyte', 'odporność'].every((n) => header.includes(n)),
              `the header's Polish names are not read right: ${lines[1]}`);
  }
  return lines.slice(2).filter((line) => line !== '').map((line) => {
    const f = line.split(';');
    return {
      siege: `${f[at.data]}|${f[at.klan1]}|${f[at.klan2]}`, side1: f[at.klan2],
      clan: f[at.klan_gracza], won: f[at.wygrali] === '1', nick: f[at.gracz],
      damage: Number(f[at.dmg]), kills: Number(f[at.zabici]), agility: Number(f[at.zwina]),
      perception: Number(f[at.spost]), isMob: f[at.rasa] === '',
    };
  });
}

// Folds the rows the way the closing tables present them: one entry per player (mobs carry
// no race) and per clan; damage dealt in a siege against a mob side counts against mobs.
function foldRecords(rows) {
  const mobSieges = new Set(rows.filter((r) => r.isMob && r.clan === r.side1).map((r) => r.siege));
  const players = new Map();
  const clans = new Map();
  for (const row of rows.filter((r) => !r.isMob)) {
    const p = players.get(row.nick) ?? {
      damage: 0, kills: 0, sieges: 0, damageVsMobs: 0, damageVsPlayers: 0, agility: 0,
      perception: 0, clan: '',
    };
    p.damage += row.damage;
    p.kills += row.kills;
    p.sieges += 1;
    if (mobSieges.has(row.siege)) p.damageVsMobs += row.damage;
    else p.damageVsPlayers += row.damage;
    p.agility = Math.max(p.agility, row.agility);
    p.perception = Math.max(p.perception, row.perception);
    p.clan = row.clan;  // the latest siege names the clan
    players.set(row.nick, p);

    const c = clans.get(row.clan) ?? { damage: 0, kills: 0, sieges: new Map() };
    c.damage += row.damage;
    c.kills += row.kills;
    c.sieges.set(row.siege, row.won);
    clans.set(row.clan, c);
  }
  const sieges = new Set(rows.map((r) => r.siege));
  return { players, clans, sieges };
}

// --- Browser helpers ------------------------------------------------------------------------

async function openPage(file) {
  const response = await page.goto(pathToFileURL(file).href);
  assert.ok(response === null || response.ok(), `cannot open ${file}`);
}

// Lets the scroll handlers run and the page paint before anything is measured.
async function scrollTo(y) {
  await page.evaluate((top) => window.scrollTo(0, top), y);
  await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const scrollY = await page.evaluate(() => window.scrollY);
  assert.ok(Math.abs(scrollY - y) <= 1, `the page did not scroll to ${y} (it is at ${scrollY})`);
}

// The rows of the summary table whose title row starts with `title`: cell texts of the column
// header row and of every data row (rows with as many cells as the header).
async function summaryTable(title) {
  return page.evaluate((wanted) => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows.length > 0 && t.rows[0].cells[0].textContent.startsWith(wanted));
    if (!table) return null;
    const text = (row) => [...row.cells].map((c) => c.innerText.trim());
    // A header cell's name, without the mark of the sorted column.
    const name = (cell) => {
      const copy = cell.cloneNode(true);
      copy.querySelectorAll('.sortMark').forEach((mark) => mark.remove());
      return copy.innerText.trim();
    };
    // A cell's whole text, folded lists of winners included, without its buttons.
    const whole = (row) => [...row.cells].map((cell) => {
      const copy = cell.cloneNode(true);
      copy.querySelectorAll('button').forEach((button) => button.remove());
      return copy.textContent.trim();
    });
    const header = [...table.querySelectorAll('thead tr')].at(-1);
    const body = [...table.tBodies].flatMap((b) => [...b.rows]);
    return {
      header: [...header.cells].map(name),
      rows: body.map(text),
      wholeRows: body.map(whole),
      links: body.map((r) => r.querySelector('a')?.href ?? null),
    };
  }, title);
}

function existingFile(href) {
  const url = new URL(href);
  if (url.protocol !== 'file:') return false;
  return fs.existsSync(fileURLToPath(url));
}

// Measures the players' table wrapper and its floating header row in the viewport.
async function floatingHeader() {
  return page.evaluate(() => {
    const wrapper = [...document.querySelectorAll('div.divTableWithFloatingHeader')].find(
        (w) => w.querySelector('th').textContent.startsWith('Podsumowanie graczy'));
    if (!wrapper) return null;
    const floating = wrapper.querySelector('tr.tableFloatingHeader');
    const original = wrapper.querySelector('tr.tableFloatingHeaderOriginal');
    if (!floating || !original) return { floating: !!floating, original: !!original };
    const box = (e) => e.getBoundingClientRect();
    const cells = (row) => [...row.cells].map(
        (c) => ({ text: c.textContent, left: box(c).left, width: box(c).width }));
    return {
      floating: true, original: true,
      wrapperTop: box(wrapper).top + window.scrollY, wrapperHeight: box(wrapper).height,
      wrapperBottomInView: box(wrapper).bottom,
      visible: getComputedStyle(floating).visibility === 'visible',
      styleTop: floating.style.top, topInView: box(floating).top,
      bottomInView: box(floating).bottom, height: box(floating).height,
      floatingCells: cells(floating), originalCells: cells(original),
      pageHeight: document.documentElement.scrollHeight, viewHeight: window.innerHeight,
    };
  });
}

// --- Set-up: one analysis run over a copy of the example reports, one browser ----------------

before(async () => {
  assert.ok(fs.existsSync(chromiumPath),
            `no browser at ${chromiumPath}: scripts/setup installs Debian's chromium package`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-browser-'));
  reportFolder = path.join(scratch, runName);
  fs.cpSync(path.join(sourceFolder, 'examples', 'reports'), reportFolder, { recursive: true });
  try {
    execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reportFolder],
                 { cwd: path.dirname(oblegstat), stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    assert.fail(`oblegstat failed: ${error.message}\n${error.stdout ?? ''}${error.stderr ?? ''}`);
  }
  records = foldRecords(readCsvTable(path.join(reportFolder, `tabela_${runName}.csv`)));
  assert.ok(records.players.size > 10 && records.clans.size > 2,
            'the example reports should give a run with many players and clans');

  fs.mkdirSync(artifactFolder, { recursive: true });
  context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1280, height: 720 },
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic',
      // Nothing resolves: the pages must work when the script library cannot be reached.
      '--host-resolver-rules=MAP * ~NOTFOUND',
    ],
  });
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('file:')) return route.continue();
    blockedRequests.push(url);
    return route.abort('internetdisconnected');
  });
  page = context.pages()[0] ?? await context.newPage();
});

after(async () => {
  await context?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// --- What a reader sees ---------------------------------------------------------------------

describe('summary page', () => {
  before(async () => openPage(path.join(reportFolder, `raport_${runName}.html`)));

  test('is read as ISO-8859-2 with its Polish titles and headers intact', async () => {
    const seen = await page.evaluate(() => ({
      charset: document.characterSet, title: document.title, text: document.body.innerText,
    }));
    assert.equal(seen.charset, 'ISO-8859-2');
    assert.equal(seen.title, `Analiza oblężeń ${runName}.`);
    for (const phrase of ['Statystyka z oblężeń', 'Tabelka odznaczeń -> kliknij',
                          'Końcowe podsumowanie graczy', 'Mega tabelka z danymi z oblężeń',
                          'Podsumowanie graczy: (posegregowani według zadanego dmg)',
                          'Podsumowanie klanów:', 'Oaza Gorących Źródeł']) {
      assert.ok(seen.text.includes(phrase), `the page does not show "${phrase}"`);
    }
  });

  test('asks nothing of the network while it loads', () => {
    assert.deepEqual(blockedRequests, [], 'requests that would have left the machine');
  });

  test('the CSV table read as Windows-1250 names the players and clans the pages name',
       async () => {
    const shown = await page.evaluate(() => {
      const table = (title) => [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith(title));
      const column = (title, columnName) => {
        const t = table(title);
        const header = t.querySelector('tr.tableFloatingHeaderOriginal') ?? t.tHead.rows[1];
        const at = [...header.cells].findIndex(
            (c) => (c.querySelector('button') ?? c).textContent.trim() === columnName);
        return [...t.tBodies[0].rows].filter((r) => r.cells.length === header.cells.length)
            .map((r) => r.cells[at].textContent.trim());
      };
      return { nicks: column('Podsumowanie graczy', 'nick'),
               clans: column('Podsumowanie klanów', 'nazwa') };
    });
    assert.deepEqual([...records.players.keys()].sort(), [...shown.nicks].sort());
    assert.deepEqual([...records.clans.keys()].sort(), [...shown.clans].sort());
    // The letters whose bytes differ between the two code pages are there, so an
    // ISO-8859-2 cell would have shown as another letter.
    const names = [...shown.nicks, ...shown.clans].join('');
    assert.match(names, /[ąśźĄŚŹ]/, 'the run should name players or clans with ą, ś or ź');
    const asIso = foldRecords(readCsvTable(path.join(reportFolder, `tabela_${runName}.csv`),
                                           'iso-8859-2'));
    assert.notDeepEqual([...asIso.players.keys()].sort(), [...shown.nicks].sort(),
                        'the same names decoded as ISO-8859-2: the table is not Windows-1250');
  });

  test('medal table names the medals and the winners the records imply', async () => {
    const medals = await summaryTable('Tabelka odznaczeń');
    assert.ok(medals, 'no medal table');
    assert.deepEqual(medals.header, ['Medal', 'Odznaczeni', 'Wartość']);
    const names = medals.rows.filter((r) => r.length === 3).map((r) => r[0].split('\n')[0]);
    const wholeRowOf = (medal) => medals.wholeRows.find((r) => r[0].startsWith(medal));
    assert.deepEqual(names, [
      'Łowca głów', 'Gladiator', 'Myśliwy', 'Niszczyciel', 'Zdobywca', 'Dawca repy',
      'Zwinny jak kot', 'Sokole oko', 'Mistrz uników', 'Nieustraszony', 'Killing Spree',
      'Biała 2h', 'Biała 1h', 'Palna 1h', 'Palna 2h', 'Dystans',
    ]);
    const players = [...records.players];
    for (const [medal, value] of [
      ['Łowca głów', (p) => p.kills], ['Gladiator', (p) => p.damageVsPlayers],
      ['Niszczyciel', (p) => p.damageVsMobs], ['Zwinny jak kot', (p) => p.agility],
      ['Sokole oko', (p) => p.perception],
    ]) {
      const best = Math.max(...players.map(([, p]) => value(p)));
      const winners = best === 0 ? ['brak']
                                 : players.filter(([, p]) => value(p) === best).map(([n]) => n);
      const [, shownWinners, shownValue] = wholeRowOf(medal);
      assert.deepEqual(shownWinners.split(', ').sort(), winners.sort(), `winners of ${medal}`);
      assert.equal(parseInt(shownValue, 10), best, `value of ${medal}`);
    }
  });

  test("players' table has one row per player, with the records' sums, by damage", async () => {
    const table = await summaryTable('Podsumowanie graczy');
    assert.ok(table, "no players' table");
    const col = (name) => {
      const index = table.header.indexOf(name);
      assert.notEqual(index, -1, `players' table lacks the column ${name}`);
      return index;
    };
    const [lp, nick, dmg, kills, vsMobs, sieges, clan] =
        ['lp.', 'nick', 'dmg', 'zabici', 'dmg moby', 'oblegi', 'klan'].map(col);
    const rows = table.rows.filter((r) => r.length === table.header.length);
    assert.deepEqual(rows.map((r) => r[nick]).sort(), [...records.players.keys()].sort());
    rows.forEach((row, i) => {
      const p = records.players.get(row[nick]);
      assert.deepEqual(
          [row[lp], row[dmg], row[kills], row[vsMobs], row[sieges], row[clan]],
          [String(i + 1), String(p.damage), String(p.kills), String(p.damageVsMobs),
           String(p.sieges), p.clan],
          `row of ${row[nick]}`);
      if (i > 0) assert.ok(Number(rows[i - 1][dmg]) >= Number(row[dmg]), 'rows not by damage');
    });
    const missing = table.links.filter((href) => href !== null && !existingFile(href));
    assert.deepEqual(missing, [], 'fighter links without a page');
    assert.equal(table.links.filter((href) => href !== null).length, rows.length,
                 'every player links to a fighter page');
  });

  test("clans' table has one row per clan with the records' sieges, damage and kills",
       async () => {
    const table = await summaryTable('Podsumowanie klanów');
    assert.ok(table, "no clans' table");
    assert.deepEqual(table.header, ['lp.', 'nazwa', 'wygrane', 'przegrane', 'dmg zadane',
                                    'otrzymane', 'zabici', 'średnia zwina', 'spost']);
    assert.deepEqual(table.rows.map((r) => r[1]).sort(), [...records.clans.keys()].sort());
    for (const row of table.rows) {
      const c = records.clans.get(row[1]);
      const won = [...c.sieges.values()].filter(Boolean).length;
      assert.deepEqual([row[2], row[3], row[4], row[6]],
                       [String(won), String(c.sieges.size - won), String(c.damage),
                        String(c.kills)],
                       `row of clan ${row[1]}`);
    }
  });

  test('every link resolves to an existing file or anchor, one per siege entry', async () => {
    const links = await page.evaluate(() => [...document.links].map((a) => ({
      href: a.href, hash: a.hash, sameDocument: a.pathname === location.pathname,
    })));
    const anchors = await page.evaluate(
        () => [...document.querySelectorAll('a[name]')].map((a) => a.name));
    for (const link of links) {
      if (link.sameDocument) {
        assert.ok(anchors.includes(link.hash.slice(1)), `no anchor for ${link.href}`);
      } else {
        assert.ok(existingFile(link.href), `link to a missing file: ${link.href}`);
      }
    }
    const siegeLinks = links.filter((l) => l.href.includes(`/oblegi_${runName}/`));
    assert.equal(siegeLinks.length, records.sieges.size, 'one siege entry per accepted report');
  });

  test("floating header row follows the players' table while scrolling", async () => {
    let state = await floatingHeader();
    assert.ok(state, "the players' table was not wrapped by the page script");
    assert.ok(state.floating && state.original,
              'the page script did not add the floating and the original header rows');
    assert.equal(state.visible, false, 'the floating row shows before the table is reached');

    const { wrapperTop, wrapperHeight, height } = state;
    const below = Math.ceil(wrapperTop + wrapperHeight) + 40;
    assert.ok(below <= state.pageHeight - state.viewHeight,
              'the page is too short to scroll past the players\' table');

    // Inside the table: the row sits at the top of the view, over the original's columns.
    const tops = [];
    for (const offset of [150, Math.round(wrapperHeight / 2)]) {
      await scrollTo(Math.round(wrapperTop) + offset);
      state = await floatingHeader();
      assert.equal(state.visible, true, `the floating row is hidden ${offset}px into the table`);
      assert.ok(Math.abs(state.topInView) <= 1.5,
                `the floating row is not at the top of the view (${state.topInView}px)`);
      assert.deepEqual(state.floatingCells.map((c) => c.text),
                       state.originalCells.map((c) => c.text));
      state.floatingCells.forEach((cell, i) => {
        const under = state.originalCells[i];
        const aligned = Math.abs(cell.left - under.left) <= 1.5 &&
                        Math.abs(cell.width - under.width) <= 1.5;
        assert.ok(aligned,
                  `column ${cell.text} floats at ${cell.left}px, ${cell.width}px wide, over ` +
                  `its header cell at ${under.left}px, ${under.width}px wide`);
      });
      tops.push(state.styleTop);
    }
    assert.notEqual(tops[0], tops[1], 'the floating row did not follow the scroll');
    await page.screenshot({ path: path.join(artifactFolder, 'summary.png') });

    // At the table's end the row stops at the bottom of the wrapper instead of leaving it.
    await scrollTo(Math.round(wrapperTop + wrapperHeight - height / 2));
    state = await floatingHeader();
    assert.equal(state.visible, true, 'the floating row is hidden at the end of the table');
    assert.ok(Math.abs(state.bottomInView - state.wrapperBottomInView) <= 1,
              `the floating row ends at ${state.bottomInView}px, not at the end of its table ` +
              `(${state.wrapperBottomInView}px)`);

    for (const y of [below, 0]) {
      await scrollTo(y);
      state = await floatingHeader();
      assert.equal(state.visible, false, `the floating row shows outside the table at ${y}px`);
      assert.equal(state.styleTop, '0px');
    }
  });
});

// --- Keyboard, filters, screens, accessibility -----------------------------------------------

// The players' table as the reader finds it: its column names, the data rows shown, the
// sort state of each header cell and the filter's count.
async function playersView() {
  return page.evaluate(() => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
    const header = table.querySelector('tr.tableFloatingHeaderOriginal');
    const rows = [...table.tBodies[0].rows].filter((r) => r.cells.length === header.cells.length);
    const shown = rows.filter((r) => r.getClientRects().length > 0);
    return {
      names: [...header.cells].map((c) => c.querySelector('button').textContent.trim()),
      buttons: [...header.cells].map((c) => c.querySelectorAll('button').length),
      ariaSort: [...header.cells].map((c) => c.getAttribute('aria-sort')),
      rows: shown.map((r) => [...r.cells].map((c) => c.textContent.trim())),
      allRows: rows.length,
      count: table.closest('div.tableScroll').previousElementSibling
          .querySelector('.filterCount')?.textContent,
    };
  });
}

// The sort button of the players' table's column `name`.
function playersSortButton(name) {
  return page.locator('table', { has: page.locator('th', { hasText: 'Podsumowanie graczy' }) })
      .locator('tr.tableFloatingHeaderOriginal th button', { hasText: new RegExp(`^${name}$`) });
}

// Compares two texts of the page the way the filter does: no case, no Polish marks.
const foldedText = (text) => text.toLowerCase().replace(/ł/g, 'l').normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '');

describe('summary page by keyboard', () => {
  before(async () => openPage(path.join(reportFolder, `raport_${runName}.html`)));

  test('marks itself Polish and the initial order of its ranked tables', async () => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'pl');
    const view = await playersView();
    assert.ok(view.buttons.every((n) => n === 1), 'each column header holds one button');
    assert.deepEqual(view.ariaSort.filter((s) => s !== null), ['descending']);
    assert.equal(view.ariaSort[view.names.indexOf('dmg')], 'descending');
    const clans = await page.evaluate(() => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie klanów'));
      return [...table.tHead.rows[1].cells].map((c) => c.getAttribute('aria-sort'));
    });
    assert.deepEqual(clans, [null, null, 'descending', null, null, null, null, null, null]);
    // Names in the page's global scope that a blank frame's does not have.
    const globals = await page.evaluate(() => {
      const blank = document.createElement('iframe');
      document.body.appendChild(blank);
      const own = new Set(Object.keys(blank.contentWindow));
      blank.remove();
      return Object.keys(window).filter((k) => !own.has(k));
    });
    assert.deepEqual(globals, [], 'the page script left names in the global scope');
  });

  test('Tab reaches the sort buttons; Enter and Space sort, numbers first from the highest',
       async () => {
    const filter = page.getByLabel('Szukaj gracza lub klanu:');
    await filter.focus();
    await page.keyboard.press('Tab');
    const focused = () => page.evaluate(() => document.activeElement.textContent.trim());
    assert.equal(await focused(), 'lp.', 'Tab from the filter goes to the first column header');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'nick');

    const byNumber = (a, b) => parseFloat(a) - parseFloat(b);
    const byText = (a, b) => a.localeCompare(b, 'pl');
    // Column, key, the order of the first press, how its values compare.
    const cases = [
      ['nick', 'Enter', 'ascending', byText], ['zabici', 'Space', 'descending', byNumber],
      ['klan', 'Space', 'ascending', byText], ['celność', 'Enter', 'descending', byNumber],
      ['rasa', 'Enter', 'ascending', byText], ['dmg', 'Space', 'descending', byNumber],
    ];
    for (const [name, key, first, compare] of cases) {
      await playersSortButton(name).focus();
      for (const order of [first, first === 'ascending' ? 'descending' : 'ascending']) {
        await page.keyboard.press(key);
        const view = await playersView();
        const column = view.names.indexOf(name);
        assert.equal(view.ariaSort[column], order, `${name} after ${key}`);
        assert.equal(view.ariaSort.filter((s) => s !== null).length, 1, 'one sorted column');
        const values = view.rows.map((r) => r[column]);
        const sorted = [...values].sort(compare);
        assert.deepEqual(values, order === 'ascending' ? sorted : sorted.reverse(),
                         `${name} ${order}`);
      }
      assert.equal(await focused(), name, 'the focus stays on the button it sorted');
    }
  });

  test("the filter shows the players whose nick or clan matches, ignoring case and marks",
       async () => {
    // A part of a nick with a Polish letter, typed in capitals without the marks.
    const nick = [...records.players.keys()].find((n) => /[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]/.test(n));
    assert.ok(nick, 'the run should have a nick with a Polish letter');
    const at = nick.search(/[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]/);
    const part = nick.slice(Math.max(0, at - 1), at + 2);
    const typed = foldedText(part).toUpperCase();
    const expected = [...records.players].filter(([n, p]) =>
        foldedText(n).includes(foldedText(part)) || foldedText(p.clan).includes(foldedText(part)))
        .map(([n]) => n);
    assert.ok(expected.length < records.players.size, 'the filter should leave rows out');

    // Sorted by kills before filtering; clearing the filter shows that order again.
    await playersSortButton('zabici').click();
    const sortedBefore = (await playersView()).rows.map((r) => r[1]);
    const filter = page.getByLabel('Szukaj gracza lub klanu:');
    await filter.fill(typed);
    let view = await playersView();
    const nickColumn = view.names.indexOf('nick');
    assert.deepEqual(view.rows.map((r) => r[nickColumn]).sort(), expected.sort(), typed);
    assert.equal(view.count, `wierszy: ${expected.length} z ${records.players.size}`);
    await page.screenshot({ path: path.join(artifactFolder, 'summary_filtered.png') });

    await filter.fill('');
    view = await playersView();
    assert.deepEqual(view.rows.map((r) => r[nickColumn]), sortedBefore);
    assert.equal(view.count, `wierszy: ${records.players.size} z ${records.players.size}`);

    // Sorted while filtered: the same rows stay shown, in the new order, whole.
    await filter.fill(typed);
    await playersSortButton('nick').click();
    view = await playersView();
    const nicks = view.rows.map((r) => r[nickColumn]);
    assert.deepEqual([...nicks].sort(), expected.sort(), 'rows shown after a sort');
    assert.deepEqual(nicks, [...nicks].sort(new Intl.Collator('pl').compare));
    const clanColumn = view.names.indexOf('klan');
    for (const row of view.rows) {
      assert.equal(row[clanColumn], records.players.get(row[nickColumn]).clan, row[nickColumn]);
    }
    await filter.fill('');
    assert.equal((await playersView()).rows.length, records.players.size);

    // A clan's name in the clans' table, in small letters.
    const clan = [...records.clans.keys()].find((c) => c.length > 3);
    const clans = page.getByLabel('Szukaj klanu:');
    await clans.fill(foldedText(clan.slice(1)));
    const shownClans = await page.evaluate(() => {
      const table = [...document.querySelectorAll('table')].find(
          (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie klanów'));
      return [...table.tBodies[0].rows].filter((r) => r.getClientRects().length > 0)
          .map((r) => r.cells[1].textContent.trim());
    });
    assert.deepEqual(shownClans.sort(), [...records.clans.keys()].filter(
        (c) => foldedText(c).includes(foldedText(clan.slice(1)))).sort());
    await clans.fill('');
  });
});

describe('sub-pages reached from the summary page', () => {
  before(async () => openPage(path.join(reportFolder, `raport_${runName}.html`)));

  test('siege page opens from its entry with its Polish title', async () => {
    const link = page.locator(`a[href^="oblegi_${runName}/"]`).first();
    const clans = await link.innerText();
    await Promise.all([page.waitForNavigation(), link.click()]);
    assert.ok(existingFile(page.url()), `the siege link led to ${page.url()}`);
    const seen = await page.evaluate(() => ({ charset: document.characterSet,
                                              title: document.title,
                                              tables: document.querySelectorAll('table').length }));
    assert.equal(seen.charset, 'ISO-8859-2');
    assert.equal(seen.title, `Analiza oblężenia ${clans}.`);
    assert.ok(seen.tables > 0, 'the siege page shows no table');
    await page.screenshot({ path: path.join(artifactFolder, 'siege.png') });
    await page.goBack();
  });

  test('fighter page of a nick with Polish letters opens from the players\' table', async () => {
    const link = page.locator('a[href^="gracze_"]').filter({ hasText: /[^\x00-\x7f]/ }).first();
    const nick = await link.innerText();
    await Promise.all([page.waitForNavigation(), link.click()]);
    assert.ok(existingFile(page.url()), `the fighter link led to ${page.url()}`);
    const seen = await page.evaluate(() => ({ charset: document.characterSet,
                                              title: document.title,
                                              text: document.body.innerText }));
    assert.equal(seen.charset, 'ISO-8859-2');
    assert.equal(seen.title, `Analiza szczegółowa gracza ${nick}.`);
    assert.ok(seen.text.includes('Oblężenie: '), 'the fighter page shows no siege');
    assert.ok(seen.text.includes(nick), 'the fighter page does not name its fighter');
    await page.screenshot({ path: path.join(artifactFolder, 'fighter.png') });
  });
});

describe('sub-pages on a phone (390 x 844) and on a wide screen (1920 x 1080)', () => {
  let browser;
  before(async () => {
    browser = await chromium.launch({
      executablePath: chromiumPath, headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--host-resolver-rules=MAP * ~NOTFOUND'],
    });
  });
  after(async () => browser?.close());

  const subPages = () => [
    ['siege', `oblegi_${runName}/${fs.readdirSync(path.join(reportFolder, `oblegi_${runName}`))
        .filter((n) => n.endsWith('.html')).sort()[0]}`],
    ['fighter', `gracze_${runName}/${[...records.players.keys()].sort()[0]}.html`],
    ['clan', `inne_${runName}/klany.html`],
  ];

  // What a reader's screen shows of the open page: its width, the smallest text, and each
  // table's box and whether it scrolls sideways.
  const view = (sub) => sub.evaluate(() => {
    let smallest = Infinity;
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      if (walker.currentNode.textContent.trim() === '') continue;
      smallest = Math.min(smallest,
                          parseFloat(getComputedStyle(walker.currentNode.parentElement).fontSize));
    }
    return {
      innerWidth: window.innerWidth, scrollWidth: document.documentElement.scrollWidth, smallest,
      tables: [...document.querySelectorAll('table')].map((t) => ({
        right: t.getBoundingClientRect().right, display: getComputedStyle(t).display,
        scrolls: t.scrollWidth > t.clientWidth,
      })),
    };
  });

  test('on a phone each sub-page keeps to the screen; wide tables scroll in their box',
       async () => {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
    });
    const sub = await context.newPage();
    let scrolling = 0;
    for (const [kind, file] of subPages()) {
      await sub.goto(pathToFileURL(path.join(reportFolder, file)).href);
      const seen = await view(sub);
      // Without the viewport line a phone lays the page out 980 pixels wide and shrinks it.
      assert.equal(seen.innerWidth, 390, kind);
      assert.ok(seen.scrollWidth <= 390, `${kind}: the page is ${seen.scrollWidth}px wide`);
      assert.ok(seen.smallest >= 14, `${kind}: text of ${seen.smallest}px`);
      for (const table of seen.tables) {
        assert.ok(table.right <= 390, `${kind}: a table ends at ${table.right}px`);
      }
      scrolling += seen.tables.filter((t) => t.scrolls).length;
      await sub.screenshot({ path: path.join(artifactFolder, `phone_${kind}.png`) });
    }
    assert.ok(scrolling > 0, 'no sub-page has a table wider than the phone: nothing was tried');
    await context.close();
  });

  test('on a wide screen the tables are laid out as tables, none scrolling', async () => {
    const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
    const sub = await context.newPage();
    for (const [kind, file] of subPages()) {
      await sub.goto(pathToFileURL(path.join(reportFolder, file)).href);
      const seen = await view(sub);
      assert.ok(seen.scrollWidth <= 1920, `${kind}: the page is ${seen.scrollWidth}px wide`);
      for (const table of seen.tables) {
        assert.equal(table.display, 'table', kind);
        assert.equal(table.scrolls, false, kind);
      }
      await sub.screenshot({ path: path.join(artifactFolder, `wide_${kind}.png`) });
    }
    await context.close();
  });
});

// --- Accessibility ---------------------------------------------------------------------------

// Runs axe-core on the open page; the violations rated serious or critical, by rule, with
// the elements they were found on.
async function seriousViolations() {
  await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => ({
      id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')),
    }));
  });
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
}

describe('accessibility of every page kind (axe-core)', () => {
  // Every serious finding is ours (the page frame, the style sheet, the script's buttons,
  // filters and lists) and fails, on the sub-pages as on the summary.
  const pageKinds = [
    ['summary page', () => `raport_${runName}.html`],
    ['siege page', () => `oblegi_${runName}/${firstHtml(`oblegi_${runName}`)}`],
    ['fighter page', () => `gracze_${runName}/${[...records.players.keys()].sort()[0]}.html`],
    ['clan page', () => `inne_${runName}/klany.html`],
    ['replay page', () => `graficzne_${runName}/${firstHtml(`graficzne_${runName}`)}`],
  ];
  function firstHtml(folder) {
    return fs.readdirSync(path.join(reportFolder, folder)).filter((n) => n.endsWith('.html'))
        .sort()[0];
  }
  for (const [kind, file] of pageKinds) {
    test(`${kind}: no serious or critical violation`, async () => {
      await openPage(path.join(reportFolder, file()));
      const found = await seriousViolations();
      assert.deepEqual(found, [], `${kind}: ${JSON.stringify(found, null, 1)}`);
    });
  }

  test('summary page with its filter used and a column sorted', async () => {
    await openPage(path.join(reportFolder, `raport_${runName}.html`));
    await page.getByLabel('Szukaj gracza lub klanu:').fill('a');
    await playersSortButton('klan').click();
    assert.deepEqual(await seriousViolations(), []);
  });
});
