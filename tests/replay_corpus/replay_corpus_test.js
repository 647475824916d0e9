// The browser's player tells the pages' story, as player/replay_corpus_test.cpp checks the
// desktop player's: over the replay corpus (make_corpus.sh), for every siege the closing line
// says what the summary page says, and the fighters drawn down at the end are exactly those
// the report's log knocks out, on each side as many as the siege page's round rows count.
// Usage: node replay_corpus_test.js CORPUS_DIR (OBLEG_REPLAY_CONTRACT names the contract).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const m = require('../../site/replay_model.js');

const corpus = process.argv[2];
const iso = new TextDecoder('iso-8859-2');
// Byte strings (one character per byte of ISO-8859-2 text) as Unicode text.
const text = (bytes) => iso.decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));

function summaryOutcome(summary, set, base) {
  const entry = summary.indexOf(`oblegi_${set}/${base}.html'`);
  if (entry === -1) return 'no entry';
  const outcome = summary.indexOf('<br><b>Obl', entry);
  const line = summary.slice(outcome, summary.indexOf('</b>', outcome));
  if (line.includes('remisem!')) return 'KONIEC OBLEZENIA: REMIS';
  const won = 'wygra\xb3 klan ';
  const name = line.indexOf(won);
  return name === -1 ? `no outcome: ${line}` :
      'KONIEC OBLEZENIA: WYGRYWA ' + line.slice(name + won.length);
}

function knockedOut(report) {
  const nicks = [];
  for (const match of report.matchAll(/<li class=ko><b>(.*?)<\/b>/g)) nicks.push(match[1]);
  return nicks.sort();
}

function roundRowKills(page) {
  const kills = [0, 0];
  [...page.matchAll(/zabili (\d+)/g)].forEach((match, i) => { kills[i % 2] += Number(match[1]); });
  return kills;
}

test('outcomes and the fallen agree with the pages', () => {
  let sieges = 0;
  let heals = 0;
  for (const set of ['normal_5', 'normal_11', 'large_3', 'large_9']) {
    const folder = path.join(corpus, set);
    const summary = fs.readFileSync(path.join(folder, `raport_${set}.html`), 'latin1');
    const replays = fs.readdirSync(path.join(folder, `graficzne_${set}`))
                      .filter((name) => name.endsWith('.zrd'));
    for (const name of replays) {
      const base = name.slice(0, -4);
      const where = `${set} siege ${base}`;
      const replay = m.loadReplay(
          fs.readFileSync(path.join(folder, `graficzne_${set}`, name), 'latin1'));
      assert.equal(replay.error, null, where);
      assert.equal(replay.skipped.total, 0, where);
      const playback = new m.Playback(replay, 2);
      playback.seek(playback.eventCount);
      assert.equal(m.closingLine(replay), summaryOutcome(summary, set, base), where);

      const down = replay.fighters.filter((f) => f.down);
      assert.deepEqual(down.map((f) => text(f.nick)).sort(),
                       knockedOut(fs.readFileSync(path.join(folder, `${base}.htm`), 'utf8')),
                       where);
      const kills = roundRowKills(
          fs.readFileSync(path.join(folder, `oblegi_${set}`, `${base}.html`), 'latin1'));
      const downBySide = [0, 1].map((s) => down.filter((f) => f.side === s).length);
      assert.deepEqual([downBySide[1], downBySide[0]], kills, where);
      heals += replay.events.filter((e) => e.type === m.contract.kEventHeal).length;
      sieges++;
    }
  }
  assert.equal(sieges, 310);
  assert.ok(heals > 0);
});
