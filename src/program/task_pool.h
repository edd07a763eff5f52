// Worker threads for the commands that wait on the network or on other programs.
#pragma once

#include <functional>

namespace varqel::program {

// Runs the task on a pool of worker threads started on first use. The workers are never
// joined: a task still waiting on the network must not hold up the end of the process.
void run_as_task(std::function<void()> task);

}  // namespace varqel::program
