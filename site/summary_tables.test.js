// The summary script's rules that need no browser: the number a cell starts with, the
// order of two cells (numbers as numbers, text by Polish collation), the filter's folding
// of case and Polish letters, and the table ids the analyzer hands the page.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { leadingNumber, sortKeyOf, compareKeys, folded, foldedHolds } =
    require('./summary_tables.js');

test('a cell sorts by the number it starts with, the rest of it aside', () => {
  const cases = [
    ['12', 12], ['-3', -3], ['4.5', 4.5], ['4,5', 4.5], ['37%', 37], ['0', 0],
    ['12 (3)', 12], ['1200 obrażeń', 1200], ['10-20', 10], ['007', 7],
    // Not a number at its start.
    ['', null], ['abc', null], ['x12', null], ['- 3', null], ['.5', null], ['-', null],
  ];
  for (const [text, number] of cases) {
    assert.equal(leadingNumber(text), number, text);
    assert.deepEqual(sortKeyOf(text), { text, number }, text);
  }
});

test('numeric columns compare as numbers, an empty cell below every number', () => {
  const cases = [
    ['2', '10', -1], ['10', '2', 1], ['5', '5', 0], ['5', '5 (2)', 0],
    ['-3', '-10', 1], ['4,5', '4.4', 1], ['37%', '4%', 1], ['', '0', -1], ['', '-99', -1],
    ['', 'abc', 0], ['0-120', '1-5', -1],
  ];
  for (const [a, b, order] of cases) {
    assert.equal(compareKeys(sortKeyOf(a), sortKeyOf(b), true), order, `${a} vs ${b}`);
    assert.equal(Math.sign(compareKeys(sortKeyOf(b), sortKeyOf(a), true)), 0 - order || 0,
                 `${b} vs ${a}`);
  }
});

test('text columns follow the Polish alphabet, not the code points', () => {
  const cases = [
    ['a', 'ą', -1], ['ą', 'b', -1], ['c', 'ć', -1], ['ć', 'd', -1], ['l', 'ł', -1],
    ['ł', 'm', -1], ['ó', 'p', -1], ['ś', 't', -1], ['z', 'ź', -1], ['ź', 'ż', -1],
    ['Żaba', 'zebra', 1], ['Ćma', 'Zenon', -1], ['abc', 'abc', 0],
    // Numbers in a text column are text: "10" comes before "9".
    ['10', '9', -1],
  ];
  for (const [a, b, order] of cases) {
    assert.equal(Math.sign(compareKeys(sortKeyOf(a), sortKeyOf(b), false)), order,
                 `${a} vs ${b}`);
    assert.equal(Math.sign(compareKeys(sortKeyOf(b), sortKeyOf(a), false)), 0 - order || 0,
                 `${b} vs ${a}`);
  }
});

test('the filter folds case and the marks of Polish letters', () => {
  const cases = [
    ['ŁÓSZ', 'losz'], ['Łósz', 'losz'], ['Żółć', 'zolc'], ['ĄĘŚŹŃĆ', 'aesznc'],
    ['ąęśźńćżół', 'aesznczol'], ['MiXeD 12', 'mixed 12'], ['', ''],
  ];
  for (const [text, expected] of cases) assert.equal(folded(text), expected, text);
});

test('a row matches when a cell holds what was typed, either way spelled', () => {
  const cases = [
    ['Łósz', 'LOSZ', true], ['losz', 'Łósz', true], ['Klan Żmij', 'zmij', true],
    ['Klan Żmij', 'AN ŻM', true], ['Łowca', 'owc', true], ['anything', '', true],
    ['abc', 'abd', false], ['Kot', 'kota', false], ['lis', 'łis z', false],
  ];
  for (const [cell, typed, match] of cases) {
    assert.equal(foldedHolds(cell, folded(typed)), match, `${cell} / ${typed}`);
  }
});

test('the closing tables\' ids are distinct and fit a quoted id attribute', () => {
  const ids = require(process.env.OBLEG_SUMMARY_TABLE_IDS ||
                      path.join(__dirname, '..', 'build', 'generated', 'site',
                                'summary_table_ids.js'));
  const names = ['kPlayersTableId', 'kMobsTableId', 'kClansTableId'];
  const values = names.map((name) => ids[name]);
  for (let i = 0; i < names.length; i++) {
    assert.match(values[i], /^[A-Za-z][A-Za-z0-9_-]*$/, names[i]);
  }
  assert.equal(new Set(values).size, names.length);
});
