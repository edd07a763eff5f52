// Preparing the process before anything else runs, and naming threads.
#pragma once

#include <string_view>

namespace varqel::platform {

// Reopens each closed standard descriptor (0, 1, 2) on /dev/null and ignores SIGPIPE and
// SIGXFSZ, so writes to closed pipes and sockets, or past the file-size limit, fail with an
// error instead of ending the process.
void prepare_process();

// Names the calling thread (at most 15 bytes are kept).
void name_current_thread(std::string_view name);

}  // namespace varqel::platform
