/*
 * Checks analysisThreadCount against a table: a whole number is kept up to 256, and anything else
 * falls back to the core count clamped to 1..256.
 */
#include "analyzer/run/thread_count.h"

#include <gtest/gtest.h>

namespace obleg::analyzer {
namespace {

TEST(AnalysisThreadCount, TakesAWholeNumberElseOnePerCore) {
  struct Case {
    const char* setting;
    unsigned cores;
    int threads;
  };
  // {"16", 2, 16} shows that a setting may exceed the core count, and {nullptr, 0, 1} shows that
  // unknown cores still give one thread.
  const Case cases[] = {
      {nullptr, 8, 8}, {nullptr, 0, 1}, {"1", 8, 1},    {"3", 8, 3},   {"16", 2, 16},
      {"0", 8, 8},     {"-2", 8, 8},    {"", 6, 6},     {"4x", 8, 8},  {" 4", 8, 8},
      {"two", 4, 4},   {"100000", 8, 256}, {"99999999999", 8, 8}, {nullptr, 1000, 256},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(analysisThreadCount(c.setting, c.cores), c.threads)
        << (c.setting ? c.setting : "unset") << ", " << c.cores;
  }
}

}  // namespace
}  // namespace obleg::analyzer
