#include "analyzer/run/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
