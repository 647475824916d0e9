/*
 * Checks LineReader through whole-text line splitting, reads past the end, a mixed field sequence
 * with quotes and line ends, and the 4096-byte field cap.
 */
#include "analyzer/reading/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obleg::analyzer {
namespace {

// Reads until atEnd(), so text ending in LF gives no trailing empty line.
std::vector<std::string> allLines(std::string_view text) {
  LineReader reader(text);
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.emplace_back(reader.readLine());
  return lines;
}

TEST(LineReader, DropsOnlyTheCarriageReturnOfALineEnd) {
  // Traced: "a\r\n" gives "a"; "b\rc\n" keeps its inner CR; "\rd\r" keeps the leading CR and loses
  // the final one.
  EXPECT_EQ(allLines("a\r\nb\rc\n\rd\r"), (std::vector<std::string>{"a", "b\rc", "\rd"}));
  EXPECT_EQ(allLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  // The line is "a\r\r" before trimming, and only the CR right before the LF goes.
  EXPECT_EQ(allLines("a\r\r\n"), (std::vector<std::string>{"a\r"}));
  EXPECT_EQ(allLines("x\ry\rz"), (std::vector<std::string>{"x\ry\rz"}));
  EXPECT_TRUE(allLines("").empty());
}

TEST(LineReader, YieldsEmptyLinesPastTheEnd) {
  LineReader reader("only\n");
  EXPECT_EQ(reader.readLine(), "only");
  EXPECT_TRUE(reader.atEnd());
  // Past the end both reads give empty text and the position stays at the end.
  EXPECT_EQ(reader.readLine(), "");
  EXPECT_EQ(reader.readField(), "");
}

TEST(LineReader, ReadsCommaSeparatedFields) {
  // Blank and tab are skipped; "x\r\n" ends on CR LF; the lone "\n" is an empty field; the comma
  // inside the quotes is kept and "junk" is dropped up to the next comma.
  LineReader reader(" \t<td>Wilki</td>,x\r\n\n\"a,b\"junk,c\n\"open\r\nnext,a\rb\r");
  EXPECT_EQ(reader.readField(), "<td>Wilki</td>");
  EXPECT_EQ(reader.readField(), "x");
  EXPECT_EQ(reader.readField(), "");  // an empty line is an empty field
  EXPECT_EQ(reader.readField(), "a,b");
  EXPECT_EQ(reader.readField(), "c");
  EXPECT_EQ(reader.readField(), "open");  // a quote left open ends at the line end
  EXPECT_EQ(reader.readField(), "next");
  // The CR between a and b is not a line end; the final CR is, so it is consumed and the reader
  // ends.
  EXPECT_EQ(reader.readField(), "a\rb");  // a lone CR is no line end
  EXPECT_TRUE(reader.atEnd());
}

TEST(LineReader, KeepsAtMost4096BytesOfAField) {
  // Both an unquoted and a quoted 5000-byte field are cut to 4096, and the next fields "y" and "z"
  // still start in the right place.
  const std::string text =
      std::string(5000, 'x') + ",y\n\"" + std::string(5000, 'q') + "\",z\n";
  LineReader reader(text);
  EXPECT_EQ(reader.readField(), std::string(4096, 'x'));
  EXPECT_EQ(reader.readField(), "y");
  EXPECT_EQ(reader.readField(), std::string(4096, 'q'));
  EXPECT_EQ(reader.readField(), "z");
}

}  // namespace
}  // namespace obleg::analyzer
