/*
 * Checks the player's font against SDL2_gfx's own font data. Every character outside the Polish
 * table must match that font row for row. Each Polish letter must differ from its Latin base in at
 * least one row, and must be the same glyph at its Windows-1250 place. The four ogonek letters
 * must keep their base's top seven rows and add ink on a bottom row that is empty in the base.
 */
#include "replay/glyphs_8x8.h"

#include <gtest/gtest.h>

#include <SDL2/SDL2_gfxPrimitives_font.h>

#include <set>
#include <string>

namespace obleg::replay {
namespace {

// Row r of character's glyph; character must lie in 0-255 and r in 0-7, or the index runs past the
// 2048 bytes.
unsigned char row(int character, int r) { return glyphs8x8()[8 * character + r]; }

struct PolishLetter {
  unsigned char iso;   // ISO-8859-2 place
  unsigned char base;  // the Latin letter it is drawn from
  int cp1250;          // Windows-1250 place where it differs, else -1
};

// 18 letters, 6 of which have a second place: 24 glyphs the font changes.
const PolishLetter kPolish[] = {
    {0xA1, 'A', 0xA5}, {0xC6, 'C', -1}, {0xCA, 'E', -1}, {0xA3, 'L', -1},
    {0xD1, 'N', -1},   {0xD3, 'O', -1}, {0xA6, 'S', 0x8C}, {0xAC, 'Z', 0x8F},
    {0xAF, 'Z', -1},   {0xB1, 'a', 0xB9}, {0xE6, 'c', -1}, {0xEA, 'e', -1},
    {0xB3, 'l', -1},   {0xF1, 'n', -1}, {0xF3, 'o', -1}, {0xB6, 's', 0x9C},
    {0xBC, 'z', 0x9F}, {0xBF, 'z', -1},
};

TEST(Glyphs8x8, EveryOtherCharacterIsTheBaseFontGlyph) {
  std::set<int> ours;
  for (const PolishLetter& letter : kPolish) {
    ours.insert(letter.iso);
    if (letter.cp1250 >= 0) ours.insert(letter.cp1250);
  }
  // 18 ISO places plus 6 Windows-1250 places give 24; fewer would mean two entries share a place,
  // so the comparison below would silently skip one.
  ASSERT_EQ(ours.size(), 24u);
  for (int c = 0; c < 256; ++c) {
    if (ours.count(c) != 0) continue;
    for (int r = 0; r < 8; ++r)
      ASSERT_EQ(row(c, r), gfxPrimitivesFontdata[8 * c + r]) << "character " << c << " row " << r;
  }
}

TEST(Glyphs8x8, PolishLettersAreMarkedVariantsOfTheirLatinLetters) {
  for (const PolishLetter& letter : kPolish) {
    SCOPED_TRACE(std::string("base ") + static_cast<char>(letter.base));
    int differing = 0;
    for (int r = 0; r < 8; ++r) {
      // A letter identical to its base would pass for that Latin letter, so at least one row must
      // differ.
      if (row(letter.iso, r) != row(letter.base, r)) ++differing;
      if (letter.cp1250 >= 0) {
        EXPECT_EQ(row(letter.cp1250, r), row(letter.iso, r));
      }
    }
    EXPECT_GE(differing, 1);
  }
  // Distinct glyphs for letters that share a base: Ź and Ż, ź and ż.
  int differing = 0;
  for (int r = 0; r < 8; ++r) differing += row(0xAC, r) != row(0xAF, r);
  EXPECT_GE(differing, 1);
  differing = 0;
  for (int r = 0; r < 8; ++r) differing += row(0xBC, r) != row(0xBF, r);
  EXPECT_GE(differing, 1);
}

TEST(Glyphs8x8, OgonekLettersKeepTheirLetterAndAddATailOnTheBottomRow) {
  for (int c : {0xA1, 0xCA, 0xB1, 0xEA}) {
    // Chained choice of base; 0xEA falls through to 'e'.
    const int base = c == 0xA1 ? 'A' : c == 0xCA ? 'E' : c == 0xB1 ? 'a' : 'e';
    for (int r = 0; r < 7; ++r) EXPECT_EQ(row(c, r), row(base, r)) << c;
    // The base's bottom row must be blank, so a non-zero row 7 in the Polish glyph can only be the
    // added tail.
    EXPECT_EQ(row(base, 7), 0);
    EXPECT_NE(row(c, 7), 0) << c;
  }
}

}  // namespace
}  // namespace obleg::replay
