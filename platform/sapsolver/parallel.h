// Independent work spread over a few threads made for one call (no thread outlives it).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sapsolver {

// The number of threads a parallel loop uses: the hardware's, at most 8, at least 1.
std::size_t Workers();

// Runs body(begin, end) over [0, count) in chunks of at most `grain` items, on up to Workers()
// threads (the calling one among them). Items are independent; each chunk runs in order. When
// bodies throw, the exception of the first chunk (in item order) that threw is rethrown after
// every thread has stopped.
void ParallelFor(std::size_t count, std::size_t grain,
                 const std::function<void(std::size_t begin, std::size_t end)>& body);

// Makes `count` pieces of text on worker threads (on the calling thread alone when not
// `parallel`) and hands them to `consume` on the calling thread in the order of their numbers,
// a few pieces ahead at most. make(k, text) writes piece k into `text` (given empty). An
// exception of `make` or `consume` stops the work and is rethrown.
void OrderedPieces(std::size_t count, const std::function<void(std::size_t, std::string&)>& make,
                   const std::function<void(std::string_view)>& consume, bool parallel);

}  // namespace sapsolver
