// The replay page's rules that need no browser: which key runs which command and when a
// key belongs to a form control instead, how large the scene is drawn for the room it has,
// where a round starts, and which round a click on the chart picks.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { commandOfKey, keyBelongsToControl, sceneSize, speedLabel, roundStart } =
    require('./replay_page.js');
const { chartRoundIndexAt, chartRounds, chartWidth } = require('./replay_chart.js');

test('keys map to the commands the buttons run', () => {
  const cases = [
    [' ', ['playPause']], ['Escape', ['pause']], ['ArrowRight', ['stepForward']],
    ['ArrowLeft', ['stepBack']], ['PageDown', ['nextRound']], ['PageUp', ['previousRound']],
    ['Home', ['first']], ['End', ['last']], ['h', ['keys']], ['H', ['keys']],
    ['1', ['speed', 0]], ['2', ['speed', 1]], ['5', ['speed', 4]], ['6', ['speed', 5]],
    ['7', ['speed', 6]],
    // Keys the player leaves to the page.
    ['0', null], ['8', null], ['Tab', null], ['a', null], ['F5', null], ['ArrowUp', null],
  ];
  for (const [key, command] of cases) assert.deepEqual(commandOfKey(key), command, key);
});

test('a focused form control keeps its own keys', () => {
  const cases = [
    [{ tagName: 'SELECT' }, 'ArrowDown', true],
    [{ tagName: 'SELECT' }, 'ArrowRight', true],
    [{ tagName: 'select' }, ' ', true],
    [{ tagName: 'INPUT' }, 'ArrowLeft', true],
    [{ tagName: 'TEXTAREA' }, 'h', true],
    [{ tagName: 'DIV', isContentEditable: true }, 'Home', true],
    // A button presses with Enter; Space and the arrows stay the scene's commands.
    [{ tagName: 'BUTTON' }, ' ', false],
    [{ tagName: 'BUTTON' }, 'Spacebar', false],
    [{ tagName: 'BUTTON' }, 'Enter', true],
    [{ tagName: 'BUTTON' }, 'ArrowRight', false],
    [{ tagName: 'A' }, 'Enter', true],
    [{ tagName: 'A' }, ' ', true],
    [{ tagName: 'A' }, 'PageDown', false],
    [{ tagName: 'CANVAS' }, ' ', false],
    [{ tagName: 'BODY' }, 'ArrowLeft', false],
    [null, ' ', false],
    [{}, ' ', false],
  ];
  for (const [target, key, own] of cases) {
    assert.equal(keyBelongsToControl(target, key), own, `${JSON.stringify(target)} ${key}`);
  }
});

test('the scene fills its room at 4:3, in whole device pixels where that costs little', () => {
  const cases = [
    // [room width, room height, pixel ratio] -> [CSS width, CSS height, device px per pixel]
    // A phone in portrait at 3 device pixels per CSS pixel: 1.37 is kept, 1 would lose 27 %.
    [[374, 900, 3], [374, 841 / 3, 1.4025]],
    // At 1 device pixel per CSS pixel a narrow room shrinks the scene.
    [[374, 900, 1], [374, 280, 0.4675]],
    // A full-HD screen: the height decides (1.68), too far from 1 to round down to it.
    [[1888, 1010, 1], [1346, 1010, 1010 / 600]],
    // A large screen: 2.2 becomes 2, every scene pixel exactly 2 x 2.
    [[1776, 1400, 1], [1600, 1200, 2]],
    // A room just wider than the scene: exactly 1:1.
    [[900, 640, 1], [800, 600, 1]],
    // Twice the device pixels: 1.0 CSS scale is 2 device pixels, kept whole.
    [[820, 700, 2], [800, 600, 2]],
  ];
  for (const [[width, height, ratio], [cssWidth, cssHeight, scale]] of cases) {
    const size = sceneSize(width, height, ratio);
    assert.ok(Math.abs(size.scale - scale) < 1e-9, `${width}x${height}@${ratio}: ${size.scale}`);
    assert.ok(Math.abs(size.width - cssWidth) < 1e-6, `${width}x${height}@${ratio}: ${size.width}`);
    assert.ok(Math.abs(size.height - cssHeight) < 1e-6,
              `${width}x${height}@${ratio}: ${size.height}`);
    assert.ok(size.width <= width && size.height <= height, 'the scene overflows its room');
  }
});

test('a room with no size gives the natural size instead of nothing', () => {
  for (const [width, height, ratio] of [[0, 600, 1], [800, -5, 1], [NaN, 600, 1],
                                         [800, 600, 0], [800, 600, undefined]]) {
    const size = sceneSize(width, height, ratio);
    assert.ok(size.width > 0 && size.height > 0 && Number.isFinite(size.width),
              `${width}x${height}@${ratio}: ${JSON.stringify(size)}`);
  }
});

test('speeds read as the factor they play at', () => {
  assert.deepEqual([0, 1, 2, 3, 4, 5, 6].map(speedLabel),
                   ['\u00d70,5', '\u00d71', '\u00d72', '\u00d74', '\u00d78', '\u00d716',
                    '\u00d732']);
});

test('a round starts at its first event, or where the next round starts', () => {
  const events = [3, 3, 4, 4, 4, 6, 7].map((round) => ({ round }));
  const cases = [[3, 0], [4, 2], [5, 5], [6, 5], [7, 6], [8, 7], [1, 0]];
  for (const [round, start] of cases) assert.equal(roundStart(events, round), start, round);
  assert.equal(roundStart([], 1), 0);
  // A damaged file with rounds out of order: the first event of the round counts.
  assert.equal(roundStart([5, 2, 5, 2].map((round) => ({ round })), 2), 1);
});

test('a click on the chart picks the round whose point is nearest', () => {
  // An 800-unit chart plots from x 64 to 780: 716 units for the rounds.
  const cases = [
    [64, 3, 0], [64 + 178, 3, 0], [64 + 180, 3, 1], [422, 3, 1], [780, 3, 2], [790, 3, 2],
    [64 - 200, 3, -1], [780 + 400, 3, -1],
    [422, 1, 0], [64, 1, 0], [10, 1, -1],
    [400, 0, -1],
  ];
  for (const [x, count, index] of cases) {
    assert.equal(chartRoundIndexAt(x, count, 800), index, `x ${x} of ${count} rounds`);
  }
  // A phone's chart, 374 units: the plot runs from 64 to 354.
  assert.deepEqual([64, 136, 138, 354].map((x) => chartRoundIndexAt(x, 3, 374)), [0, 0, 1, 2]);
});

test('the chart takes the siege page\'s round rows as the page carries them', () => {
  assert.deepEqual(chartRounds([[1, 120, 0, 340, 2], [2, 0, 1, 5, 0]]), [
    { round: 1, damage: [120, 340], kills: [0, 2] },
    { round: 2, damage: [0, 5], kills: [1, 0] },
  ]);
  assert.deepEqual(chartRounds(undefined), []);
});

test('the chart is drawn as wide as its place, within bounds', () => {
  const cases = [[374, 374], [800, 800], [1600, 800], [200, 320], [374.6, 374], [0, 800],
                 [NaN, 800], [undefined, 800]];
  for (const [container, width] of cases) assert.equal(chartWidth(container), width, container);
});
