// The replay page's own controls in headless Chromium, offline, on a phone (390 x 844, touch,
// 3 device pixels per CSS pixel) and on a full-HD screen: the page fits the phone without
// sideways scrolling, the scene scales with crisp pixels, the strip under the phone's zoomed
// view shows the scene's event box, sentence, status line, round and bar, the on-screen
// buttons run the commands of the keys, a tap on the field plays and pauses, a swipe or drag
// along the progress bar seeks, the chart names the clans and seeks to a round's start when
// clicked, the links lead back to the summary and siege pages, and the keys leave the style
// list alone.
//
// Usage: node replay_page_ui_test.mjs OBLEGSTAT SOURCE_FOLDER ARTIFACT_FOLDER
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
if (args.length !== 3) {
  console.error('usage: node replay_page_ui_test.mjs OBLEGSTAT SOURCE_FOLDER ARTIFACT_FOLDER');
  process.exit(2);
}
const [oblegstat, sourceFolder, artifactFolder] = args.map((a) => path.resolve(a));
const chromium = await loadChromium();

// A run name with a space: the page's links must still reach their files.
const runName = 'moje raporty';
const report = '5';
let scratch;
let reportFolder;
let replayPage;
let replay;  // what the replay file holds
let browser;
const pageErrors = [];
const blockedRequests = [];

// Fighters' clans and the events' (heals among them) rounds of a replay file, and where each
// round starts.
function readReplayFile(file) {
  const text = new TextDecoder('iso-8859-2').decode(fs.readFileSync(file));
  const lines = text.split('\r\n').map((l) => l.split(';'));
  const clans = ['', ''];
  for (const f of lines.filter((l) => l[0] === '1')) clans[Number(f[1])] = f[4];
  const rounds = lines.filter((f) => f[0] === '2' || f[0] === '4').map((f) => Number(f[1]));
  const starts = new Map();
  rounds.forEach((round, i) => { if (!starts.has(round)) starts.set(round, i); });
  return { clans, rounds, events: rounds.length, starts };
}

async function newPage(options) {
  const context = await browser.newContext(options);
  await addPngReader(context);  // for the screenshots' colours
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith('file:') || url.startsWith('data:')) return route.continue();
    blockedRequests.push(url);
    return route.abort('internetdisconnected');
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(pathToFileURL(replayPage).href);
  await page.waitForFunction(() => window.oblegReplay !== undefined);
  return page;
}

const state = (page) => page.evaluate(() => {
  const { playback, speed } = window.oblegReplay;
  return { event: playback.current, paused: playback.paused, speed, style: playback.style };
});

// Paused at event t, as a known starting point.
const pauseAt = (page, t) => page.evaluate((event) => {
  const { playback, command } = window.oblegReplay;
  command('pause');
  command('seek', event);
  return playback.current;
}, t);

async function settle(page) {
  await page.evaluate(
      () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The CSS point of scene pixel (x, y), in the middle of that pixel; a zoomed view or a page
// that does not show it is first moved to show it, as a reader would.
async function scenePoint(page, x, y) {
  await page.evaluate(([sx, sy]) => {
    const view = document.getElementById('sceneView');
    const box = document.getElementById('scene').getBoundingClientRect();
    const scale = box.width / 800;
    const at = sx * scale - view.scrollLeft;
    if (at < 8 || at > view.clientWidth - 8) view.scrollLeft = sx * scale - view.clientWidth / 2;
    const down = box.top + sy * scale;
    if (down < 8 || down > window.innerHeight - 8) {
      window.scrollBy(0, down - window.innerHeight / 2);
    }
  }, [x, y]);
  const box = await page.locator('#scene').boundingBox();
  return { x: box.x + (x + 0.5) * box.width / 800, y: box.y + (y + 0.5) * box.height / 600 };
}

// The CSS point of scene pixel (x, y) of the bar's band as the strip under a zoomed view
// shows it (the view itself ends above that band), the strip first scrolled into view.
async function stripPoint(page, x, y) {
  return page.evaluate(([sx, sy]) => {
    const strip = document.getElementById('sceneStrip');
    strip.scrollIntoView({ block: 'center' });
    const box = strip.getBoundingClientRect();
    const bar = window.obleg.stripLayout(box.width).parts.at(-1);
    return { x: box.left + (sx + 0.5) * box.width / 800,
             y: box.top + bar.top + (sy - bar.y + 0.5) * bar.cssHeight / bar.height };
  }, [x, y]);
}

// The event the desktop player's bar gives for scene x.
const eventAtBar = (x) => Math.floor(replay.events / 790 * (x - 5) + 0.5);

// Pixels of the page's screenshot of the canvas whose colour the scene does not hold: a
// smoothed (blurred) scaling makes new colours on every edge, a pixelated one none.
async function colourCountsOnScreen(page) {
  const shot = await page.locator('#scene').screenshot();
  return page.evaluate(async (url) => {
    const scene = document.getElementById('scene');
    const own = new Set();
    const data = scene.getContext('2d').getImageData(0, 0, 800, 600).data;
    for (let i = 0; i < data.length; i += 4) {
      own.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    }
    const { width, height, data: seen } = await window.pngPixels(url);
    let foreign = 0;
    // The outermost pixels may carry the outline drawn around the canvas.
    for (let y = 2; y < height - 2; y++) {
      for (let x = 2; x < width - 2; x++) {
        const i = 4 * (y * width + x);
        if (!own.has((seen[i] << 16) | (seen[i + 1] << 8) | seen[i + 2])) foreign++;
      }
    }
    return { foreign, total: (width - 4) * (height - 4), width };
  }, `data:image/png;base64,${shot.toString('base64')}`);
}

before(async () => {
  assert.ok(fs.existsSync(chromiumPath), `no browser at ${chromiumPath}`);
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'obleg-replay-ui-'));
  reportFolder = path.join(scratch, runName);
  fs.cpSync(path.join(sourceFolder, 'examples', 'reports'), reportFolder, { recursive: true });
  execFileSync(oblegstat, ['t1', 'nc', 'o1', 'o2', 'o3', reportFolder],
               { cwd: path.dirname(oblegstat), stdio: ['ignore', 'pipe', 'pipe'] });
  replayPage = path.join(reportFolder, `graficzne_${runName}`, `${report}.html`);
  replay = readReplayFile(replayPage.replace(/\.html$/, '.zrd'));
  assert.ok(replay.starts.size >= 4, 'the siege should last several rounds');
  fs.mkdirSync(artifactFolder, { recursive: true });
  browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--host-resolver-rules=MAP * ~NOTFOUND'],
  });
});

after(async () => {
  await browser?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// --- Phone ------------------------------------------------------------------------------------

describe('on a phone (390 x 844, touch)', () => {
  let page;
  before(async () => {
    page = await newPage({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
      hasTouch: true,
    });
  });
  after(() => page.context().close());

  test('the page is as wide as the phone and the scene readable in a view that fills it',
       async () => {
    const seen = await page.evaluate(() => {
      const box = (e) => e.getBoundingClientRect();
      const buttons = [...document.querySelectorAll('#buttons button:not([hidden])')];
      return {
        innerWidth: window.innerWidth,
        scrollWidth: document.documentElement.scrollWidth,
        view: box(document.getElementById('sceneView')).toJSON(),
        canvas: box(document.getElementById('scene')).toJSON(),
        chart: box(document.querySelector('#chart svg')).toJSON(),
        buttonsRight: Math.max(...buttons.map((b) => box(b).right)),
        buttonHeights: buttons.map((b) => box(b).height),
        rendering: getComputedStyle(document.getElementById('scene')).imageRendering,
      };
    });
    // Without a viewport a phone lays the page out 980 pixels wide and shrinks it.
    assert.equal(seen.innerWidth, 390);
    assert.ok(seen.scrollWidth <= 390, `the page scrolls sideways: ${seen.scrollWidth} wide`);
    assert.ok(seen.view.left >= 0 && seen.view.right <= 390, JSON.stringify(seen.view));
    assert.ok(seen.view.width >= 350, `the view is only ${seen.view.width} wide`);
    // The scene's 8-pixel text at least 7 CSS pixels high, in whole device pixels.
    assert.ok(seen.canvas.width * 8 / 800 >= 7, `the scene is only ${seen.canvas.width} wide`);
    assert.equal(seen.canvas.width * 3 % 800, 0, 'not whole device pixels per scene pixel');
    assert.ok(Math.abs(seen.canvas.width / seen.canvas.height - 4 / 3) < 0.01, 'not 4:3');
    assert.ok(seen.chart.right <= 390 && seen.chart.width >= 300, JSON.stringify(seen.chart));
    assert.ok(seen.buttonsRight <= 390, `a button ends at ${seen.buttonsRight}`);
    assert.ok(seen.buttonHeights.every((h) => h >= 40), `buttons too small: ${seen.buttonHeights}`);
    assert.equal(seen.rendering, 'pixelated');
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_phone.png'), fullPage: true });
  });

  test('turned on its side the scene and its buttons fit the height', async () => {
    await page.setViewportSize({ width: 844, height: 390 });
    await settle(page);
    const seen = await page.evaluate(() => ({
      canvas: document.getElementById('scene').getBoundingClientRect().toJSON(),
      buttons: document.getElementById('buttons').getBoundingClientRect().toJSON(),
      scrollWidth: document.documentElement.scrollWidth,
    }));
    await page.evaluate((top) => window.scrollTo(0, top), seen.canvas.top);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_phone_landscape.png') });
    await page.setViewportSize({ width: 390, height: 844 });
    await page.evaluate(() => window.scrollTo(0, 0));
    await settle(page);
    assert.ok(seen.scrollWidth <= 844, `the page scrolls sideways: ${seen.scrollWidth} wide`);
    assert.ok(seen.buttons.bottom - seen.canvas.top <= 390,
              `scene and buttons need ${seen.buttons.bottom - seen.canvas.top} of 390`);
    assert.ok(seen.canvas.width >= 400, `the scene is only ${seen.canvas.width} wide`);
  });

  test('the buttons step, jump rounds, play and change the speed', async () => {
    const rounds = [...replay.starts.values()];
    const tap = async (command) => {
      await page.locator(`#buttons button[data-command="${command}"]`).tap();
      return state(page);
    };
    await pauseAt(page, 0);
    assert.equal((await tap('nextRound')).event, rounds[1]);
    assert.equal((await tap('nextRound')).event, rounds[2]);
    assert.equal((await tap('stepForward')).event, rounds[2] + 1);
    assert.equal((await tap('stepBack')).event, rounds[2]);
    assert.equal((await tap('previousRound')).event, rounds[1]);
    assert.equal((await tap('last')).event, replay.events - 1);
    assert.equal((await tap('first')).event, 0);
    assert.equal((await tap('faster')).speed, 2);
    assert.equal(await page.locator('#speed').textContent(), '\u00d72');
    assert.equal((await tap('slower')).speed, 1);
    assert.equal(await page.locator('#speed').textContent(), '\u00d71');

    let seen = await tap('playPause');
    assert.equal(seen.paused, false);
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll(
        '#buttons button[data-command^="step"]')].map((b) => b.disabled)), [false, false],
                     'the step buttons work while playing, as the arrows do');
    await page.waitForFunction(() => window.oblegReplay.playback.current > 0);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_phone_playing.png') });
    const playingAt = (await state(page)).event;
    seen = await tap('stepForward');
    assert.equal(seen.paused, true, 'a step while playing pauses');
    assert.ok(seen.event >= playingAt + 1, 'and goes one event on');
    seen = await tap('playPause');
    assert.equal(seen.paused, false);
    seen = await tap('playPause');
    assert.equal(seen.paused, true);
    const stopped = seen.event;
    await page.waitForTimeout(150);
    assert.equal((await state(page)).event, stopped, 'still playing after the pause button');
  });

  test('a tap on the field plays and pauses; a tap on the bar seeks', async () => {
    await pauseAt(page, 0);
    const field = await scenePoint(page, 400, 300);
    await page.touchscreen.tap(field.x, field.y);
    assert.equal((await state(page)).paused, false);
    await page.touchscreen.tap(field.x, field.y);
    const paused = await state(page);
    assert.equal(paused.paused, true);
    // The view ends above the bar: its bar is the strip's. A tap just above the thin bar
    // still counts as on the bar.
    const bar = await stripPoint(page, 600, 572);
    await page.touchscreen.tap(bar.x, bar.y);
    const sought = await state(page);
    assert.equal(sought.paused, true, 'a tap on the bar must not start playback');
    assert.ok(Math.abs(sought.event - eventAtBar(600)) <= 1,
              `${sought.event} for bar x 600 (${eventAtBar(600)})`);
  });

  test('a swipe along the bar seeks as the finger moves', async () => {
    await pauseAt(page, 0);
    const cdp = await page.context().newCDPSession(page);
    const touch = (type, point) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: point ? [{ x: point.x, y: point.y }] : [],
    });
    const track = [];
    const xs = [100, 160, 220, 280, 340];
    for (const x of xs) track.push(await stripPoint(page, x, 587));
    await touch('touchStart', track[0]);
    const along = [];
    try {
      for (const point of track.slice(1)) {
        await touch('touchMove', point);
        await settle(page);  // moves reach the page with the next frame
        along.push((await state(page)).event);
      }
    } finally {
      await touch('touchEnd');
    }
    const seen = await state(page);
    const wanted = xs.slice(1).map(eventAtBar);
    along.forEach((event, i) => assert.ok(Math.abs(event - wanted[i]) <= 1,
                                          `at step ${i}: ${event}, wanted ${wanted[i]}`));
    assert.equal(seen.event, along.at(-1));
    assert.equal(seen.paused, true, 'a swipe on the bar must not toggle playback');
    await cdp.detach();
  });

  test('the view follows the fighter who acts, on either side of the scene', async () => {
    // The first event of each side's fighters.
    const firsts = await page.evaluate(() => {
      const { playback } = window.oblegReplay;
      const found = [];
      for (let t = 0; t < playback.eventCount && found.length < 2; t++) {
        const side = playback.fighter(playback.event(t).actor).side;
        if (found.every((f) => f.side !== side)) found.push({ side, t });
      }
      return found.map((f) => f.t);
    });
    const sides = new Set();
    for (const event of firsts) {
      const seen = await page.evaluate((t) => {
        const { playback, command } = window.oblegReplay;
        command('pause');
        command('seek', t);
        const actor = playback.fighter(playback.event(playback.current).actor);
        const view = document.getElementById('sceneView').getBoundingClientRect();
        const scene = document.getElementById('scene').getBoundingClientRect();
        const x = scene.left + (actor.x + 12) * scene.width / 800;
        return { side: actor.side, x, left: view.left, right: view.right };
      }, event);
      sides.add(seen.side);
      assert.ok(seen.x > seen.left && seen.x < seen.right,
                `event ${event}: the actor at ${seen.x}px, the view ${seen.left}-${seen.right}px`);
    }
    assert.equal(sides.size, 2, 'the siege should have actors on both sides');
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_phone_follow.png') });
  });

  test('under the view a strip shows the event, sentence, status, round and bar readably',
       async () => {
    // Paused on an event of a fighter far on the right: the view shows the right side, the
    // sentence starts at the left edge of the scene.
    const t = await page.evaluate(() => {
      const { playback, command } = window.oblegReplay;
      let best = 0;
      for (let e = 0; e < playback.eventCount; e++) {
        if (playback.fighter(playback.event(e).actor).x >
            playback.fighter(playback.event(best).actor).x) best = e;
      }
      command('pause');
      command('seek', best);
      window.scrollTo(0, 0);
      return best;
    });
    await settle(page);
    const seen = await page.evaluate(() => {
      const box = (e) => e.getBoundingClientRect().toJSON();
      const scene = document.getElementById('scene');
      const strip = document.getElementById('sceneStrip');
      const parts = window.obleg.stripLayout(strip.getBoundingClientRect().width).parts;
      // Each scene pixel of each part against the strip's pixel in the middle of where it
      // is drawn there.
      const sceneData = scene.getContext('2d').getImageData(0, 0, 800, 600).data;
      const stripData = strip.getContext('2d').getImageData(0, 0, strip.width, strip.height).data;
      const ratio = strip.width / strip.getBoundingClientRect().width;
      const differing = [];
      for (const part of parts) {
        let wrong = 0;
        for (let y = 0; y < part.height; y++) {
          for (let x = 0; x < part.width; x++) {
            const sx = Math.floor((x + 0.5) * Math.round(part.cssWidth * ratio) / part.width);
            const top = Math.round(part.top * ratio);
            const height = Math.round(part.cssHeight * ratio);
            const sy = top + Math.floor((y + 0.5) * height / part.height);
            const i = 4 * ((part.y + y) * 800 + part.x + x);
            const j = 4 * (sy * strip.width + sx);
            if (sceneData[i] !== stripData[j] || sceneData[i + 1] !== stripData[j + 1] ||
                sceneData[i + 2] !== stripData[j + 2]) wrong++;
          }
        }
        differing.push(wrong);
      }
      // The sentence's first letters: lit pixels of the scene near its left edge.
      let sentenceLit = 0;
      for (let y = 550; y < 558; y++) {
        for (let x = 10; x < 40; x++) if (sceneData[4 * (y * 800 + x)] > 128) sentenceLit++;
      }
      return { view: box(document.getElementById('sceneView')), strip: box(strip),
               canvas: box(scene), firstLine: parts[1].y,
               scrollLeft: document.getElementById('sceneView').scrollLeft,
               parts: parts.length, differing, sentenceLit, innerHeight: window.innerHeight };
    });
    assert.ok(seen.scrollLeft > 200, `the view shows the left side (${seen.scrollLeft})`);
    assert.ok(seen.sentenceLit > 0, 'no sentence at the scene\'s left edge');
    assert.deepEqual(seen.differing, new Array(seen.parts).fill(0),
                     'strip pixels that are not the scene\'s');
    // Right under the view, as wide, with text at least 7 CSS pixels high, and with the
    // view on the phone's screen at once.
    assert.ok(Math.abs(seen.strip.top - seen.view.bottom) <= 1, JSON.stringify(seen));
    // The view shows the scene down to the strip's first line, the field whole, and none of
    // the band the strip shows.
    const viewBottom = (seen.view.bottom - seen.canvas.top) * 800 / seen.canvas.width;
    assert.ok(Math.abs(viewBottom - seen.firstLine) <= 1,
              `the view ends at scene y ${viewBottom}, the strip's lines at ${seen.firstLine}`);
    assert.ok(seen.strip.left >= seen.view.left && seen.strip.right <= seen.view.right);
    assert.ok(seen.strip.width / 400 * 8 >= 7, `strip text ${seen.strip.width / 50} px high`);
    assert.ok(seen.strip.bottom <= seen.innerHeight, `the strip ends at ${seen.strip.bottom}`);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_phone_strip.png') });

    // A tap on the strip's bar seeks as the scene's bar does, without starting playback.
    const x = 600;
    await page.touchscreen.tap(seen.strip.left + (x + 0.5) * seen.strip.width / 800,
                               seen.strip.bottom - 8);
    const sought = await state(page);
    assert.equal(sought.paused, true);
    assert.ok(Math.abs(sought.event - eventAtBar(x)) <= 1,
              `${sought.event} for bar x ${x} (${eventAtBar(x)}), from ${t}`);
  });

  test('a tap on a round of the chart seeks to its first event', async () => {
    await pauseAt(page, 0);
    const [round, start] = [...replay.starts.entries()][3];
    const point = page.locator(`#chart g.side0 circle[data-round="${round}"]`);
    await point.scrollIntoViewIfNeeded();
    await point.tap();
    assert.equal((await state(page)).event, start);
    const marked = await page.locator('#chart .current-round').getAttribute('data-round');
    assert.equal(marked, String(round));
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_phone_chart.png') });
  });

  test('the chart names both clans and its axes', async () => {
    const seen = await page.evaluate(() => ({
      legend: [0, 1].map((s) => document.querySelector(`#chart .legend-side${s}`).textContent),
      axes: [...document.querySelectorAll('#chart .axis-title')].map((t) => t.textContent),
    }));
    assert.deepEqual(seen.legend, replay.clans);
    assert.deepEqual(seen.axes, ['runda', 'obra\u017cenia']);
  });

  test('the links lead to the summary page and to this siege\'s page', async () => {
    const links = await page.evaluate(() => ['summaryLink', 'siegeLink'].map(
        (id) => document.getElementById(id).href));
    const wanted = [path.join(reportFolder, `raport_${runName}.html`),
                    path.join(reportFolder, `oblegi_${runName}`, `${report}.html`)];
    assert.deepEqual(links.map((href) => fileURLToPath(href)), wanted);
    assert.ok(wanted.every((file) => fs.existsSync(file)));
    await Promise.all([page.waitForNavigation(), page.locator('#siegeLink').tap()]);
    assert.ok((await page.title()).startsWith(
        `Analiza oblężenia '${replay.clans[0]}' vs '${replay.clans[1]}'`));
  });
});

// --- Full-HD screen ---------------------------------------------------------------------------

describe('on a 1920 x 1080 screen', () => {
  let page;
  before(async () => {
    page = await newPage({ viewport: { width: 1920, height: 1080 } });
  });
  after(() => page.context().close());

  test('the scene grows to fit the screen with its buttons, with crisp pixels', async () => {
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('scene').getBoundingClientRect();
      const buttons = document.getElementById('buttons').getBoundingClientRect();
      return { canvas: canvas.toJSON(), buttons: buttons.toJSON(),
               scrollWidth: document.documentElement.scrollWidth };
    });
    assert.ok(seen.canvas.width > 1200, `the scene stays ${seen.canvas.width} wide`);
    assert.ok(seen.buttons.bottom <= 1080 && seen.buttons.top >= seen.canvas.bottom,
              `the buttons lie at ${seen.buttons.top}-${seen.buttons.bottom} of 1080`);
    assert.ok(seen.scrollWidth <= 1920);
    assert.equal(await page.locator('#sceneStrip').isVisible(), false,
                 'the whole scene is in view: no strip under it');
    const colours = await colourCountsOnScreen(page);
    assert.ok(colours.width > 1200);
    assert.equal(colours.foreign, 0,
                 `${colours.foreign} of ${colours.total} shown pixels are blends of the scene's`);
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_fullhd.png') });
  });

  test('paused or at the end it draws nothing; playing, only frames that changed', async () => {
    // Counts the frames put on the canvas and the frames put unchanged.
    await page.evaluate(() => {
      const canvas = document.getElementById('scene');
      const context = canvas.getContext('2d');
      const put = context.putImageData;
      window.drawn = { frames: 0, repeated: 0 };
      let last = null;
      context.putImageData = function (image, ...rest) {
        window.drawn.frames++;
        if (last !== null && last.every((p, i) => p === image.data[i])) window.drawn.repeated++;
        last = image.data.slice();
        return put.call(this, image, ...rest);
      };
    });
    const drawnDuring = async (ms) => {
      await page.evaluate(() => { window.drawn = { frames: 0, repeated: 0 }; });
      await page.waitForTimeout(ms);
      return page.evaluate(() => window.drawn);
    };
    await pauseAt(page, 3);
    assert.deepEqual(await drawnDuring(600), { frames: 0, repeated: 0 }, 'paused');
    await page.evaluate(() => window.oblegReplay.command('playPause'));
    const playing = await drawnDuring(600);
    assert.ok(playing.frames >= 3, `playing drew ${playing.frames} frames in 0.6 s`);
    assert.equal(playing.repeated, 0, 'a frame the same as the one before was drawn again');
    await page.evaluate(() => {
      const { command, playback } = window.oblegReplay;
      command('seek', playback.eventCount);  // played to the end, still playing
    });
    assert.equal(await page.evaluate(() => window.oblegReplay.playback.paused), false);
    assert.deepEqual(await drawnDuring(600), { frames: 0, repeated: 0 }, 'at the end');
    await page.evaluate(() => window.oblegReplay.command('pause'));
  });

  test('each button does what its key does', async () => {
    const rounds = [...replay.starts.values()];
    const middle = rounds[2] + 1;
    // [button, key, what follows from paused at `middle` at speed x1]
    const cases = [
      ['first', 'Home', { event: 0 }],
      ['previousRound', 'PageUp', { event: rounds[2] }],  // the current round's start
      ['stepBack', 'ArrowLeft', { event: middle - 1 }],
      ['stepForward', 'ArrowRight', { event: middle + 1 }],
      ['nextRound', 'PageDown', { event: rounds[3] }],
      ['last', 'End', { event: replay.events - 1 }],
      ['playPause', 'Space', { paused: false }],
      ['faster', '3', { speed: 2, event: middle }],
      ['slower', '1', { speed: 0, event: middle }],
    ];
    const from = { event: middle, paused: true, speed: 1, style: 2 };
    for (const [command, key, change] of cases) {
      const results = [];
      for (const press of [
        () => page.locator(`#buttons button[data-command="${command}"]`).click(),
        async () => {
          await page.locator('#scene').focus();
          await page.keyboard.press(key);
        },
      ]) {
        await page.evaluate(() => window.oblegReplay.command('speed', 1));
        await pauseAt(page, middle);
        await press();
        const seen = await state(page);
        if (!seen.paused && seen.event >= middle) seen.event = middle;  // playing moves on
        results.push(seen);
      }
      const wanted = { ...from, ...change };
      assert.deepEqual(results[0], wanted, `button ${command}`);
      assert.deepEqual(results[1], wanted, `key ${key}`);
    }
    await pauseAt(page, 0);
  });

  test('after a click on a button, Space, Enter and the arrows are the scene\'s again',
       async () => {
    await page.evaluate(() => window.oblegReplay.command('speed', 1));
    await pauseAt(page, 5);
    await page.locator('#buttons button[data-command="faster"]').click();
    assert.equal((await state(page)).speed, 2);
    await page.keyboard.press('Enter');  // does not press "+" again
    await page.keyboard.press('Space');  // starts playback rather than raising the speed
    let seen = await state(page);
    assert.deepEqual([seen.speed, seen.paused], [2, false]);
    await page.keyboard.press('Space');
    await page.locator('#buttons button[data-command="stepForward"]').click();
    await pauseAt(page, 5);
    await page.keyboard.press('ArrowRight');
    assert.equal((await state(page)).event, 6);
    // A button reached with Tab still presses with Enter; Space stays start / pause.
    await page.locator('#buttons button[data-command="slower"]').focus();
    await page.keyboard.press('Enter');
    seen = await state(page);
    assert.deepEqual([seen.speed, seen.paused], [1, true]);
    await page.keyboard.press('Space');
    seen = await state(page);
    assert.deepEqual([seen.speed, seen.paused], [1, false]);
    await pauseAt(page, 0);
  });

  test('Space at the end plays the siege again from its start', async () => {
    await pauseAt(page, replay.events);
    await page.locator('#scene').focus();
    await page.keyboard.press('Space');
    const seen = await state(page);
    assert.equal(seen.paused, false);
    assert.ok(seen.event < replay.events / 2, `playing again from ${seen.event}`);
    await pauseAt(page, 0);
  });

  test('a drag along the bar seeks; a click on the field plays and pauses', async () => {
    await pauseAt(page, 0);
    const from = await scenePoint(page, 100, 585);
    const to = await scenePoint(page, 700, 585);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    assert.ok(Math.abs((await state(page)).event - eventAtBar(100)) <= 1);
    await page.mouse.move(to.x, to.y, { steps: 5 });
    await page.mouse.up();
    const seen = await state(page);
    assert.ok(Math.abs(seen.event - eventAtBar(700)) <= 1, `${seen.event} for x 700`);
    assert.equal(seen.paused, true);
    const field = await scenePoint(page, 400, 300);
    await page.mouse.click(field.x, field.y);
    assert.equal((await state(page)).paused, false);
    await page.mouse.click(field.x, field.y);
    assert.equal((await state(page)).paused, true);
  });

  test('with the style list focused the arrows change the style, not the event', async () => {
    await pauseAt(page, 5);
    await page.locator('#style').focus();
    await page.keyboard.press('ArrowDown');
    let seen = await state(page);
    assert.deepEqual([seen.style, seen.event, seen.paused], [3, 5, true]);
    assert.equal(await page.locator('#style').evaluate((s) => document.activeElement === s), true,
                 'the list lost the focus while being changed with the keys');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Space');
    seen = await state(page);
    assert.deepEqual([seen.style, seen.event, seen.paused], [2, 5, true]);
    // Back on the scene, the same keys step the replay again.
    await page.locator('#scene').focus();
    await page.keyboard.press('ArrowRight');
    assert.equal((await state(page)).event, 6);
  });

  test('after the last event the arrows and step buttons still step, and stay paused',
       async () => {
    await page.evaluate(() => window.oblegReplay.command('speed', 4));
    await pauseAt(page, replay.events - 1);
    await page.locator('#scene').focus();
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.oblegReplay.playback.atEnd());
    assert.equal((await state(page)).paused, false, 'the end should come by playing');
    await page.keyboard.press('ArrowLeft');
    await page.waitForTimeout(150);  // time enough to play that event again, were it playing
    assert.deepEqual(await state(page),
                     { event: replay.events - 1, paused: true, speed: 4, style: 2 });
    await page.locator('#buttons button[data-command="stepForward"]').click();
    assert.equal((await state(page)).event, replay.events);
    await page.locator('#buttons button[data-command="stepBack"]').click();
    assert.equal((await state(page)).event, replay.events - 1);
    await page.evaluate(() => window.oblegReplay.command('speed', 1));
  });

  test('the full-screen button fills the screen with the scene and its buttons', async () => {
    const button = page.locator('#buttons button[data-command="fullScreen"]');
    assert.equal(await button.isVisible(), true);
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement?.id === 'player');
    await page.waitForFunction(() => document.getElementById('scene')
        .getBoundingClientRect().height + document.getElementById('buttons').offsetHeight >=
        window.innerHeight - 40);
    const seen = await page.evaluate(() => ({
      canvas: document.getElementById('scene').getBoundingClientRect().toJSON(),
      buttons: document.getElementById('buttons').getBoundingClientRect().toJSON(),
      screen: [window.innerWidth, window.innerHeight],
    }));
    assert.ok(seen.canvas.right <= seen.screen[0] && seen.buttons.bottom <= seen.screen[1],
              JSON.stringify(seen));
    await page.screenshot({ path: path.join(artifactFolder, 'replay_ui_fullscreen.png') });
    await button.click();
    await page.waitForFunction(() => document.fullscreenElement === null);
  });

  test('no script error and nothing asked of the network', () => {
    assert.deepEqual(pageErrors, []);
    assert.deepEqual(blockedRequests, []);
  });
});
