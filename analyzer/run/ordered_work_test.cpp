#include "analyzer/run/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace obleg::analyzer {
namespace {

// Items are taken in index order whatever order the workers finish them in,
// and besides the item being taken at most `window` are made or waiting,
// even when taking is the slow part.
TEST(MakeInOrder, TakesInIndexOrderWithinTheWindow) {
  struct Case {
    size_t count;
    int threads;
    size_t window;
  };
  for (const Case& c : {Case{200, 8, 16}, Case{50, 3, 1}, Case{7, 16, 4}, Case{0, 4, 4}}) {
    std::atomic<size_t> inFlight{0};
    std::atomic<size_t> mostInFlight{0};
    std::vector<size_t> order;
    makeInOrder<std::string>(
        c.count, c.threads, c.window,
        [&](size_t i) {
          const size_t now = ++inFlight;
          size_t seen = mostInFlight.load();
          while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
          }
          // Later items finish first now and then.
          if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
          return std::to_string(i);
        },
        [&](size_t i, std::string& item) {
          EXPECT_EQ(item, std::to_string(i));
          order.push_back(i);
          std::this_thread::sleep_for(std::chrono::microseconds(100));
          --inFlight;
        });
    ASSERT_EQ(order.size(), c.count);
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    EXPECT_LE(mostInFlight.load(), c.window + 1) << c.count << " " << c.threads;
  }
}

// With weights, the items claimed and not yet taken never weigh more than the
// budget, except for one item heavier than the budget alone, which is made
// only once everything before it has been taken. Every item is still taken,
// in order, so no weight can stall the run.
TEST(MakeInOrder, WeightsBoundWhatIsInFlight) {
  struct Case {
    std::vector<size_t> weights;
    int threads;
    size_t budget;
  };
  std::vector<size_t> mixed;
  for (size_t i = 0; i < 120; ++i) mixed.push_back(i % 17 == 3 ? 50 : 1 + i % 4);
  const std::vector<Case> cases = {
      {mixed, 8, 10},                       // a few items heavier than the budget
      {std::vector<size_t>(60, 3), 8, 7},   // two at a time while the window allows ten
      {std::vector<size_t>(40, 9), 4, 5},   // every item too heavy: one at a time
      {{0, 0, 100, 0, 0, 100, 100}, 3, 1},  // weightless items around heavy ones
  };
  for (const Case& c : cases) {
    std::mutex mutex;
    size_t load = 0;  // weight of the items made or being made and not yet taken
    size_t claimed = 0;
    bool overBudget = false;
    std::vector<size_t> order;
    bool heavyTooEarly = false;
    auto enter = [&](size_t i) {
      std::lock_guard lock(mutex);
      const size_t w = c.weights[i];
      ++claimed;
      load += w;
      // Beyond the budget only when this one item is all there is.
      if (load > c.budget && load != w) overBudget = true;
      if (w > c.budget && order.size() != i) heavyTooEarly = true;
    };
    makeInOrder<size_t>(
        c.weights.size(), c.threads, 10, c.budget, [&](size_t i) { return c.weights[i]; },
        [&](size_t i) {
          enter(i);
          if (i % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
          return i;
        },
        [&](size_t i, size_t& item) {
          EXPECT_EQ(item, i);
          std::this_thread::sleep_for(std::chrono::microseconds(50));
          std::lock_guard lock(mutex);
          order.push_back(i);
          load -= c.weights[i];
        });
    EXPECT_FALSE(overBudget) << "budget " << c.budget;
    EXPECT_FALSE(heavyTooEarly) << "budget " << c.budget;
    ASSERT_EQ(order.size(), c.weights.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(claimed, c.weights.size());
  }
}

TEST(MakeInOrder, OneThreadMakesEachItemRightBeforeTakingIt) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::string> events;
  makeInOrder<int>(
      3, 1, 8,
      [&](size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        events.push_back("make " + std::to_string(i));
        return static_cast<int>(i);
      },
      [&](size_t i, int&) { events.push_back("take " + std::to_string(i)); });
  EXPECT_EQ(events, (std::vector<std::string>{"make 0", "take 0", "make 1", "take 1", "make 2",
                                              "take 2"}));
}

// A failure while taking ends the run: the workers stop, and nothing more is
// taken.
TEST(MakeInOrder, AnExceptionWhileTakingStopsTheWorkers) {
  std::atomic<size_t> made{0};
  size_t takes = 0;
  EXPECT_THROW(makeInOrder<int>(
                   1000, 4, 8,
                   [&](size_t i) {
                     ++made;
                     return static_cast<int>(i);
                   },
                   [&](size_t i, int&) {
                     ++takes;
                     if (i == 5) throw std::runtime_error("disk full");
                   }),
               std::runtime_error);
  EXPECT_EQ(takes, 6u);
  EXPECT_LE(made.load(), 6u + 8u);
}

}  // namespace
}  // namespace obleg::analyzer
