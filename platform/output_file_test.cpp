#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace obleg::platform {
namespace {

// Bytes of every value at every offset, longer than the write buffer, so
// mapped bytes land on word edges, in the tail and across buffer parts.
std::string allByteValues(size_t size) {
  std::string bytes(size, 'a');
  for (size_t i = 0; i < size; i += 5) bytes[i] = static_cast<char>((i * 7) % 256);
  return bytes;
}

std::string mappedOneByOne(std::string bytes, const ByteMap& map) {
  for (char& c : bytes) c = static_cast<char>(map[static_cast<unsigned char>(c)]);
  return bytes;
}

TEST(OutputFile, WritesEveryByteThroughItsMap) {
  ByteMap highOnly{};
  ByteMap withAscii{};
  for (size_t b = 0; b < 256; ++b) {
    highOnly[b] = static_cast<unsigned char>(b < 0x80 ? b : 255 - b);
    withAscii[b] = static_cast<unsigned char>(b == 'a' ? 'b' : b);
  }
  const std::string bytes = allByteValues(200000 + 3);
  TempFolder folder;
  // Without a map, a part larger than the buffer goes out whole after the
  // bytes still buffered before it.
  for (const ByteMap* map :
       std::initializer_list<const ByteMap*>{&highOnly, &withAscii, nullptr}) {
    const auto path = folder.path() / "page.html";
    OutputFile file;
    ASSERT_TRUE(file.open(path, OutputFile::Mode::kCreate, map));
    file.write(std::string_view(bytes).substr(0, 13));  // small writes before and after
    file.write(std::string_view(bytes).substr(13, 150000));
    file.write(std::string_view(bytes).substr(150013));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(TempFolder::read(path), map ? mappedOneByOne(bytes, *map) : bytes);
  }
}

TEST(OutputFile, AppendsAndTellsWhetherTheFileWasEmpty) {
  TempFolder folder;
  const auto path = folder.path() / "log.txt";
  OutputFile file;
  ASSERT_TRUE(file.open(path, OutputFile::Mode::kAppend));
  EXPECT_TRUE(file.startedEmpty());
  file.writeLine("one");
  ASSERT_TRUE(file.close());
  ASSERT_TRUE(file.open(path, OutputFile::Mode::kAppend));
  EXPECT_FALSE(file.startedEmpty());
  file.writeLine("two");
  ASSERT_TRUE(file.close());
  EXPECT_EQ(TempFolder::read(path), "one\r\ntwo\r\n");
  EXPECT_FALSE(file.open(folder.path() / "missing" / "x.txt", OutputFile::Mode::kCreate));
}

}  // namespace
}  // namespace obleg::platform
