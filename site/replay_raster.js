// A pixel buffer with the drawing operations of the desktop player's graphics facility,
// rasterised the same way pixel for pixel: no anti-aliasing, the same end points of boxes,
// outlines and lines, the same rows of a filled circle, the same boundary flood fill and
// the same 8 x 8 glyphs. Colours are 0xRRGGBB numbers.
'use strict';

(function (exports) {
  class Raster {
    constructor(width, height) {
      this.width = width;
      this.height = height;
      this.pixels = new Uint32Array(width * height);  // 0xRRGGBB per pixel
      this.font = null;  // 2048 bytes: 256 glyphs x 8 rows, leftmost pixel in the top bit
    }

    pixel(x, y, colour) {
      if (x < 0 || y < 0 || x >= this.width || y >= this.height) return;
      this.pixels[y * this.width + x] = colour;
    }

    get(x, y) {
      return this.pixels[y * this.width + x];
    }

    // Both corners included, clipped to the buffer.
    fillRect(left, top, right, bottom, colour) {
      const x0 = Math.max(left, 0);
      const x1 = Math.min(right, this.width - 1);
      const y0 = Math.max(top, 0);
      const y1 = Math.min(bottom, this.height - 1);
      for (let y = y0; y <= y1; y++) {
        this.pixels.fill(colour, y * this.width + x0, y * this.width + x1 + 1);
      }
    }

    // A filled rectangle between two corners in any order, both included.
    box(x1, y1, x2, y2, colour) {
      this.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.max(x1, x2), Math.max(y1, y2),
                    colour);
    }

    // The border of the rectangle between two corners, both included: four lines, as the
    // desktop player draws it (the library's own rectangle would leave out the right and
    // bottom edges).
    rectangle(x1, y1, x2, y2, colour) {
      this.box(x1, y1, x2, y1, colour);
      this.box(x1, y2, x2, y2, colour);
      this.box(x1, y1, x1, y2, colour);
      this.box(x2, y1, x2, y2, colour);
    }

    // Bresenham from (x1, y1) to (x2, y2), both ends drawn; the order of the ends matters
    // for which pixel a tie picks, as in the renderer the desktop player draws with.
    line(x1, y1, x2, y2, colour) {
      if (x1 === x2 || y1 === y2) {
        this.box(x1, y1, x2, y2, colour);
        return;
      }
      const dx = Math.abs(x2 - x1);
      const dy = Math.abs(y2 - y1);
      let count, d, dinc1, dinc2, xinc1, xinc2, yinc1, yinc2;
      if (dx >= dy) {
        count = dx + 1;
        d = 2 * dy - dx;
        dinc1 = dy * 2;
        dinc2 = (dy - dx) * 2;
        xinc1 = 1; xinc2 = 1; yinc1 = 0; yinc2 = 1;
      } else {
        count = dy + 1;
        d = 2 * dx - dy;
        dinc1 = dx * 2;
        dinc2 = (dx - dy) * 2;
        xinc1 = 0; xinc2 = 1; yinc1 = 1; yinc2 = 1;
      }
      if (x1 > x2) { xinc1 = -xinc1; xinc2 = -xinc2; }
      if (y1 > y2) { yinc1 = -yinc1; yinc2 = -yinc2; }
      let x = x1;
      let y = y1;
      for (let i = 0; i < count; i++) {
        this.pixel(x, y, colour);
        if (d < 0) {
          d += dinc1; x += xinc1; y += yinc1;
        } else {
          d += dinc2; x += xinc2; y += yinc2;
        }
      }
    }

    // A filled circle as the graphics library draws it: a midpoint ellipse traced at four
    // times the resolution, each step drawing the vertical spans of the four quadrants.
    filledCircle(cx, cy, radius, colour) {
      if (radius < 0) return;
      if (radius === 0) {
        this.pixel(cx, cy, colour);
        return;
      }
      const spans = (dx, dy) => {
        this.box(cx + dx, cy - dy, cx + dx, cy + dy, colour);
        if (dx !== 0) this.box(cx - dx, cy - dy, cx - dx, cy + dy, colour);
      };
      const scale = radius >= 512 ? 1 : radius >= 256 ? 2 : 4;
      let shownX = 0;
      let shownY = radius;
      spans(0, radius);
      const r = radius * scale;
      const r2 = r * r;
      const twoR2 = 2 * r2;
      let x = 0;
      let y = r;
      let deltaX = 0;
      let deltaY = twoR2 * y;
      let error = r2 - r2 * r + Math.trunc(r2 / 4);
      while (deltaX <= deltaY) {
        x++;
        deltaX += twoR2;
        error += deltaX + r2;
        if (error >= 0) {
          y--;
          deltaY -= twoR2;
          error -= deltaY;
        }
        const sx = Math.trunc(x / scale);
        const sy = Math.trunc(y / scale);
        if (sx !== shownX) {
          spans(sx, sy);
          shownX = sx;
          shownY = sy;
        }
      }
      if (y <= 0) return;
      error = r2 * x * (x + 1) + Math.trunc((r2 + 3) / 4) + r2 * (y - 1) * (y - 1) - r2 * r2;
      while (y > 0) {
        y--;
        deltaY -= twoR2;
        error += r2;
        error -= deltaY;
        if (error <= 0) {
          x++;
          deltaX += twoR2;
          error += deltaX;
        }
        const sx = Math.trunc(x / scale);
        const sy = Math.trunc(y / scale);
        if (sx !== shownX) {
          // One span per new column: the rows in between are covered by this span.
          if (shownY - 1 >= sy) spans(sx, shownY - 1);
          shownX = sx;
          shownY = sy;
        }
      }
    }

    // Paints the 4-connected area around (x, y) up to the pixels of the border colour.
    floodFill(x, y, colour, border) {
      if (x < 0 || y < 0 || x >= this.width || y >= this.height) return;
      const w = this.width;
      const stack = [y * w + x];
      while (stack.length > 0) {
        const at = stack.pop();
        const p = this.pixels[at];
        if (p === border || p === colour) continue;
        this.pixels[at] = colour;
        const px = at % w;
        if (px > 0) stack.push(at - 1);
        if (px < w - 1) stack.push(at + 1);
        if (at >= w) stack.push(at - w);
        if (at + w < this.pixels.length) stack.push(at + w);
      }
    }

    // Draws the set pixels of each glyph; the rest stays as it was. `text` holds one
    // character per byte (codes 0-255), 8 pixels apart.
    text(x, y, text, colour) {
      const font = this.font;
      if (!font) return;
      for (let i = 0; i < text.length; i++) {
        const glyph = (text.charCodeAt(i) & 0xff) * 8;
        const left = x + 8 * i;
        for (let row = 0; row < 8; row++) {
          const bits = font[glyph + row];
          if (bits === 0) continue;
          for (let column = 0; column < 8; column++) {
            if (bits & (0x80 >> column)) this.pixel(left + column, y + row, colour);
          }
        }
      }
    }

    // Copies the pixels into canvas image data (RGBA bytes).
    toImageData(data) {
      for (let i = 0, j = 0; i < this.pixels.length; i++, j += 4) {
        const p = this.pixels[i];
        data[j] = p >>> 16;
        data[j + 1] = (p >>> 8) & 0xff;
        data[j + 2] = p & 0xff;
        data[j + 3] = 255;
      }
    }
  }

  // The glyph table as the page carries it: 4096 hexadecimal digits.
  function fontFromHex(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    return bytes;
  }

  exports.Raster = Raster;
  exports.fontFromHex = fontFromHex;
})(typeof module !== 'undefined' ? module.exports : (window.obleg = window.obleg || {}));
