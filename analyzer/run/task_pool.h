// Helper threads that carry out one batch of independent tasks at a time for
// the calling thread, which takes part and returns once the whole batch is
// done. The run uses it to write the files of one accepted siege at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace obleg {

class TaskPool {
 public:
  explicit TaskPool(int helpers);
  ~TaskPool();
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  // Runs task(0) .. task(count - 1), in any order and at once; `task` must
  // not throw.
  void runAll(size_t count, const std::function<void(size_t)>& task);

 private:
  void helperLoop();
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;  // a batch has begun, or the pool stops
  std::condition_variable done_;  // the last helper has left the batch
  const std::function<void(size_t)>* task_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
  size_t busyHelpers_ = 0;
  uint64_t batch_ = 0;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace obleg
