// The 8 x 8 font in which the player writes every text: 256 glyphs of 8 rows,
// in the layout SDL2_gfx's gfxPrimitivesSetFont takes. Polish letters stand at
// their ISO-8859-2 places (replay text) and at the Windows-1250 places of
// ą Ą ś Ś ź Ź (the program's own texts), so both encodings read right.
#pragma once

#include <array>

namespace obleg::replay {

// Byte 8 * c + r is row r (top first) of the glyph of character c;
// the most significant bit is the leftmost pixel.
const std::array<unsigned char, 2048>& glyphs8x8();

}  // namespace obleg::replay
