// The interactive site in headless Chromium, offline: the summary page's tables sorted by
// clicks (checked against the run's CSV table), its "odtwórz" links, and a siege replay page
// played, paused and sought with the keyboard and the mouse, its damage chart, and its frames
// against the desktop player's snapshots when `oblegplay` is given.
//
// Usage: node replay_site_test.mjs OBLEGSTAT SOURCE_FOLDER ARTIFACT_FOLDER [OBLEGPLAY]
// Screenshots land in ARTIFACT_FOLDER. The browser is Debian's chromium (scripts/setup).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { addPngReader, chromiumPath, loadChromium } from './playwright_chromium.mjs';

const args = process.argv.slice(2);
if (args.length !== 3 && args.length !== 4) {
  console.error('usage: node replay_site_test.mjs OBLEGSTAT SOURCE_FOLDER ARTIFACT_FOLDER ' +
                '[OBLEGPLAY]');
  process.exit(2);
}
const [oblegstat, sourceFolder, artifactFolder, oblegplay] = args.map((a) => path.resolve(a));
const chromium = await loadChromium();

const runName = 'raporty';
let scratch;
let reportFolder;
let context;
let page;
const blockedRequests = [];
const pageErrors = [];

// --- The run's own records ------------------------------------------------------------------

// Per player (rows without a race are mobs): damage summed over the CSV rows, which are
// Windows-1250.
function playersFromCsv(file) {
  const lines = new TextDecoder('windows-1250').decode(fs.readFileSync(file)).split('\r\n');
  const header = lines[1].split(';');
  const [nick, dmg, race] = ['gracz', 'dmg', 'rasa'].map((name) => header.indexOf(name));
  const players = new Map();
  for (const line of lines.slice(2).filter((l) => l !== '')) {
    const f = line.split(';');
    if (f[race] === '') continue;
    players.set(f[nick], (players.get(f[nick]) ?? 0) + Number(f[dmg]));
  }
  return players;
}

// Fighters, events (heals among them) and the rounds of a replay file.
function readReplayFile(file) {
  const lines = fs.readFileSync(file, 'latin1').split('\r\n').map((l) => l.split(';'));
  const events = lines.filter((f) => f[0] === '2' || f[0] === '4');
  const rounds = events.map((f) => Number(f[1]));
  return {
    fighters: lines.filter((f) => f[0] === '1').length, events: events.length, rounds,
    firstRound: Math.min(...rounds), lastRound: Math.max(...rounds),
  };
}

// --- Browser helpers ------------------------------------------------------------------------

async function openPage(file) {
  const response = await page.goto(pathToFileURL(file).href);
  assert.ok(response === null || response.ok(), `cannot open ${file}`);
}

function existingFile(href) {
  const url = new URL(href);
  return url.protocol === 'file:' && fs.existsSync(fileURLToPath(url));
}

// The page point of scene pixel (x, y), in its middle: the page scales the scene to the window.
async function scenePoint(x, y) {
  const box = await page.locator('#scene').boundingBox();
  return [box.x + (x + 0.5) * box.width / 800, box.y + (y + 0.5) * box.height / 600];
}

async function settle() {
  await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The players' table: its column names and the texts of its data rows, in page order.
async function playersTable() {
  return page.evaluate(() => {
    const table = [...document.querySelectorAll('table')].find(
        (t) => t.rows[0].cells[0].textContent.startsWith('Podsumowanie graczy'));
    const header = table.querySelector('tr.tableFloatingHeaderOriginal');
    const names = [...header.cells].map((c) => c.firstChild.textContent.trim());
    const rows = [...table.tBodies[0].rows].filter((r) => r.cells.length === names.length);
    return {
      names,
      rows: rows.map((r) => [...r.cells].map((c) => c.textContent.trim())),
      marks: [...table.querySelectorAll('tr')].map(
          (r) => [...r.querySelectorAll('span.sortMark')].map((s) => s.textContent.trim())),
      sortedBy: table.getAttribute('data-sort-column'),
      order: table.getAttribute('data-sort-order'),
    };
  });
}

// Clicks the header cell `name` of the players' table in its original header row, or in its
// floating copy where it shows now (the mouse goes there without scrolling the page).
async function clickHeader(name, rowClass) {
  const table = page.locator('table',
                             { has: page.locator('th', { hasText: 'Podsumowanie graczy' }) });
  const cell = table.locator(`tr.${rowClass} th`)
      .filter({ hasText: new RegExp(`^${name}( |$)`) }).first();
  if (rowClass === 'tableFloatingHeader') {
    const box = await cell.boundingBox();
    assert.ok(box, 'the floating header cell has no box');
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  } else {
    await cell.click();
  }
  await settle();
}

// Canvas pixels as 0xRRGGBB numbers.
async function canvasPixels() {
  return page.evaluate(() => {
    const canvas = document.getElementById('scene');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = new Array(data.length / 4);
    for (let i = 0; i < pixels.length; i++) {
      pixels[i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
    }
    return pixels;
  });
}

const at = (pixels, x, y) => pixels[y * 800 + x];
const count = (pixels, colour) => pixels.filter((p) => p === colour).length;

// --- Set-up ---------------------------------------------------------------------------------

before(async () => {
  assert.ok(fs.existsSync(chromiumPath), `no browser at ${chromiumPath}`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-replay-'));
  reportFolder = path.join(scratch, runName);
  fs.cpSync(path.join(sourceFolder, 'examples', 'reports'), reportFolder, { recursive: true });
  execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reportFolder],
               { cwd: path.dirname(oblegstat), stdio: ['ignore', 'pipe', 'pipe'] });
  fs.mkdirSync(artifactFolder, { recursive: true });
  context = await chromium.launchPersistentContext(path.join(scratch, 'profile'), {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1280, height: 900 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--host-resolver-rules=MAP * ~NOTFOUND'],
  });
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('file:') || url.startsWith('data:')) return route.continue();
    blockedRequests.push(url);
    return route.abort('internetdisconnected');
  });
  // The desktop player's pictures are set beside the page's frames.
  await addPngReader(context);
  page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
});

after(async () => {
  await context?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// --- Summary page ---------------------------------------------------------------------------

describe('summary page tables', () => {
  let players;
  before(async () => {
    players = playersFromCsv(path.join(reportFolder, `tabela_${runName}.csv`));
    await openPage(path.join(reportFolder, `raport_${runName}.html`));
  });

  test('a numeric column sorts as numbers, both ways, as the CSV sums say', async () => {
    const byDamage = [...players.values()].sort((a, b) => a - b).map(String);
    // The table starts ordered by damage, highest first: the first click turns it over.
    await clickHeader('dmg', 'tableFloatingHeaderOriginal');
    let table = await playersTable();
    const dmg = table.names.indexOf('dmg');
    assert.deepEqual(table.rows.map((r) => r[dmg]), byDamage);
    assert.deepEqual([table.sortedBy, table.order], [String(dmg), 'asc']);
    await clickHeader('dmg', 'tableFloatingHeaderOriginal');
    table = await playersTable();
    assert.deepEqual(table.rows.map((r) => r[dmg]), [...byDamage].reverse());
    assert.equal(table.order, 'desc');
  });

  test('a text column sorts by Polish collation, both ways', async () => {
    const byNick = [...players.keys()].sort((a, b) => a.localeCompare(b, 'pl'));
    assert.ok(byNick.some((n) => /^[ŁŚŻŹĆ]/.test(n)),
              'the run should have nicks with Polish capitals');
    await clickHeader('nick', 'tableFloatingHeaderOriginal');
    let table = await playersTable();
    const nick = table.names.indexOf('nick');
    assert.deepEqual(table.rows.map((r) => r[nick]), byNick);
    await clickHeader('nick', 'tableFloatingHeaderOriginal');
    table = await playersTable();
    assert.deepEqual(table.rows.map((r) => r[nick]), [...byNick].reverse());
  });

  test('a percentage column sorts by its numbers, first from the highest', async () => {
    await clickHeader('celność', 'tableFloatingHeaderOriginal');
    const table = await playersTable();
    const column = table.names.indexOf('celność');
    const values = table.rows.map((r) => r[column]);
    assert.ok(values.every((v) => /^\d+%$/.test(v)), `not percentages: ${values}`);
    const numbers = values.map((v) => parseInt(v, 10));
    assert.deepEqual(numbers, [...numbers].sort((a, b) => b - a));
    assert.ok(new Set(numbers).size > 2 && numbers.some((n) => n >= 10),
              'the column should mix one- and two-digit values to tell numbers from text');
  });

  test('the floating header row sorts the same table and shows the same mark', async () => {
    await page.evaluate(() => {
      const wrapper = document.querySelector('tr.tableFloatingHeader').closest('div');
      window.scrollTo(0, wrapper.getBoundingClientRect().top + window.scrollY + 300);
    });
    await settle();
    const visible = await page.evaluate(() => getComputedStyle(
        document.querySelector('tr.tableFloatingHeader')).visibility);
    assert.equal(visible, 'visible', 'the floating row is not showing');
    await clickHeader('rep', 'tableFloatingHeader');
    const table = await playersTable();
    const column = table.names.indexOf('rep');
    assert.deepEqual([table.sortedBy, table.order], [String(column), 'desc']);
    const values = table.rows.map((r) => Number(r[column]));
    assert.deepEqual(values, [...values].sort((a, b) => b - a));
    assert.ok(values.at(-1) < 0 && values[0] > 9, 'reputation should run from 10+ to below 0');
    const marked = table.marks.filter((m) => m.length > 0);
    assert.deepEqual(marked, [['\u25bc'], ['\u25bc']], 'one mark in each header row');
    await page.screenshot({ path: path.join(artifactFolder, 'summary_sorted.png') });
  });

  test('each siege entry has an "odtwórz" link to its existing replay page', async () => {
    const entries = await page.evaluate(() => [...document.querySelectorAll('a.replayLink')].map(
        (a) => ({ text: a.textContent, href: a.href,
                  siege: a.previousSibling.previousSibling.getAttribute('href') })));
    const siegeLinks = await page.evaluate(
        () => document.querySelectorAll('div.moj_nor a[href^="oblegi_"]').length);
    assert.ok(entries.length > 0 && entries.length === siegeLinks);
    for (const entry of entries) {
      assert.equal(entry.text, 'odtwórz');
      assert.ok(existingFile(entry.href), `no replay page at ${entry.href}`);
      assert.equal(entry.siege.replace(/^oblegi_/, 'graficzne_'),
                   new URL(entry.href).pathname.split('/').slice(-2).join('/'));
    }
  });
});

// --- Replay page ----------------------------------------------------------------------------

describe('replay page', () => {
  let replay;  // what the replay file holds
  let siegePage;  // the siege's own page (ISO-8859-2 bytes as text)
  before(async () => {
    await openPage(path.join(reportFolder, `raport_${runName}.html`));
    const link = page.locator('a.replayLink').first();
    await Promise.all([page.waitForNavigation(), link.click()]);
    const file = fileURLToPath(page.url());
    replay = readReplayFile(file.replace(/\.html$/, '.zrd'));
    siegePage = fs.readFileSync(path.join(reportFolder, `oblegi_${runName}`, path.basename(file)),
                                'latin1');
    await page.waitForFunction(() => window.oblegReplay !== undefined);
  });

  test('opens from its link as UTF-8 and shows the scene at rest', async () => {
    const seen = await page.evaluate(() => ({
      charset: document.characterSet, title: document.title,
      event: window.oblegReplay.playback.current, paused: window.oblegReplay.playback.paused,
    }));
    assert.equal(seen.charset, 'UTF-8');
    assert.match(seen.title, /^Odtwarzanie oblężenia '.+' vs '.+'$/);
    assert.deepEqual([seen.event, seen.paused], [0, true]);
    const pixels = await canvasPixels();
    assert.equal(at(pixels, 400, 300), 0x00192D, 'background');
    assert.ok(count(pixels, 0xFF3300) > 400, 'side 0 colour');
    assert.ok(count(pixels, 0x66CCFF) > 400, 'side 1 colour');
    for (let x = 6; x <= 794; x++) {
      assert.equal(at(pixels, x, 580), 0x000000, `the progress bar is not empty at x ${x}`);
    }
    // A 3-pixel grey mark at the top of the bar where each round after the first begins.
    const starts = replay.rounds.map((r, i) => i).filter((i) => i > 0 &&
                                                         replay.rounds[i] !== replay.rounds[i - 1]);
    const marks = starts.map((e) => 6 + Math.floor(790 / replay.events * e));
    for (let x = 6; x <= 794; x++) {
      const wanted = marks.includes(x) ? 0x888888 : 0x000000;
      assert.deepEqual([576, 577, 578, 579].map((y) => at(pixels, x, y)),
                       [wanted, wanted, wanted, 0x000000], `round mark at x ${x}`);
    }
    // Paused at the start: "PAUZA x1" on the left of the status line, the key hint on the
    // right, no frame counters at the top left.
    const white = (x0, x1) => {
      let n = 0;
      for (let x = x0; x < x1; x++) for (let y = 564; y < 572; y++) n += at(pixels, x, y) === 0xFFFFFF;
      return n;
    };
    assert.ok(white(10, 50) > 20 && white(58, 74) > 5, 'no "PAUZA x1"');
    assert.ok(white(694, 790) > 30, 'no key hint');
    for (let x = 0; x < 60; x++) assert.equal(at(pixels, x, 3), 0x00192D, 'frame counters shown');
    await page.screenshot({ path: path.join(artifactFolder, 'replay_start.png') });
  });

  test('Space plays and the frame changes; Escape pauses', async () => {
    const before = await canvasPixels();
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.oblegReplay.playback.phase >= 2 ||
                                     window.oblegReplay.playback.current > 0);
    await page.waitForTimeout(200);
    const playing = await canvasPixels();
    const changed = before.filter((p, i) => p !== playing[i]).length;
    assert.ok(changed > 100, `only ${changed} pixels changed while playing`);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_playing.png') });
    await page.keyboard.press('Escape');
    const paused = await page.evaluate(() => window.oblegReplay.playback.paused);
    assert.equal(paused, true);
  });

  test('a click at the middle of the bar seeks there and the fill follows', async () => {
    await page.mouse.click(...await scenePoint(400, 585));
    await page.mouse.move(...await scenePoint(400, 300));  // off the bar: no tooltip over it
    await page.waitForTimeout(120);
    const t = Math.floor(replay.events / 790 * 395 + 0.5);
    const state = await page.evaluate(() => window.oblegReplay.playback.current);
    assert.equal(state, t);
    const fill = Math.floor(790 / replay.events * t);
    const pixels = await canvasPixels();
    const green = [];
    for (let x = 6; x <= 794; x++) if (at(pixels, x, 580) === 0x00BB00) green.push(x);
    assert.deepEqual([green[0], green.at(-1), green.length], [6, 6 + fill, fill + 1]);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_sought.png') });
  });

  test('tooltips: the round under the bar, the fighter under the mouse', async () => {
    await page.mouse.move(...await scenePoint(400, 585));
    await page.waitForTimeout(120);
    let pixels = await canvasPixels();
    // Outline (cx - 100, H - 55)-(cx + 100, H - 27) in DDDDDD on a black box.
    assert.deepEqual([at(pixels, 300, 560), at(pixels, 500, 573), at(pixels, 302, 570)],
                     [0xDDDDDD, 0xDDDDDD, 0x000000], 'no round tooltip over the bar');
    // The first fighter of side 0 stands at (60, 20): its card opens right of the cell.
    await page.mouse.move(...await scenePoint(80, 40));
    await page.waitForTimeout(120);
    pixels = await canvasPixels();
    assert.deepEqual([at(pixels, 105, 30), at(pixels, 106, 55), at(pixels, 255, 30)],
                     [0xDDDDDD, 0x000000, 0xDDDDDD], 'no fighter card beside the cell');
    await page.screenshot({ path: path.join(artifactFolder, 'replay_tooltip.png') });
    await page.mouse.move(...await scenePoint(400, 300));
  });

  test('the chart shows the siege page\'s round rows and marks the round', async () => {
    const chart = await page.evaluate(() => ({
      points: [0, 1].map((side) => [...document.querySelectorAll(`#chart g.side${side} circle`)]
                                     .map((c) => c.querySelector('title').textContent)),
      marked: document.querySelector('#chart .current-round').getAttribute('data-round'),
      round: window.oblegReplay.playback.roundAt(window.oblegReplay.playback.current),
    }));
    // Each round row: "Runda N<br>", then per side "... zadał: D obrażeń.<br>" and
    // "zabili K przeciwników<br>".
    const rows = [...siegePage.matchAll(/<tr><td>Runda (\d+)<br>([\s\S]*?)<\/td><\/tr>/g)];
    assert.ok(rows.length >= 3, 'the siege page should have several round rows');
    const wanted = [0, 1].map((side) => rows.map(([, round, body]) => {
      const damage = [...body.matchAll(/ zada\xb3: (\d+) /g)][side][1];
      const kills = [...body.matchAll(/zabili (\d+) /g)][side][1];
      return `runda ${round}: ${damage} dmg, zabici: ${kills}`;
    }));
    assert.deepEqual(chart.points.map((side) => side.map((t) => t.replace(/^.*, (runda)/, '$1'))),
                     wanted);
    assert.equal(chart.marked, String(chart.round));
  });

  test('the keys jump like the desktop player\'s, and H lists them', async () => {
    const current = () => page.evaluate(() => window.oblegReplay.playback.current);
    const press = async (key) => {
      await page.keyboard.press(key);
      return current();
    };
    const secondRound = replay.rounds.findIndex((r) => r !== replay.rounds[0]);
    assert.ok(secondRound > 0, 'the siege should have more than one round');
    assert.equal(await press('Home'), 0);
    assert.equal(await press('End'), replay.events - 1);
    assert.equal(await press('Home'), 0);
    assert.equal(await press('PageDown'), secondRound);
    assert.equal(await press('ArrowRight'), secondRound + 1);
    assert.equal(await press('ArrowLeft'), secondRound);
    assert.equal(await press('PageUp'), 0);
    // PgUp goes to the current round's start first, and from there to the round before.
    assert.equal(await press('PageDown'), secondRound);
    assert.equal(await press('ArrowRight'), secondRound + 1);
    assert.equal(await press('PageUp'), secondRound);
    assert.equal(await press('PageUp'), 0);
    // After the end the arrows still step, and stepping pauses.
    await page.keyboard.press('Space');
    assert.equal(await press('End'), replay.events - 1);
    assert.equal(await press('ArrowRight'), replay.events);
    assert.equal(await press('ArrowRight'), replay.events);
    assert.equal(await press('ArrowLeft'), replay.events - 1);
    assert.equal(await page.evaluate(() => window.oblegReplay.playback.paused), true);
    // A held arrow repeats (each further keydown comes as a repeat); a held Space does not.
    for (let i = 0; i < 5; i++) await page.keyboard.down('ArrowLeft');
    await page.keyboard.up('ArrowLeft');
    assert.equal(await current(), replay.events - 6);
    for (let i = 0; i < 2; i++) await page.keyboard.down(' ');  // a press and a repeat
    await page.keyboard.up(' ');
    assert.equal(await page.evaluate(() => window.oblegReplay.playback.paused), false);
    await page.keyboard.press('Space');
    // Keys 6 and 7 are x16 and x32.
    await page.keyboard.press('7');
    await page.waitForFunction(() => window.oblegReplay.view.speed === 6);
    await page.keyboard.press('2');
    assert.equal(await press('Home'), 0);
    await page.keyboard.press('h');
    await page.waitForTimeout(120);
    let pixels = await canvasPixels();
    assert.deepEqual([at(pixels, 270, 120), at(pixels, 530, 210), at(pixels, 520, 150)],
                     [0xDDDDDD, 0xDDDDDD, 0x000000], 'the list of keys does not show');
    await page.screenshot({ path: path.join(artifactFolder, 'replay_keys.png') });
    await page.keyboard.press('h');
    await page.waitForTimeout(120);
    pixels = await canvasPixels();
    assert.equal(at(pixels, 270, 120), 0x00192D, 'the list of keys stays');
  });

  test('the switch to style 3 brings both fighters of an event to the middle', async () => {
    await page.locator('#style').selectOption('3');
    await page.evaluate(() => {
      const { playback } = window.oblegReplay;
      playback.seek(playback.replay.events.findIndex((e) => e.type < 4));
    });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.oblegReplay.playback.phase >= 2);
    await page.keyboard.press('Escape');
    const seen = await page.evaluate(() => {
      const { playback } = window.oblegReplay;
      const e = playback.event(playback.current);
      const place = (n) => [playback.fighter(n).x, playback.fighter(n).y];
      return { side: e.side, actor: place(e.actor), target: place(e.target) };
    });
    const [left, right] = [[320, 300], [440, 300]];
    assert.deepEqual([seen.actor, seen.target], seen.side === 0 ? [left, right] : [right, left]);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_style3.png') });
  });

  test('no script error and nothing asked of the network', () => {
    assert.deepEqual(pageErrors, []);
    assert.deepEqual(blockedRequests.filter((url) => !url.includes('jquery')), []);
  });
});

// --- Against the desktop player -------------------------------------------------------------

describe('frames against the desktop player', { skip: !oblegplay && 'no oblegplay given' }, () => {
  test('every compared frame agrees on at least 99.5% of its pixels', async () => {
    // Three example sieges and a large one of our generator (several columns a side).
    const replays = ['1', '5', '10'].map(
        (base) => path.join(reportFolder, `graficzne_${runName}`, `${base}.zrd`));
    const largeFolder = path.join(scratch, 'duze');
    execFileSync(path.join(path.dirname(oblegstat), 'generate_reports'),
                 [largeFolder, '1', '--large', '--seed', '11'], { stdio: 'pipe' });
    execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', largeFolder],
                 { cwd: path.dirname(oblegstat), stdio: ['ignore', 'pipe', 'pipe'] });
    replays.push(path.join(largeFolder, 'graficzne_duze', '1.zrd'));
    const results = [];
    for (const file of replays) {
      const base = path.relative(scratch, file);
      const events = readReplayFile(file).events;
      await openPage(file.replace(/\.zrd$/, '.html'));
      await page.waitForFunction(() => window.oblegReplay !== undefined);
      const large = file === replays.at(-1);
      if (large) assert.ok(events > 2001, `the large siege has only ${events} events`);
      // The start, the middle, the end with its closing line, a death (its box and
      // sentence) and, for the large siege, events past the 2,001st.
      const [death, heal] = await page.evaluate(() => [4, 5].map(
          (type) => window.oblegReplay.replay.events.findIndex((e) => e.type === type)));
      const points = [0, Math.floor(events / 2), events];
      if (death >= 0) points.push(death);
      if (heal >= 0) points.push(heal);
      if (large) points.push(2001, 2002, events - 1);
      for (const t of points) {
        const png = path.join(scratch, `snapshot_${results.length}.png`);
        execFileSync(oblegplay, ['--snapshot', String(t), png, file], { stdio: 'pipe' });
        const dataUrl = `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`;
        const [same, ...differing] = await page.evaluate(async ([event, url]) => {
          window.oblegReplay.snapshot(event);
          const ours = document.getElementById('scene').getContext('2d')
              .getImageData(0, 0, 800, 600).data;
          const theirs = (await window.pngPixels(url)).data;
          let equal = 0;
          let bottomDiffering = 0;
          const where = [];
          for (let i = 0; i < ours.length; i += 4) {
            if (ours[i] === theirs[i] && ours[i + 1] === theirs[i + 1] &&
                ours[i + 2] === theirs[i + 2]) {
              equal++;
            } else {
              if (i / 4 >= 540 * 800) bottomDiffering++;
              if (where.length < 5) where.push([(i / 4) % 800, Math.floor(i / 4 / 800)]);
            }
          }
          return [equal / (ours.length / 4), where, bottomDiffering];
        }, [t, dataUrl]);
        results.push({ base, t, same, differing: differing[0], bottom: differing[1] });
        if (t === Math.floor(events / 2) && file === replays.at(-1)) {
          await page.screenshot({ path: path.join(artifactFolder, 'replay_vs_player.png') });
          fs.copyFileSync(png, path.join(artifactFolder, 'player_snapshot.png'));
        }
        // The large siege's end (every fighter in view, who fell) and a heal, as both show them.
        const shown = large && t === events ? 'large_end' :
            file === replays[0] && t === heal ? 'heal' : null;
        if (shown) {
          await page.screenshot({ path: path.join(artifactFolder, `replay_${shown}.png`) });
          fs.copyFileSync(png, path.join(artifactFolder, `player_${shown}.png`));
        }
      }
    }
    console.log(results.map((r) => `${r.base} event ${r.t}: ` +
                                   `${(100 * r.same).toFixed(3)}% same`).join('\n'));
    for (const r of results) {
      assert.ok(r.same >= 0.995,
                `${r.base} event ${r.t}: ${(100 * r.same).toFixed(3)}% of pixels agree; ` +
                `first differing: ${JSON.stringify(r.differing)}`);
      // The sentence, the closing line, the status line and the bar with its round marks
      // are drawn from the same texts and numbers: there every pixel agrees.
      assert.equal(r.bottom, 0, `${r.base} event ${r.t}: ${r.bottom} pixels differ below y 540`);
    }
  });

  // A side of 100 (more than the generator fields) stands close: a replay written here, drawn by
  // the page's model and by the desktop player at the start, on a blow, a heal and at the end.
  test('a siege of 100 a side shows every fighter, as the desktop player does', async () => {
    const lines = [];
    for (let i = 0; i < 200; i++) {
      const side = i < 100 ? 0 : 1;
      lines.push(`1;${side};${i % 100};Woj${i};${side ? 'Prawi' : 'Lewi'};${i % 5};50;M;` +
                 `${1000 + i};40;50;`);
    }
    for (let e = 0; e < 60; e++) {
      const side = e % 2;
      const actor = side * 100 + (e * 7) % 100;
      const target = (1 - side) * 100 + (e * 13) % 100;
      lines.push(`2;${1 + Math.floor(e / 20)};${side};${e % 4};${actor};${target};Miecz;300;`);
      if (e % 10 === 9) lines.push(`2;${1 + Math.floor(e / 20)};${1 - side};4;${target};-1;ko;0;`);
      if (e % 15 === 7) lines.push(`4;${1 + Math.floor(e / 20)};${side};5;${actor};0;Eliksir;80;`);
    }
    const text = lines.join('\r\n') + '\r\n';
    const file = path.join(scratch, 'setka.zrd');
    fs.writeFileSync(file, text, 'latin1');
    await openPage(path.join(reportFolder, `graficzne_${runName}`, '1.html'));
    await page.waitForFunction(() => window.oblegReplay !== undefined);
    const events = lines.filter((l) => l[0] !== '1').length;
    const heal = lines.filter((l) => l[0] !== '1').findIndex((l) => l[0] === '4');
    for (const t of [0, 2, heal, events]) {
      const png = path.join(scratch, `setka_${t}.png`);
      execFileSync(oblegplay, ['--snapshot', String(t), png, file], { stdio: 'pipe' });
      const url = `data:image/png;base64,${fs.readFileSync(png).toString('base64')}`;
      const seen = await page.evaluate(async ([replayText, event, wanted]) => {
        const { obleg } = window;
        const replay = obleg.loadReplay(replayText);
        const playback = new obleg.Playback(replay, 2);
        playback.seek(event);
        const view = obleg.makeView();
        view.paused = true;
        const raster = new obleg.Raster(800, 600);
        raster.font = obleg.fontFromHex(window.OBLEG_GLYPHS);
        obleg.drawFrame(raster, playback, view);
        const theirs = (await window.pngPixels(wanted)).data;
        let same = 0;
        let bottom = 0;
        raster.pixels.forEach((p, i) => {
          if (theirs[4 * i] === p >>> 16 && theirs[4 * i + 1] === ((p >>> 8) & 0xff) &&
              theirs[4 * i + 2] === (p & 0xff)) {
            same++;
          } else if (i >= 540 * 800) {
            bottom++;
          }
        });
        return { fighters: replay.fighters.length, skipped: replay.skipped.total,
                 same: same / raster.pixels.length, bottom };
      }, [text, t, url]);
      assert.deepEqual([seen.fighters, seen.skipped], [200, 0]);
      assert.ok(seen.same >= 0.995, `event ${t}: ${(100 * seen.same).toFixed(3)}% same`);
      assert.equal(seen.bottom, 0, `event ${t}: ${seen.bottom} pixels differ below y 540`);
      if (t === 2) fs.copyFileSync(png, path.join(artifactFolder, 'player_hundred_a_side.png'));
    }
  });

  // The desktop player's --frames plays the siege in simulated time, 1 ms a pass, and writes
  // every frame; the page's model and drawing run through the same clocks here, so every
  // frame of the animation (walks, the event box, deaths) can be set side by side.
  test('animation frames of both styles agree with the desktop player\'s', async () => {
    const source = fs.readFileSync(
        path.join(reportFolder, `graficzne_${runName}`, '1.zrd'), 'latin1').split('\r\n');
    let events = 0;
    const cut = source.filter((line) => !line.startsWith('2;') || ++events <= 12).join('\r\n');
    const file = path.join(scratch, 'krotki.zrd');
    fs.writeFileSync(file, cut, 'latin1');
    await openPage(path.join(reportFolder, `graficzne_${runName}`, '1.html'));
    await page.waitForFunction(() => window.oblegReplay !== undefined);
    for (const style of [2, 3]) {
      const folder = path.join(scratch, `klatki_${style}`);
      execFileSync(oblegplay, ['--frames', folder, '--style', String(style), file],
                   { stdio: 'pipe' });
      const names = fs.readdirSync(folder).filter((n) => n.endsWith('.png')).sort();
      const picked = names.map((n, i) => i).filter((i) => i % 9 === 4 || i === names.length - 1);
      const pictures = picked.map((i) => [i, 'data:image/png;base64,' +
          fs.readFileSync(path.join(folder, names[i])).toString('base64')]);
      const seen = await page.evaluate(async ([text, wantedStyle, wanted]) => {
        const theirs = new Map();
        for (const [index, url] of wanted) theirs.set(index, (await window.pngPixels(url)).data);
        // From here on nothing awaits: the page's own loop cannot run in between.
        const { obleg } = window;
        const playback = new obleg.Playback(obleg.loadReplay(text), wantedStyle);
        playback.paused = false;
        const raster = new obleg.Raster(800, 600);
        raster.font = obleg.fontFromHex(window.OBLEG_GLYPHS);
        let lastFrame = null;
        let lastLogic = null;
        let lastSecond = 0;
        let frames = 0;
        let ticks = 0;
        const view = obleg.makeView();
        let written = 0;
        const worst = { same: Infinity, frame: -1 };
        for (let now = 0; ; now += 1000) {
          if (lastFrame === null || now - lastFrame >= 50000) {
            lastFrame = now;
            frames++;
            obleg.drawFrame(raster, playback, view);
            const data = theirs.get(written);
            if (data) {
              let same = 0;
              for (let i = 0; i < raster.pixels.length; i++) {
                const p = raster.pixels[i];
                if (data[4 * i] === p >>> 16 && data[4 * i + 1] === ((p >>> 8) & 0xff) &&
                    data[4 * i + 2] === (p & 0xff)) {
                  same++;
                }
              }
              if (same / raster.pixels.length < worst.same) {
                worst.same = same / raster.pixels.length;
                worst.frame = written;
              }
            }
            written++;
            if (playback.atEnd()) break;
          }
          if (lastLogic === null || now - lastLogic >= 14000) {
            lastLogic = now;
            ticks++;
            playback.tick();
          }
          if (now - lastSecond >= 1000000) {
            lastSecond = now;
            view.framesPerSecond = frames;
            view.ticksPerSecond = ticks;
            frames = 0;
            ticks = 0;
          }
        }
        return { written, worst };
      }, [fs.readFileSync(file, 'latin1'), style, pictures]);
      console.log(`style ${style}: ${seen.written} frames, ${picked.length} compared, ` +
                  `worst ${(100 * seen.worst.same).toFixed(3)}% same (frame ${seen.worst.frame})`);
      assert.equal(seen.written, names.length, `style ${style}: another number of frames`);
      assert.ok(seen.worst.same >= 0.995,
                `style ${style}: frame ${seen.worst.frame} agrees on ` +
                `${(100 * seen.worst.same).toFixed(3)}% of its pixels`);
    }
  });
});
