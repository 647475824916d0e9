/*
 * Tests OutputStream against an in-memory OutputFiles. The fake records every write or append call
 * with its bytes and fails the calls whose positions are listed. The tests check the exact parts
 * handed over, the mapping, the create-then-append order, and that nothing is handed over after a
 * failed part.
 */
#include "platform/output_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace obleg::platform {
namespace {

// Files in memory; the calls listed in `failing` (counted from 1) fail.
class MemoryOutputFiles : public OutputFiles {
 public:
  bool createFolder(const std::filesystem::path&) override { return true; }
  std::vector<std::filesystem::path> emptyFolder(const std::filesystem::path&) override {
    return {};
  }
  bool writeFile(const std::filesystem::path& path, std::string_view bytes) override {
    calls.push_back("write " + std::string(bytes));
    if (fails()) return false;
    files[path.string()] = bytes;
    return true;
  }
  bool appendToFile(const std::filesystem::path& path, std::string_view bytes) override {
    calls.push_back("append " + std::string(bytes));
    if (fails()) return false;
    files[path.string()] += bytes;
    return true;
  }

  PageAppend appendToPage(const std::filesystem::path&, std::string_view,
                          std::string_view) override {
    return PageAppend::kFailed;  // not used by the stream
  }

  std::vector<size_t> failing;
  std::vector<std::string> calls;
  std::map<std::string, std::string> files;

 private:
  // calls already holds the current call when this runs, so its size is this call's number counted
  // from 1.
  bool fails() const {
    for (size_t call : failing) {
      if (call == calls.size()) return true;
    }
    return false;
  }
};

TEST(OutputStream, HandsOverFullPartsMappedAndTheRestAtClose) {
  MemoryOutputFiles files;
  files.files["p"] = "old";
  ByteMap upper{};
  // This is an identity map except for 'a'. keepsAscii is therefore false and the bytes are mapped
  // one by one.
  for (size_t b = 0; b < upper.size(); ++b) upper[b] = static_cast<unsigned char>(b);
  upper['a'] = 'A';
  // With parts of 4 bytes, "Abc\r" fills the first part and replaces "old" through writeFile.
  // "\nxA" is appended at close.
  OutputStream stream(files, "p", OutputFile::Mode::kCreate, &upper, 4);
  stream.writeLine("abc");  // "Abc\r\n": one full part and one byte
  stream.write("xa");
  EXPECT_EQ(files.calls, std::vector<std::string>{"write Abc\r"});
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(files.calls, (std::vector<std::string>{"write Abc\r", "append \nxA"}));
  EXPECT_EQ(files.files["p"], "Abc\r\nxA");
  // After close, writes are dropped and a second close repeats the earlier result without another
  // call.
  stream.write("late");
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(files.calls.size(), 2u);
}

TEST(OutputStream, AnEmptyStreamStillCreatesOrAppendsToItsFile) {
  MemoryOutputFiles files;
  files.files["old"] = "kept";
  {
    OutputStream created(files, "new", OutputFile::Mode::kCreate);
    OutputStream appended(files, "old", OutputFile::Mode::kAppend);
  }
  // Destructors run in reverse order, so the kAppend stream closes first. Each empty stream still
  // makes exactly one call.
  EXPECT_EQ(files.calls, (std::vector<std::string>{"append ", "write "}));
  EXPECT_EQ(files.files["new"], "");
  EXPECT_EQ(files.files["old"], "kept");
}

TEST(OutputStream, AfterAFailedPartTheLaterOnesAreDropped) {
  struct Case {
    const char* what;
    std::vector<size_t> failing;
    size_t calls;
  };
  const Case cases[] = {
      {"the first part", {1}, 1},
      {"a middle part", {2}, 2},
      {"the last part, handed over at close", {3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryOutputFiles files;
    files.failing = c.failing;
    // With parts of 2 bytes, "aabbc" becomes "aa", "bb" and then "c" at close. A failed call stops
    // the stream, so the call count equals the number of the failing call.
    OutputStream stream(files, "p", OutputFile::Mode::kAppend, nullptr, 2);
    stream.write("aabbc");
    EXPECT_FALSE(stream.close());
    EXPECT_FALSE(stream.close());
    EXPECT_EQ(files.calls.size(), c.calls);
  }
  MemoryOutputFiles files;
  files.failing = {1};
  OutputStream stream(files, "p", OutputFile::Mode::kCreate);
  stream.write("head");
  // The failed first part never created the file. "rows" is then dropped and close repeats the
  // failure without making a call.
  EXPECT_FALSE(stream.flush());
  stream.write("rows");
  EXPECT_FALSE(stream.close());
  EXPECT_EQ(files.calls.size(), 1u);
  EXPECT_EQ(files.files.count("p"), 0u);
}

}  // namespace
}  // namespace obleg::platform
