// Handing work to the main thread, where the window, the page and the scheme requests live.
#pragma once

#include <functional>

namespace varqel::framework {

// Runs `work` on the main loop's thread: at once when called there with the loop idle of
// other work, otherwise on its next turn. Safe from any thread.
void run_on_main(std::function<void()> work);

// When a later turn runs its work: before anything else waiting, or once nothing else waits.
enum class Turn { first, when_idle };

// Runs `work` on a later turn of the main loop, even when called on the main thread: lets
// an answer go out before what it announces happens.
void run_on_main_later(std::function<void()> work, Turn turn = Turn::when_idle);

}  // namespace varqel::framework
