// A control's place in a window: pixels of a 96 dpi screen from the top left
// corner of the window's client area. Shared by the window layouts and the
// toolkits that draw them.
#pragma once

namespace obleg::platform {

struct ControlBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// True when `inner` lies wholly inside `outer`.
constexpr bool contains(ControlBox outer, ControlBox inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace obleg::platform
