// How much text this thread has shaped and resolved by the bidirectional algorithm: a
// layout's work must grow with its text, however the text breaks into lines, and tests read
// these to see that it does.
#pragma once

#include <cstdint>

namespace varqel::shaping {

struct ShapingWork {
  std::uint64_t bytes_shaped = 0;
  std::uint64_t characters_resolved = 0;
};

// This thread's counts, from its start.
inline ShapingWork& shaping_work() {
  thread_local ShapingWork work;
  return work;
}

}  // namespace varqel::shaping
