/*
 * Runs a batch of indexed tasks on the calling thread together with helper threads. runAll
 * publishes the task under the mutex and advances batch_. Every thread then claims indices from
 * next_ until they pass count_, and runAll waits on done_ until each helper has finished the
 * batch.
 */
#include "analyzer/run/task_pool.h"

namespace obleg {

TaskPool::TaskPool(int helpers) {
  for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { helperLoop(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

void TaskPool::work() {
  for (size_t i = next_++; i < count_; i = next_++) (*task_)(i);
}

void TaskPool::runAll(size_t count, const std::function<void(size_t)>& task) {
  // With no helpers, or one task or none, everything runs inline and no thread is woken.
  if (helpers_.empty() || count <= 1) {
    for (size_t i = 0; i < count; ++i) task(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    // Every helper wakes for every batch and decrements this counter once, even when it claims no
    // index.
    busyHelpers_ = helpers_.size();
    ++batch_;
  }
  wake_.notify_all();
  work();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return busyHelpers_ == 0; });
  task_ = nullptr;
}

void TaskPool::helperLoop() {
  uint64_t seen = 0;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      // Comparing against the batch number, not a flag, makes each helper run each batch exactly
      // once.
      wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
      if (stop_) return;
      seen = batch_;
    }
    work();
    {
      std::lock_guard lock(mutex_);
      if (--busyHelpers_ == 0) done_.notify_one();
    }
  }
}

}  // namespace obleg
