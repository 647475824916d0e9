#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace obleg::platform {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr bool kOwnHeap = true;
#else
constexpr bool kOwnHeap = false;  // the allocator is not the C library's
#endif

// Frees 64 MB of touched blocks that stay in the heap: each is held in place
// by a small live block after it, so the heap's top is never free.
std::vector<std::unique_ptr<char[]>> leaveFreedBlocks() {
  keepFreedMemoryForReuse();
  std::vector<std::unique_ptr<char[]>> large, pins;
  for (int i = 0; i < 64; ++i) {
    large.emplace_back(new char[1 << 20]);
    std::memset(large.back().get(), 1, 1 << 20);
    pins.emplace_back(new char[64]);
  }
  large.clear();
  return pins;
}

TEST(Memory, GivesFreedMemoryBackOnlyAboveTheBound) {
  if (!kOwnHeap) GTEST_SKIP() << "only the C library's heap is trimmed";
  const auto pins = leaveFreedBlocks();
  const size_t held = residentMemoryBytes();
  ASSERT_GT(held, size_t{64} << 20);
  EXPECT_FALSE(giveBackFreedMemoryAbove(held + (size_t{64} << 20)));
  EXPECT_GE(residentMemoryBytes() + (size_t{8} << 20), held);  // kept for reuse
  EXPECT_TRUE(giveBackFreedMemoryAbove(size_t{16} << 20));
  EXPECT_LT(residentMemoryBytes() + (size_t{48} << 20), held);
}

}  // namespace
}  // namespace obleg::platform
