// The replay model under damaged input: replay texts mutated from the seeds of the desktop
// player's fuzz target (fuzz/corpus/replay_file) and made up from random lines, loaded and
// played in both styles with seeks and round jumps. Nothing may throw, and every index the
// drawing would follow must name an existing fighter or event. The random source is seeded,
// so that a failure repeats; REPLAY_FUZZ_ROUNDS sets how many texts are tried and
// REPLAY_FUZZ_SEED the random seed (for longer runs by hand).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const m = require('./replay_model.js');

const ROUNDS = Number(process.env.REPLAY_FUZZ_ROUNDS || 400);
const SEED = Number(process.env.REPLAY_FUZZ_SEED || 20261217);
const SEED_FOLDER = path.join(__dirname, '..', 'fuzz', 'corpus', 'replay_file');

// xorshift32: small, seeded and the same in every Node version.
function randomSource(seed) {
  let state = seed >>> 0 || 1;
  const next = () => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state;
  };
  return { below: (n) => next() % n, pick: (list) => list[next() % list.length] };
}

const PIECES = ['1', '2', '0', '-1', '45', '46', '101', '2001', '1e9', '-1e999', '2.5', '', ' ',
                ';', ';;', '\r\n', '\n', '\r', 'Miecz', '\xb9\xea', 'NaN', '0x10', '.5'];

function randomLine(rnd) {
  const fields = [rnd.pick(['1', '2', '3', ''])];
  const count = rnd.below(13);
  for (let i = 0; i < count; i++) fields.push(rnd.pick(PIECES));
  return fields.join(';') + rnd.pick([';\r\n', ';\n', '\n', '']);
}

function mutate(text, rnd) {
  let out = text;
  const edits = 1 + rnd.below(8);
  for (let i = 0; i < edits; i++) {
    const at = rnd.below(out.length + 1);
    const end = Math.min(out.length, at + rnd.below(40));
    switch (rnd.below(5)) {
      case 0: out = out.slice(0, at) + out.slice(end); break;  // cut
      case 1: out = out.slice(0, at) + rnd.pick(PIECES) + out.slice(at); break;
      case 2: out = out.slice(0, at) + out.slice(at, end).repeat(1 + rnd.below(30)) +
                    out.slice(end); break;  // repeated span
      case 3: out = out.slice(0, at) + String.fromCharCode(rnd.below(256)) +
                    out.slice(at + 1); break;
      default: out = out.slice(0, at) + randomLine(rnd) + out.slice(at);
    }
  }
  return out;
}

function checkIndexes(replay) {
  const fighters = replay.fighters.length;
  assert.ok(fighters <= m.contract.kMaxFighters);
  for (const side of replay.sides) {
    for (const n of side.members) assert.ok(n >= 0 && n < fighters, `member ${n}`);
  }
  for (const e of replay.events) {
    assert.ok(e.actor >= 0 && e.actor < fighters, `actor ${e.actor}`);
    if (e.type < 4) assert.ok(e.target >= 0 && e.target < fighters, `target ${e.target}`);
    assert.ok(e.side === 0 || e.side === 1);
  }
}

function checkPlayback(playback) {
  assert.ok(Number.isInteger(playback.current), 'current is a whole number');
  assert.ok(playback.current >= 0 && playback.current <= playback.eventCount);
  assert.ok(playback.phase >= 0 && playback.phase <= 4);
  for (const f of playback.replay.fighters) {
    assert.ok(Number.isFinite(f.x) && Number.isFinite(f.y) && Number.isFinite(f.hp));
  }
}

function checkRoundJumps(playback, from) {
  const count = playback.eventCount;
  for (let at = from, jumps = 0; at < count; jumps++) {
    const next = playback.nextRoundStart(at);
    assert.ok(next > at && next <= count && jumps <= count, `next round from ${at}: ${next}`);
    at = next;
  }
  for (let at = from, jumps = 0; at > 0; jumps++) {
    const previous = playback.previousRoundStart(at);
    assert.ok(previous >= 0 && previous < at && jumps <= count, `round before ${at}`);
    at = previous;
  }
}

function exercise(text, rnd) {
  const replay = m.loadReplay(text);
  checkIndexes(replay);
  for (const style of [2, 3]) {
    const playback = new m.Playback(replay, style);
    playback.paused = false;
    const count = playback.eventCount;
    for (const target of [0, count / 2, count, rnd.below(4000) - 1000, 2.7, -0.5]) {
      playback.seek(target);
      checkPlayback(playback);
      for (let tick = 0; tick < 60; tick++) {
        playback.tick();
        checkPlayback(playback);
      }
      checkRoundJumps(playback, playback.current);
      const bar = playback.eventAtBar(rnd.below(800));
      assert.ok(Number.isFinite(playback.roundAt(bar)));
      assert.ok(playback.barFill() >= 0 && playback.barFill() <= 790);
    }
  }
  for (const e of replay.events) assert.equal(typeof m.eventSentence(replay, e), 'string');
}

test('damaged replay texts load and play in both styles within their tables', () => {
  const seeds = fs.readdirSync(SEED_FOLDER).sort()
    .map((name) => fs.readFileSync(path.join(SEED_FOLDER, name), 'latin1'));
  assert.ok(seeds.length > 0, 'seed replays missing');
  const rnd = randomSource(SEED);
  for (let round = 0; round < ROUNDS; round++) {
    const base = round % 4 === 3 ? Array.from({ length: rnd.below(30) }, () => randomLine(rnd))
      .join('') : rnd.pick(seeds);
    const text = mutate(base, rnd);
    try {
      exercise(text, rnd);
    } catch (error) {
      error.message += `\nround ${round}, replay text: ${JSON.stringify(text)}`;
      throw error;
    }
  }
});
