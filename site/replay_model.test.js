// The replay model against the cases of the desktop player's model tests
// (replay/replay_reader_test.cpp, player/siege_test.cpp, player/playback_test.cpp): the same
// files, the same ticks, the same numbers, so that both players show the same siege.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const m = require('./replay_model.js');

function fighterLine(side, slot, nick, clan, race, level, sex, life, agility, perception) {
  return `1;${side};${slot};${nick};${clan};${race};${level};${sex};${life};${agility};` +
         `${perception};\r\n`;
}

// Side 0: A (0, life 100), B (1, life 50); side 1: C (2, life 80), D (3, life 60).
function fighters() {
  const lives = [100, 50, 80, 60];
  return ['A', 'B', 'C', 'D'].map((nick, i) => fighterLine(
      Math.floor(i / 2), i % 2, nick, i < 2 ? 'L' : 'P', 0, 1, 'M', lives[i], 1, 1)).join('');
}

function event(side, type, actor, target, damage, round = 1) {
  return `2;${round};${side};${type};${actor};${target};Miecz;${damage};\r\n`;
}

function load(events) {
  return m.loadReplay(fighters() + events);
}

// Ticks until the current event moves on, at most `limit`; returns the ticks used.
function playEvent(playback, limit = 1000) {
  const start = playback.current;
  for (let tick = 1; tick <= limit; tick++) {
    playback.tick();
    if (playback.current !== start) return tick;
  }
  return -1;
}

function playing(replay, style) {
  const playback = new m.Playback(replay, style);
  playback.paused = false;
  return playback;
}

// The number rule's table shared with the C++ readers (tests/number_rule_test.cpp).
function numberCases() {
  const file = path.join(__dirname, '..', 'replay', 'testdata', 'number_cases.txt');
  return fs.readFileSync(file, 'latin1').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => {
      const [text, number, rounded] = line.split('|');
      return { text: text.replace(/\\t/g, '\t'), number, rounded: Number(rounded) };
    });
}

test('numbers follow the shared table of the number rule', () => {
  const cases = numberCases();
  assert.ok(cases.length > 30);
  for (const c of cases) {
    assert.equal(m.leadingNumber(c.text), c.number, JSON.stringify(c.text));
    assert.equal(m.readNumber(c.text), c.rounded, JSON.stringify(c.text));
  }
});

// The loading cases shared with the desktop player's tests (player/siege_file_test.cpp).
function unescape(text) {
  return text.replace(/\\(x[0-9a-fA-F]{2}|.)/g, (all, c) => {
    if (c[0] === 'x' && c.length === 3) return String.fromCharCode(parseInt(c.slice(1), 16));
    return { r: '\r', n: '\n', t: '\t', 0: '\0' }[c] ?? c;
  });
}

test('the shared loading cases load as both players agree', () => {
  const file = path.join(__dirname, '..', 'replay', 'testdata', 'load_cases.txt');
  const cases = fs.readFileSync(file, 'latin1').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));
  assert.ok(cases.length >= 9);
  for (const line of cases) {
    const first = line.indexOf('|');
    const last = line.lastIndexOf('|');
    const name = line.slice(0, first);
    const replay = m.loadReplay(unescape(line.slice(first + 1, last)));
    const expected = unescape(line.slice(last + 1));
    if (expected.startsWith('error:')) {
      assert.equal(replay.error, expected.slice(6), name);
      continue;
    }
    assert.equal(replay.error, null, name);
    assert.equal([replay.fighters.length, replay.events.length, replay.skipped.total,
                  replay.roundStarts.length].join(' '), expected, name);
  }
});

test('the constants come from the contract the desktop player is built with', () => {
  const c = m.contract;
  assert.equal(c.kBarTop, c.kScreenHeight - 25);
  assert.equal(c.kKeyNames.length, c.kKeyCommands.length);
  assert.deepEqual(c.kSpeedSteps, [1, 1, 2, 4, 8, 16, 32]);
  assert.deepEqual(c.kSpeedNames.map((n) => n[0]), Array(7).fill('x'));
  assert.equal(c.kKeyCommands[c.kKeyNames.indexOf('7')], c.kCommandSpeed + 6);
  assert.equal(m.EVENT_NAMES[c.kEventDeath], 'GINIE');
});

test('cut lines and empty fields are left out, never filled from the line before', () => {
  const replay = m.loadReplay('1;0;0;Ala;Klan;1;30;K;500;40;50;\r\n' +
                              '1;0;1;Ola;Klan;2;31;;600;41;51;\r\n' +  // empty sex
                              '1;1;0;Hydra;Potwory;-1;40;7;2000;30;20;\r\n' +
                              '2;1;0;0;0;2;Topor;663;\r\n' +
                              '2;1;0;2;0;2;Top\r\n' +  // cut inside the weapon
                              '2;1;0;2;0;2;;0;\r\n' +  // empty weapon
                              '4;1;0;5;0;0;Eliksir;\r\n');  // a heal cut short
  // Ola keeps her participant number 1: the Hydra is still number 2.
  assert.deepEqual(replay.fighters.map((f) => f.nick), ['Ala', 'Hydra']);
  assert.deepEqual(replay.events.map((e) => [e.target, e.damage]), [[1, 663]]);
  assert.deepEqual(replay.skipped, { badFighters: 1, fightersOverCapacity: 0, badEvents: 3,
                                     total: 4 });
});

test('heals are events of their healer; unknown kinds and blank lines change no numbering', () => {
  const replay = m.loadReplay(
      fighterLine(0, 0, 'A', 'L', 0, 1, 'M', 10, 1, 1) + '4;1;0;5;0;0;Eliksir;20;\r\n\r\n' +
      fighterLine(1, 0, 'B', 'P', 0, 1, 'M', 10, 1, 1) + '3;x;y;\r\n' +
      event(0, 0, 0, 1, 5) + '\r\n\n' + event(1, 1, 1, 0, 0) + '\r\n');
  assert.deepEqual(replay.fighters.map((f) => f.nick), ['A', 'B']);
  assert.deepEqual(replay.events.map((e) => [e.actor, e.type, e.target]),
                   [[0, 5, -1], [0, 0, 1], [1, 1, 0]]);
  assert.deepEqual([replay.events[0].weapon, replay.events[0].damage], ['Eliksir', 20]);
});

test('fourteen fighters fill a column of 13, then start the next', () => {
  let text = '';
  for (let i = 0; i < 14; i++) text += fighterLine(0, i, `L${i}`, 'Lewi', 0, 1, 'M', 100, 1, 1);
  for (let i = 0; i < 14; i++) {
    text += fighterLine(1, i, `Prawy${i}xx`, 'Prawi', 0, 1, 'M', 100, 1, 1);
  }
  const replay = m.loadReplay(text);
  const [left0, right0] = [replay.fighters[0], replay.fighters[14]];
  assert.deepEqual([left0.homeX, left0.homeY, left0.labelDx, left0.labelDy], [60, 20, -16, 15]);
  assert.equal(replay.fighters[12].homeY, 20 + 12 * 40);
  assert.deepEqual([replay.fighters[13].homeX, replay.fighters[13].homeY], [160, 20]);
  assert.deepEqual([right0.homeX, right0.labelDx, right0.shortNick], [700, 40, 'Prawy0.']);
  assert.deepEqual([replay.fighters[27].homeX, replay.fighters[27].homeY], [600, 20]);
  assert.deepEqual([replay.fighters[27].x, replay.fighters[27].y], [600, 20]);
  assert.deepEqual([replay.sides[1].lifeTotal, replay.sides[1].lifeNow], [1400, 1400]);
  assert.equal(replay.sides[0].name, 'Lewi');
});

test('short nicks keep seven characters and cut eight', () => {
  assert.equal(m.shortNick('Abcdefg'), 'Abcdefg');
  assert.equal(m.shortNick('Abcdefgh'), 'Abcdef.');
  assert.equal(m.shortNick(''), '');
});

test('damaged files keep what is sound', () => {
  const replay = m.loadReplay(
      fighterLine(0, 0, 'A', 'L', 0, 1, 'M', 10, 1, 1) +
      fighterLine(2, 0, 'X', 'L', 0, 1, 'M', 10, 1, 1) +   // no such side
      fighterLine(0, 0, 'Y', 'L', 0, 1, 'M', 10, 1, 1) +   // slot taken
      fighterLine(1, 100, 'Z', 'P', 0, 1, 'M', 10, 1, 1) +  // slot out of range
      fighterLine(1, 0, 'C', 'P', 0, 1, 'M', 10, 1, 1) +
      event(0, 0, 0, 4, 5) +   // file number 4 is C, fighter 1
      event(1, 4, 4, -1, 0) +  // a death after an unknown actor
      event(0, 0, 1, 4, 5) +   // actor X was left out
      event(3, 0, 0, 4, 5) +   // no such side
      event(0, -1, 0, 4, 5) +  // no such type
      event(0, 2, 0, 9, 0));   // no such target
  assert.deepEqual(replay.fighters.map((f) => f.nick), ['A', 'C']);
  assert.deepEqual(replay.events.map((e) => [e.type, e.actor, e.target]),
                   [[0, 0, 1], [4, 1, -1]]);
});

test('fighters stop at the capacity, every event is kept and skips are counted', () => {
  let text = '';
  for (let i = 0; i < 210; i++) {
    text += fighterLine(i < 100 ? 0 : 1, i % 100, `F${i}`, 'K', 0, 1, 'M', 10, 1, 1);
  }
  // 6,500 events over 30 rounds, past the old fixed table of 2,001.
  for (let i = 0; i < 6500; i++) text += event(0, 1, 0, 150, 0, 1 + Math.floor(i / 217));
  text += event(0, 1, 0, 205, 0, 30);  // names a fighter beyond the capacity
  const replay = m.loadReplay(text);
  assert.equal(replay.error, null);
  assert.equal(replay.fighters.length, 200);
  assert.equal(replay.events.length, 6500);
  assert.deepEqual(replay.skipped,
                   { badFighters: 0, fightersOverCapacity: 10, badEvents: 1, total: 11 });
  assert.equal(replay.roundStarts.length, 29);
  assert.deepEqual([replay.roundStarts[0], replay.roundStarts[28]], [217, 29 * 217]);
});

// The same homes as player/siege_test.cpp: 49 a side in columns of 13 with labels, the fourth
// beginning under the event's box; more stand closer, without labels.
test('large sides stay in view, clear of the event box', () => {
  const homes = (count) => {
    let text = '';
    for (let i = 0; i < 2 * count; i++) {
      text += fighterLine(i < count ? 0 : 1, i % count, `F${i}`, 'K', 0, 1, 'M', 10, 1, 1);
    }
    return m.loadReplay(text).fighters;
  };
  const spread = homes(49);
  const at = (f) => [f.homeX, f.homeY];
  assert.deepEqual([38, 39, 48, 49 + 39].map((n) => at(spread[n])),
                   [[260, 20 + 12 * 40], [360, 120], [360, 120 + 9 * 40], [400, 120]]);
  assert.equal(spread[48].labelled, true);
  const close = homes(100);
  assert.deepEqual([0, 16, 17, 99, 100, 199].map((n) => at(close[n])),
                   [[10, 34], [10, 34 + 16 * 30], [60, 34], [260, 34 + 14 * 30], [750, 34],
                    [500, 34 + 14 * 30]]);
  assert.equal(close[199].labelled, false);
  assert.deepEqual([close[0].labelDx, close[100].labelDx], [40, -8 * 4]);  // facing the centre
  for (const f of [...spread, ...close]) {
    assert.ok(f.homeX >= 0 && f.homeX + 40 <= 800 && f.homeY + 35 <= 550, f.nick);
    if (f.homeX + 40 > 324 && f.homeX < 476) assert.ok(f.homeY >= 115, f.nick);
  }
});

test('texts that are not replays, or beyond the bounds, are refused with the reason', () => {
  const notAReplay = 'to nie jest plik powt\xf3rki';
  const cases = [
    ['empty', '', notAReplay],
    ['a page', '<html><body>1;2;3;</body></html>\r\n', notAReplay],
    ['a binary', '\x89PNG\r\n\x1a\n\0\0\0\rIHDR', notAReplay],
    ['events only', event(0, 0, 0, 1, 5), notAReplay],
    ['too many lines', fighterLine(0, 0, 'A', 'K', 0, 1, 'M', 10, 1, 1) + '\n'.repeat(1000000),
     'plik powt\xf3rki ma ponad 1000000 linii'],
  ];
  for (const [what, text, error] of cases) {
    const replay = m.loadReplay(text);
    assert.equal(replay.error, error, what);
    assert.equal(replay.fighters.length + replay.events.length, 0, what);
  }
  // Exactly the bound of lines is still read.
  const atBound = fighterLine(0, 0, 'A', 'K', 0, 1, 'M', 10, 1, 1) + '\n'.repeat(999999);
  assert.equal(m.loadReplay(atBound).error, null);
});

test('the sentence tells a death, a heal and a blow apart', () => {
  const replay = load(event(0, 0, 0, 2, 5) + event(1, 4, 2, 0, 0) + event(0, 5, 1, 0, 30) +
                      event(0, 6, 1, 0, 0));
  assert.deepEqual(replay.events.map((e) => m.eventSentence(replay, e)), [
    'A atakuje C, broni\xb9 Miecz, zadaje 5 dmg.', 'C GINIE',
    'B: UZDROWIENIE/TCHNIENIE (Miecz), +30 HP.', 'B: LELUM POLELUM',
  ]);
});

// The analyzer's rule, from the deaths the file holds (player/siege_test.cpp has the same).
test('the outcome follows the deaths of the file', () => {
  const roster = fighterLine(0, 0, 'A', 'Lewi', 0, 1, 'M', 100, 1, 1) +
                 fighterLine(0, 1, 'B', 'Lewi', 0, 1, 'M', 100, 1, 1) +
                 fighterLine(1, 0, 'C', 'Prawi', 0, 1, 'M', 100, 1, 1);
  const death = (who) => event(who < 2 ? 0 : 1, 4, who, -1, 0);
  const cases = [
    ['nobody died', roster + event(0, 0, 0, 2, 10), 'KONIEC OBLEZENIA: REMIS'],
    ['one of two died', roster + death(0), 'KONIEC OBLEZENIA: REMIS'],
    ['the only defender died', roster + death(2), 'KONIEC OBLEZENIA: WYGRYWA Lewi'],
    ['both attackers died', roster + death(0) + death(1), 'KONIEC OBLEZENIA: WYGRYWA Prawi'],
    ['a death named twice counts once', roster + death(0) + death(0), 'KONIEC OBLEZENIA: REMIS'],
    ['everybody died: side 0 is asked first', roster + death(1) + death(2) + death(0),
     'KONIEC OBLEZENIA: WYGRYWA Lewi'],
    ['a damaged line: the file cannot tell', roster + death(2) + '2;1;0;0;0;',
     'KONIEC OBLEZENIA'],
    ['two fighters share a nick: the file cannot tell',
     fighterLine(0, 0, 'A', 'Lewi', 0, 1, 'M', 100, 1, 1) +
     fighterLine(1, 0, 'A', 'Prawi', 0, 1, 'M', 100, 1, 1) + death(1), 'KONIEC OBLEZENIA'],
  ];
  for (const [what, text, line] of cases) assert.equal(m.closingLine(m.loadReplay(text)), line, what);
});

test('stepToward moves ten pixels per axis until less than ten remain', () => {
  const cases = [[25, -30, 0, 110, 90], [10, 0, 1, 110, 100], [9, -9, 2, 100, 100],
                 [-10, 40, 0, 90, 110], [0, 0, 2, 100, 100]];
  for (const [dx, dy, reached, x, y] of cases) {
    const f = { x: 100, y: 100 };
    assert.equal(m.stepToward(f, dx, dy), reached, `${dx},${dy}`);
    assert.deepEqual([f.x, f.y], [x, y]);
  }
});

test('style 2: the actor walks beside the target, hits and walks home', () => {
  const replay = load(event(0, 0, 0, 2, 30) + event(1, 0, 2, 0, 5));
  const playback = playing(replay, 2);
  playback.tick();
  assert.equal(playback.phase, 1);
  let ticks = 0;
  while (playback.phase === 1 && ticks < 200) {
    playback.tick();
    ticks++;
  }
  assert.equal(ticks, 61);  // 60 steps and the tick that finds both axes reached
  assert.equal(replay.fighters[0].x, 660);
  assert.equal(replay.fighters[2].hp, 50);
  assert.equal(replay.sides[0].damageDealt, 30);
  assert.equal(replay.sides[1].lifeNow, 110);
  assert.equal(playEvent(playback), 61);
  assert.equal(replay.fighters[0].x, 60);
  assert.equal(playback.phase, 0);
  playback.tick();
  while (playback.phase === 1) playback.tick();
  assert.equal(replay.fighters[2].x, 100);  // side 1 stands right of its target
  assert.equal(replay.sides[1].damageDealt, 5);
});

test('style 3: both meet, wait, and an actor acting twice stays in the middle', () => {
  const replay = load(event(0, 0, 0, 2, 30) + event(0, 3, 0, 3, 20) + event(1, 1, 3, 1, 0));
  const playback = playing(replay, 3);
  const f = replay.fighters;
  playback.tick();
  while (playback.phase === 1) playback.tick();
  assert.deepEqual([f[0].x, f[0].y, f[2].x], [m.CX - 80, m.CY, m.CX + 40]);
  for (let i = 0; i < 19; i++) playback.tick();
  assert.equal(playback.phase, 2);
  assert.equal(f[2].hp, 80);
  playback.tick();  // the 20th tick applies the damage
  assert.deepEqual([playback.phase, f[2].hp], [3, 50]);
  for (let i = 0; i < 30; i++) playback.tick();
  assert.equal(playback.phase, 4);
  playEvent(playback);  // A acts again next: A stays, C walks home
  assert.deepEqual([playback.current, f[0].x, f[2].x], [1, m.CX - 80, 700]);
  playEvent(playback);  // D is the next event's actor, not its target
  assert.deepEqual([f[0].x, f[3].x], [60, 700]);
  playback.tick();
  while (playback.phase === 1) playback.tick();
  assert.deepEqual([f[3].x, f[1].x], [m.CX + 40, m.CX - 80]);
  playEvent(playback);  // the last event: nobody stays, whoever fighter 0 is
  assert.deepEqual([playback.current, f[3].x, f[1].x], [3, 700, 60]);
});

test('deaths pass one event per tick, the end stops playback, pausing stops ticks', () => {
  const replay = load(event(0, 4, 2, 0, 0) + event(0, 4, 3, -1, 0));
  const playback = new m.Playback(replay, 3);
  playback.tick();
  assert.equal(playback.current, 0, 'playback starts paused');
  playback.paused = false;
  playback.tick();
  assert.equal(playback.current, 1);
  assert.deepEqual([replay.fighters[2].down, replay.fighters[3].down], [true, false]);
  playback.tick();
  playback.tick();
  assert.equal(playback.current, 2);
  assert.equal(replay.fighters[3].down, true);
  assert.equal(replay.fighters[2].hp, 80, 'a death takes no life; it only lays him down');
});

// The same case as player/playback_test.cpp.
test('heals and deaths are played, and replayed by seeking', () => {
  const replay = load(event(1, 0, 2, 1, 45) + '4;1;0;5;1;0;Tchnienie;30;\r\n' +
                      '4;1;0;5;1;0;Tchnienie;500;\r\n' + event(1, 0, 3, 1, 50) +
                      event(1, 4, 1, -1, 0));
  const playback = playing(replay, 2);
  const [b, s] = [replay.fighters[1], replay.sides];
  playback.seek(1);
  assert.equal(b.hp, 5);
  playback.tick();  // the heal
  assert.deepEqual([playback.current, b.hp, s[0].lifeNow], [2, 35, 135]);
  playback.tick();  // up to his full life only
  assert.deepEqual([b.hp, s[0].lifeNow], [50, 150]);
  playback.seek(4);  // the blow took him to 0; his death is next
  assert.deepEqual([b.hp, b.down], [0, false]);
  playback.seek(5);
  assert.deepEqual([b.down, s[0].lifeNow, s[1].damageDealt], [true, 100, 95]);
  playback.seek(2);
  assert.deepEqual([b.down, b.hp], [false, 35]);
});

test('damage is clamped at the target\'s remaining life and never negative', () => {
  const replay = load(event(1, 3, 2, 1, 70) + event(1, 0, 3, 1, 10) + event(0, 0, 0, 2, -40));
  const playback = new m.Playback(replay, 2);
  const [e0, e1, e2] = replay.events;
  playback.applyDamage(e0, 1);
  assert.deepEqual([replay.fighters[1].hp, replay.sides[1].damageDealt], [0, 50]);
  assert.equal(replay.sides[0].lifeNow, 100);
  playback.applyDamage(e1, 1);  // already at 0
  assert.deepEqual([replay.fighters[1].hp, replay.sides[1].damageDealt], [0, 50]);
  playback.applyDamage(e2, 0);  // a negative amount in a damaged file heals nobody
  assert.deepEqual([replay.fighters[2].hp, replay.sides[0].damageDealt], [80, 0]);
});

test('seeking rebuilds the state at any event, crediting each actor\'s side', () => {
  const replay = load(event(0, 0, 0, 2, 30) + event(0, 0, 3, 1, 60) + event(1, 4, 1, 3, 0) +
                      event(1, 2, 2, 0, 0));
  const playback = playing(replay, 2);
  for (let i = 0; i < 5; i++) playback.tick();
  playback.seek(4);
  const f = replay.fighters;
  const s = replay.sides;
  assert.deepEqual([playback.current, f[2].hp, f[1].hp], [4, 50, 0]);
  assert.deepEqual([s[0].damageDealt, s[1].damageDealt, s[0].lifeNow, s[1].lifeNow],
                   [30, 50, 100, 110]);
  assert.equal(f[0].x, 60, 'home again although it had started walking');
  playback.seek(0);
  assert.deepEqual([playback.phase, f[1].hp, s[0].lifeNow, s[1].damageDealt], [0, 50, 150, 0]);
  playback.seek(99);
  assert.equal(playback.current, 4);
  playback.seek(-5);
  assert.equal(playback.current, 0);
});

test('rounds for the texts and the round jumps', () => {
  const replay = load(event(0, 0, 0, 2, 1, 0) + event(0, 0, 0, 2, 1, 1) +
                      event(0, 0, 0, 2, 1, 1) + event(0, 0, 0, 2, 1, 2) + event(0, 0, 0, 2, 1, 2));
  const p = new m.Playback(replay, 2);
  assert.equal(p.roundAt(2), 1);
  assert.equal(p.roundAt(5), 2);  // past the last event
  assert.deepEqual([0, 1, 3].map((i) => p.nextRoundStart(i)), [1, 3, 5]);
  // Back: to the current round's start first, from there to the round before; from the end
  // to the last round's start.
  assert.deepEqual([4, 3, 2, 1, 5].map((i) => p.previousRoundStart(i)), [3, 1, 1, 0, 3]);
  const empty = new m.Playback(load(''), 2);
  assert.deepEqual([empty.roundAt(0), empty.nextRoundStart(0), empty.previousRoundStart(0)],
                   [0, 0, 0]);
});

test('the progress bar: fill width and the event a point of it stands for', () => {
  const playback = new m.Playback(load(event(0, 1, 0, 2, 0).repeat(3)), 2);
  assert.equal(playback.barFill(), 0);
  playback.seek(1);
  assert.equal(playback.barFill(), 263);  // floor(790 / 3)
  playback.seek(3);
  assert.equal(playback.barFill(), 790);
  assert.deepEqual([6, 136, 137, 400, 794].map((x) => playback.eventAtBar(x)), [0, 0, 1, 2, 3]);
  assert.equal(new m.Playback(load(''), 2).barFill(), 0);
});

test('the event sentence names both fighters, with the ą of the player\'s texts', () => {
  const replay = load(event(0, 3, 0, 2, 120));
  assert.equal(m.eventSentence(replay, replay.events[0]),
               'A atakuje C, broni\xb9 Miecz, zadaje 120 dmg.');
  assert.deepEqual([m.raceName(0), m.raceName(4), m.raceName(-1), m.raceName(5)],
                   ['Ssak', 'Potepiony', 'Mob', 'Mob']);
});
