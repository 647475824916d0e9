// Work made ahead on worker threads and taken in order on the calling thread.
//
// Items 0..count-1 are made by `make(i)` on `threads` worker threads and
// handed to `take(i, item)` on the calling thread strictly in index order.
// While item i is being taken, only items up to i + window are made or
// waiting, so memory does not grow with `count`. With one thread there are no
// workers: each item is made and taken on the calling thread in turn.
//
// `make` must not throw (it reports failure inside its item); an exception
// from `take` stops the workers and is passed on once they have finished.
//
// The weighted form also bounds what is in flight by size: `weight(i)` says
// how heavy item i will be (for a report, its file's bytes), and a worker
// claims the next item only while the items claimed and not yet taken weigh
// at most `budget` with it. An item heavier than the budget is still made,
// but only once every item before it has been taken, so a few huge items
// are made one at a time instead of side by side.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace obleg::analyzer {

template <typename Item, typename Make, typename Take, typename Weight>
void makeInOrder(size_t count, int threads, size_t window, size_t budget, Weight weight,
                 Make make, Take take) {
  if (threads <= 1 || count <= 1) {
    for (size_t i = 0; i < count; ++i) {
      Item item = make(i);
      take(i, item);
    }
    return;
  }
  window = std::max<size_t>(window, 1);
  std::mutex mutex;
  std::condition_variable made;  // an item is ready for the taker
  std::condition_variable room;  // the taker has moved on, or stops
  std::vector<std::optional<Item>> slots(window);
  size_t next = 0;   // the next index a worker claims
  size_t taken = 0;  // items handed to `take` so far
  bool stop = false;
  // Weight of the items claimed and not yet fully taken (the one being taken
  // counts until `take` returns).
  size_t load = 0;
  size_t pending = 0;  // how many items that is
  auto fits = [&] {
    if (next >= count) return true;
    const size_t heavy = weight(next);
    return pending == 0 || (heavy <= budget && load <= budget - heavy);
  };

  auto work = [&] {
    while (true) {
      size_t index;
      {
        std::unique_lock lock(mutex);
        room.wait(lock,
                  [&] { return stop || next >= count || (next < taken + window && fits()); });
        if (stop || next >= count) return;
        index = next++;
        load += weight(index);
        ++pending;
      }
      Item item = make(index);
      {
        std::lock_guard lock(mutex);
        slots[index % window] = std::move(item);
      }
      made.notify_one();
    }
  };

  std::vector<std::jthread> workers;
  // Stops and joins the workers however the taking ends.
  struct Stopper {
    std::mutex& mutex;
    bool& stop;
    std::condition_variable& room;
    std::vector<std::jthread>& workers;
    ~Stopper() {
      {
        std::lock_guard lock(mutex);
        stop = true;
      }
      room.notify_all();
      workers.clear();
    }
  } stopper{mutex, stop, room, workers};
  const size_t workerCount = std::min(static_cast<size_t>(threads), count);
  for (size_t t = 0; t < workerCount; ++t) workers.emplace_back(work);

  for (size_t i = 0; i < count; ++i) {
    std::optional<Item> item;
    {
      std::unique_lock lock(mutex);
      made.wait(lock, [&] { return slots[i % window].has_value(); });
      item = std::move(slots[i % window]);
      slots[i % window].reset();
      taken = i + 1;
    }
    room.notify_all();
    take(i, *item);
    item.reset();
    {
      std::lock_guard lock(mutex);
      load -= weight(i);
      --pending;
    }
    room.notify_all();
  }
}

template <typename Item, typename Make, typename Take>
void makeInOrder(size_t count, int threads, size_t window, Make make, Take take) {
  makeInOrder<Item>(count, threads, window, static_cast<size_t>(-1),
                    [](size_t) { return size_t{0}; }, make, take);
}

}  // namespace obleg::analyzer
