// An 800 x 600 drawing surface in memory: SDL2_gfx's non-anti-aliased
// primitives through SDL's software renderer, and our own flood fill and
// 8 x 8 text on the same pixels. Everything is deterministic: the same calls
// give the same pixels, with or without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace obleg::platform {

// A colour as 0xRRGGBB.
using Rgb = uint32_t;

class Canvas {
 public:
  // `font`: 256 glyphs of 8 rows, most significant bit leftmost.
  Canvas(int width, int height, const std::array<unsigned char, 2048>& font);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool valid() const { return renderer_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The primitives take corners and end points as given, both included.
  void box(int x1, int y1, int x2, int y2, Rgb colour);      // filled rectangle
  void outline(int x1, int y1, int x2, int y2, Rgb colour);  // rectangle border
  void line(int x1, int y1, int x2, int y2, Rgb colour);
  void filledCircle(int x, int y, int radius, Rgb colour);
  // Fills from (x, y) across 4-connected pixels up to pixels of `border`.
  void floodFill(int x, int y, Rgb fill, Rgb border);
  // Single-byte text, each character an 8 x 8 cell from (x, y) to the right;
  // only the glyphs' set pixels are drawn.
  void text(int x, int y, std::string_view text, Rgb colour);

  Rgb pixel(int x, int y);  // 0 outside the surface
  // Rows of R, G, B bytes from the top, for image files.
  std::vector<unsigned char> rgbRows();
  // The pixels, for showing them in a window; every drawing is finished.
  SDL_Surface* surface();

 private:
  void finishRendering();
  void setPixel(int x, int y, uint32_t value);
  uint32_t rawPixel(int x, int y) const;
  uint32_t raw(Rgb colour) const;

  int width_;
  int height_;
  const std::array<unsigned char, 2048>& font_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace obleg::platform
