#include "platform/cores.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace obleg::platform {
namespace {

TEST(UsableCores, FollowsTheAffinityOfTheCaller) {
  const unsigned all = usableCores();
  EXPECT_GE(all, 1u);
  if (std::thread::hardware_concurrency() > 0) {
    EXPECT_LE(all, std::thread::hardware_concurrency());
  }
#if defined(__linux__)
  // A thread bound to one core, as `taskset -c N` binds a program, sees one.
  unsigned seen = 0;
  std::thread bound([&] {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    int first = 0;
    while (!CPU_ISSET(first, &set)) ++first;
    CPU_ZERO(&set);
    CPU_SET(first, &set);
    ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
    seen = usableCores();
  });
  bound.join();
  EXPECT_EQ(seen, 1u);
#endif
}

}  // namespace
}  // namespace obleg::platform
