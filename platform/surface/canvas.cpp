/*
 * Owns an XRGB8888 surface in memory and a software renderer that draws into it. SDL2_gfx
 * primitives go through the renderer, which may queue its work. Flood fill, text and pixel reads
 * touch the pixel memory directly, so each first calls finishRendering to flush what is queued.
 * Colours come in as 0xRRGGBB and are mapped to the surface's format, so pixels written directly
 * and read back compare exactly.
 */
#include "platform/surface/canvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL2_gfxPrimitives.h>

namespace obleg::platform {

namespace {

// The channels are taken by shifting and truncating to a byte, e.g. 0x336699 gives 0x33, 0x66 and
// 0x99.
Uint8 red(Rgb c) { return static_cast<Uint8>(c >> 16); }
Uint8 green(Rgb c) { return static_cast<Uint8>(c >> 8); }
Uint8 blue(Rgb c) { return static_cast<Uint8>(c); }

// SDL2_gfx takes 16-bit coordinates, so values are clamped rather than wrapped, e.g. 40000 becomes
// 32767 and -40000 becomes -32768.
Sint16 coordinate(int value) {
  if (value < -32768) return -32768;
  if (value > 32767) return 32767;
  return static_cast<Sint16>(value);
}

}  // namespace

Canvas::Canvas(int width, int height, const std::array<unsigned char, 2048>& font)
    : width_(width), height_(height), font_(font) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  // Without a surface no renderer is made, and valid() reports false.
  if (surface_ == nullptr) return;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

Canvas::~Canvas() {
  // The renderer goes before the surface it draws into.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

// boxRGBA: SDL_RenderFillRect of both corners inclusive, opaque (no blending).
void Canvas::box(int x1, int y1, int x2, int y2, Rgb colour) {
  boxRGBA(renderer_, coordinate(x1), coordinate(y1), coordinate(x2), coordinate(y2), red(colour),
          green(colour), blue(colour), 255);
}

// Four hlineRGBA/vlineRGBA: the border runs through both corners. (SDL2_gfx's
// rectangleRGBA would leave out the right and bottom edges.)
void Canvas::outline(int x1, int y1, int x2, int y2, Rgb colour) {
  const Uint8 r = red(colour), g = green(colour), b = blue(colour);
  hlineRGBA(renderer_, coordinate(x1), coordinate(x2), coordinate(y1), r, g, b, 255);
  hlineRGBA(renderer_, coordinate(x1), coordinate(x2), coordinate(y2), r, g, b, 255);
  vlineRGBA(renderer_, coordinate(x1), coordinate(y1), coordinate(y2), r, g, b, 255);
  vlineRGBA(renderer_, coordinate(x2), coordinate(y1), coordinate(y2), r, g, b, 255);
}

// lineRGBA: SDL_RenderDrawLine, SDL's Bresenham line with both end points.
void Canvas::line(int x1, int y1, int x2, int y2, Rgb colour) {
  lineRGBA(renderer_, coordinate(x1), coordinate(y1), coordinate(x2), coordinate(y2), red(colour),
           green(colour), blue(colour), 255);
}

// filledCircleRGBA: SDL2_gfx's own integer circle algorithm, filled with
// horizontal spans (not the anti-aliased variant).
void Canvas::filledCircle(int x, int y, int radius, Rgb colour) {
  filledCircleRGBA(renderer_, coordinate(x), coordinate(y), coordinate(radius), red(colour),
                   green(colour), blue(colour), 255);
}

void Canvas::floodFill(int x, int y, Rgb fill, Rgb border) {
  finishRendering();
  const uint32_t fillRaw = raw(fill);
  const uint32_t borderRaw = raw(border);
  // Border and fill colours both stop the fill. Already-filled pixels are never visited again,
  // which ends the loop, and a start on either colour fills nothing.
  const auto open = [&](int px, int py) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return false;
    const uint32_t p = rawPixel(px, py);
    return p != borderRaw && p != fillRaw;
  };
  // Scanline fill: each popped seed fills its whole run along the row and
  // seeds the rows above and below.
  std::vector<std::pair<int, int>> seeds;
  if (open(x, y)) seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // A seed may have been filled by another run after it was pushed, so it is tested again when
    // popped.
    if (!open(sx, sy)) continue;
    int left = sx;
    while (open(left - 1, sy)) --left;
    int right = sx;
    while (open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) setPixel(px, sy, fillRaw);
    // Pushes one seed per run of open pixels in the neighbouring row, e.g. open, open, border,
    // open gives seeds at the first and the fourth pixel.
    for (int ny : {sy - 1, sy + 1}) {
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) seeds.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
}

void Canvas::text(int x, int y, std::string_view text, Rgb colour) {
  finishRendering();
  const uint32_t value = raw(colour);
  for (size_t i = 0; i < text.size(); ++i) {
    // The glyph index is the unsigned byte, 0 to 255, so 8 * glyph + row stays below 2048; 'A'
    // (65) starts at byte 520.
    const int glyph = static_cast<unsigned char>(text[i]);
    const int left = x + 8 * static_cast<int>(i);
    for (int row = 0; row < 8; ++row) {
      const unsigned bits = font_[8 * glyph + row];
      for (int column = 0; column < 8; ++column)
        if ((bits & (0x80u >> column)) != 0) setPixel(left + column, y + row, value);
    }
  }
}

Rgb Canvas::pixel(int x, int y) {
  // The bounds are checked before any flush; outside the surface the result, 0, is the same as
  // black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  finishRendering();
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(rawPixel(x, y), surface_->format, &r, &g, &b);
  return (Rgb{r} << 16) | (Rgb{g} << 8) | b;
}

// Three bytes per pixel with no row padding, from the top row down; 800 x 600 gives 1,440,000
// bytes.
std::vector<unsigned char> Canvas::rgbRows() {
  finishRendering();
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(rawPixel(x, y), surface_->format, &r, &g, &b);
      rows.push_back(r);
      rows.push_back(g);
      rows.push_back(b);
    }
  }
  return rows;
}

SDL_Surface* Canvas::surface() {
  finishRendering();
  return surface_;
}

void Canvas::finishRendering() { SDL_RenderFlush(renderer_); }

void Canvas::setPixel(int x, int y, uint32_t value) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Rows are stepped by pitch, since a surface row may be longer than width times 4 bytes.
  auto* row = static_cast<unsigned char*>(surface_->pixels) + y * surface_->pitch;
  reinterpret_cast<uint32_t*>(row)[x] = value;
}

// Not clipped: callers check bounds first, as open and pixel do, or loop only inside the surface
// as rgbRows does.
uint32_t Canvas::rawPixel(int x, int y) const {
  const auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x];
}

uint32_t Canvas::raw(Rgb colour) const {
  // Converts to the surface's own pixel value, so it can be compared with rawPixel and written by
  // setPixel unchanged.
  return SDL_MapRGB(surface_->format, red(colour), green(colour), blue(colour));
}

}  // namespace obleg::platform
