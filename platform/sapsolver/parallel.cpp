/*
 * Spreads independent work over a few threads that are created for one call and joined before it
 * returns. ParallelFor hands out numbered chunks through an atomic counter shared by the calling
 * thread and its helpers, and keeps the exception of the lowest chunk that threw. OrderedPieces
 * has workers write text pieces into a ring of slots while the calling thread consumes them in
 * number order. One mutex guards its counters and slot flags, with one condition variable for made
 * pieces and one for freed slots. Both run everything on the calling thread when one thread is
 * enough or none can be started.
 */
#include "platform/sapsolver/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "common/diagnostics.h"

namespace sapsolver {
namespace {

// What a thread made for a loop runs (a named frame for profilers).
[[gnu::noinline]] void WorkerThread(const std::function<void()>& work) { work(); }

}  // namespace

std::size_t Workers() {
  const std::size_t hw = std::thread::hardware_concurrency();
  // hardware_concurrency may report 0 when it is unknown; the clamp turns that into 1.
  return std::clamp<std::size_t>(hw, 1, 8);
}

void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t, std::size_t)>& body) {
  if (count == 0) return;
  grain = std::max<std::size_t>(grain, 1);
  // Ceiling division: count 10 with grain 4 gives 3 chunks, [0,4), [4,8) and [8,10).
  const std::size_t chunks = (count + grain - 1) / grain;
  const std::size_t threads = std::min(Workers(), chunks);
  if (threads <= 1) {
    body(0, count);
    return;
  }
  std::atomic<std::size_t> next{0};
  // The first chunk that threw; chunks after it need not run.
  std::atomic<std::size_t> failedChunk{chunks};
  std::mutex mutex;
  std::exception_ptr error;
  auto run = [&] {
    // Each pass claims the next chunk number; a number past the last chunk ends this thread's
    // loop.
    for (std::size_t c; (c = next.fetch_add(1)) < chunks;) {
      // Only chunks above the failed one are skipped; lower ones still run, so a lower chunk that
      // throws replaces the recorded exception.
      if (c > failedChunk.load()) continue;
      try {
        body(c * grain, std::min(count, (c + 1) * grain));
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex);
        // Compared again under the lock so that, of two chunks failing at once, the lower one is
        // kept.
        if (c < failedChunk.load()) {
          failedChunk.store(c);
          error = std::current_exception();
        }
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  try {
    // Only threads - 1 helpers are started, because the calling thread runs the same loop below.
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back([&] { WorkerThread(run); });
  } catch (...) {
    // No more threads: the ones there and this one do the work.
    vek::LogCaughtException("starting a worker thread of the parallel loop");
  }
  run();
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

namespace {

void PiecesInOrder(std::size_t count, const std::function<void(std::size_t, std::string&)>& make,
                   const std::function<void(std::string_view)>& consume) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    text.clear();
    make(k, text);
    consume(text);
  }
}

}  // namespace

void OrderedPieces(std::size_t count, const std::function<void(std::size_t, std::string&)>& make,
                   const std::function<void(std::string_view)>& consume, bool parallel) {
  const std::size_t threads = parallel ? std::min(Workers(), count) : 1;
  if (threads <= 1) {
    PiecesInOrder(count, make, consume);
    return;
  }
  // Piece k is made in slot k % slots.size(), once the piece before it in that slot is consumed.
  struct Slot {
    std::string text;
    bool ready = false;
  };
  // The ring size caps how far workers may get ahead of the consumer: 4 threads give 10 slots.
  std::vector<Slot> slots(2 * threads + 2);
  std::mutex mutex;
  std::condition_variable made, freed;
  std::size_t next = 0, consumed = 0;
  bool stop = false;
  std::exception_ptr error;
  auto work = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      // A worker takes piece `next` only once the piece that held its slot before has been
      // consumed.
      freed.wait(lock, [&] { return stop || next >= count || next < consumed + slots.size(); });
      if (stop || next >= count) return;
      const std::size_t k = next++;
      Slot& slot = slots[k % slots.size()];
      lock.unlock();
      std::exception_ptr failed;
      try {
        slot.text.clear();
        make(k, slot.text);
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      if (failed) {
        if (!error) error = failed;
        stop = true;
        freed.notify_all();
      }
      // The slot is marked ready even after a failure, so a waiting consumer always wakes.
      slot.ready = true;
      made.notify_all();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  auto finish = [&] {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    freed.notify_all();
    for (std::thread& t : pool) t.join();
  };
  try {
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back([&] { WorkerThread(work); });
  } catch (...) {
    // Fewer threads do the work; none: this one alone.
    vek::LogCaughtException("starting a worker thread of the ordered pieces");
  }
  if (pool.empty()) {
    PiecesInOrder(count, make, consume);
    return;
  }
  try {
    for (std::size_t k = 0; k < count; ++k) {
      Slot& slot = slots[k % slots.size()];
      {
        std::unique_lock<std::mutex> lock(mutex);
        // The consumer stops waiting when piece k is ready or any piece failed.
        made.wait(lock, [&] { return slot.ready || error; });
        if (error) break;
      }
      consume(slot.text);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        slot.ready = false;
        ++consumed;
      }
      freed.notify_all();
    }
  } catch (...) {
    // The workers use this frame's locals, so they are stopped and joined before consume's
    // exception leaves.
    finish();
    throw;
  }
  finish();
  if (error) std::rethrow_exception(error);
}

}  // namespace sapsolver
