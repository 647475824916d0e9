#include "analyzer/run/task_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace obleg {
namespace {

// Every task of every batch runs exactly once, and a batch is over when
// runAll returns: its results are all there.
TEST(TaskPool, RunsEachTaskOfABatchOnceBeforeReturning) {
  for (const int helpers : {0, 1, 4}) {
    TaskPool pool(helpers);
    for (size_t batch = 0; batch < 50; ++batch) {
      const size_t count = batch % 7;
      std::vector<int> runs(count, 0);
      std::atomic<int> total{0};
      pool.runAll(count, [&](size_t i) {
        ++runs[i];
        ++total;
      });
      EXPECT_EQ(total.load(), static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << helpers << " " << batch;
    }
  }
}

}  // namespace
}  // namespace obleg
