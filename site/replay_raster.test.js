// The pixel rules of the desktop player's drawing, measured on its library's software
// renderer: where boxes, outlines, lines and circles start and end, which pixels a line
// picks, that the flood fill stays inside the arrow, and how a glyph lands.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Raster, fontFromHex } = require('./replay_raster.js');

const BACK = 0x00192D;
const INK = 0xCC0000;

function raster() {
  const r = new Raster(800, 600);
  r.box(0, 0, 800, 600, BACK);
  return r;
}

// The set pixels of a rectangle of the buffer as rows of "#" and ".".
function picture(r, left, top, right, bottom, colour) {
  const rows = [];
  for (let y = top; y <= bottom; y++) {
    let row = '';
    for (let x = left; x <= right; x++) row += r.get(x, y) === colour ? '#' : '.';
    rows.push(row);
  }
  return rows;
}

test('a box covers both corners; the screen-wide background is clipped', () => {
  const r = raster();
  r.box(12, 10, 10, 13, INK);  // corners in any order
  assert.deepEqual(picture(r, 9, 9, 13, 14, INK),
                   ['.....', '.###.', '.###.', '.###.', '.###.', '.....']);
  r.box(40, 10, 40, 15, INK);  // no width: a line with both ends
  assert.deepEqual([r.get(40, 15), r.get(40, 16), r.get(41, 15)], [INK, BACK, BACK]);
  assert.equal(r.get(799, 599), BACK);
});

test('an outline covers both corners', () => {
  const r = raster();
  r.rectangle(54, 53, 50, 50, INK);  // corners in any order
  assert.deepEqual(picture(r, 49, 49, 55, 54, INK),
                   ['.......', '.#####.', '.#...#.', '.#...#.', '.#####.', '.......']);
  r.rectangle(60, 60, 60, 62, INK);  // no width: a line with both ends
  assert.deepEqual([r.get(60, 60), r.get(60, 62), r.get(60, 63)], [INK, INK, BACK]);
});

test('a filled circle of radius 10 has the library\'s row widths', () => {
  const r = raster();
  r.filledCircle(120, 120, 10, INK);
  const widths = picture(r, 100, 110, 140, 130, INK).map((row) => row.split('#').length - 1);
  assert.deepEqual(widths, [3, 9, 11, 15, 17, 19, 19, 21, 21, 21, 21, 21, 21, 21, 19, 19, 17,
                            15, 11, 9, 3]);
  assert.equal(picture(r, 100, 109, 140, 109, INK)[0].includes('#'), false);
  assert.equal(r.get(120, 120), INK);
});

test('lines pick the pixels of the renderer, from their first end', () => {
  const r = raster();
  r.line(240, 100, 300, 90, INK);
  r.line(400, 90, 460, 100, INK);
  // Distance from the first end's row, one digit per column ("a" for 10).
  const rise = (x0, x1, row, sign) => {
    let text = '';
    for (let x = x0; x <= x1; x++) {
      let y = 80;
      while (r.get(x, y) !== INK) y++;
      text += (sign * (y - row)).toString(16);
    }
    return text;
  };
  assert.equal(rise(240, 300, 100, -1),
               '000111111222222333333444444555555666666777777888888999999aaaa');
  assert.equal(rise(400, 460, 90, 1),
               '000111111222222333333444444555555666666777777888888999999aaaa');
});

test('the flood fill paints the arrow head from inside and stops at its border', () => {
  for (const side of [0, 1]) {
    const r = raster();
    const cx = 400;
    if (side === 0) {
      r.line(cx, 90, cx + 60, 100, INK);
      r.line(cx, 110, cx + 60, 100, INK);
      r.line(cx, 90, cx, 110, INK);
      r.floodFill(cx + 10, 100, INK, INK);
    } else {
      r.line(cx - 60, 100, cx, 90, INK);
      r.line(cx - 60, 100, cx, 110, INK);
      r.line(cx, 90, cx, 110, INK);
      r.floodFill(cx - 10, 100, INK, INK);
    }
    const inside = side === 0 ? [cx + 30, 100] : [cx - 30, 100];
    assert.equal(r.get(...inside), INK, `side ${side}: the head is not filled`);
    for (const [x, y] of [[cx, 89], [cx, 111], [cx + 61, 100], [cx - 61, 100], [cx + 30, 92]]) {
      assert.equal(r.get(x, y), BACK, `side ${side}: the fill leaked to ${x},${y}`);
    }
  }
});

test('glyphs: the top bit is the leftmost pixel, unset bits leave the background', () => {
  const glyphs = new Uint8Array(2048);
  glyphs[0x41 * 8] = 0x81;      // "A": row 0, leftmost and rightmost pixels
  glyphs[0xB9 * 8 + 7] = 0x40;  // byte B9: row 7, second pixel
  const r = raster();
  r.font = glyphs;
  r.text(10, 20, 'A\xb9', INK);
  assert.deepEqual(picture(r, 10, 20, 25, 20, INK)[0], '#......#........');
  assert.deepEqual(picture(r, 10, 27, 25, 27, INK)[0], '.........#......');
  assert.equal(fontFromHex('00ff81').join(','), '0,255,129');
});
