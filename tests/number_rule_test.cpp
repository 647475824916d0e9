// The number rule, one table for every reader of it: the scanner itself, the
// replay file's fields and the analyzer's report numbers. The browser model
// reads the same table in site/replay_model.test.js.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/base/text_functions.h"
#include "replay/number_scan.h"
#include "replay/replay_reader.h"

namespace obleg {
namespace {

struct NumberCase {
  std::string text;
  std::string number;
  int64_t rounded = 0;
};

std::string unescapeTabs(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\t") == 0) {
      out += '\t';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<NumberCase> readCases() {
  std::ifstream in(std::string(OBLEG_SOURCE_DIR) + "/replay/testdata/number_cases.txt");
  std::vector<NumberCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t first = line.find('|');
    const size_t second = line.find('|', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      ADD_FAILURE() << "malformed case: " << line;
      continue;
    }
    cases.push_back({unescapeTabs(line.substr(0, first)),
                     line.substr(first + 1, second - first - 1),
                     std::stoll(line.substr(second + 1))});
  }
  return cases;
}

TEST(NumberRule, EveryReaderFollowsTheSharedTable) {
  const std::vector<NumberCase> cases = readCases();
  ASSERT_GT(cases.size(), 30u);
  for (const NumberCase& c : cases) {
    SCOPED_TRACE('"' + c.text + '"');
    EXPECT_EQ(replay::leadingNumber(c.text), c.number);
    EXPECT_EQ(replay::replayNumber(c.text), c.rounded);
    EXPECT_EQ(analyzer::readInt(c.text), c.rounded);
  }
}

}  // namespace
}  // namespace obleg
