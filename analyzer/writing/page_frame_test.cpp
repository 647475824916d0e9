#include "analyzer/writing/page_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/base/encoding.h"

namespace obleg::analyzer {
namespace {

// Text recoded in memory gets the bytes a page opened with openPage gets,
// wherever a non-ASCII byte stands: inside an eight-byte word or in the tail.
TEST(RecodePageText, MapsEveryByteAsOpenPageDoes) {
  const platform::ByteMap& map = cp1250ToIsoMap();
  for (size_t length : {1u, 7u, 8u, 9u, 23u}) {
    for (int byte = 0; byte < 256; ++byte) {
      for (size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(byte);
        std::string expected = text;
        expected[at] = static_cast<char>(map[static_cast<unsigned char>(byte)]);
        recodePageText(text);
        ASSERT_EQ(text, expected) << length << " " << byte << " " << at;
      }
    }
  }
  // Ś Ź ś ź Ą ą in Windows-1250 differ from ISO-8859-2.
  std::string letters = "\x8C\x8F\x9C\x9F\xA5\xB9";
  recodePageText(letters);
  EXPECT_EQ(letters, "\xA6\xAC\xB6\xBC\xA1\xB1");
}

}  // namespace
}  // namespace obleg::analyzer
