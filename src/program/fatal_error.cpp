#include "program/fatal_error.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "program/error_log.h"
#include "program/error_log_entry.h"
#include "program/home_folders.h"

namespace varqel::program {

namespace {

constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previous_actions[std::size(fatal_signals)];
std::terminate_handler previous_terminate = nullptr;
std::atomic<bool> hook_installed{false};

// The first fatal error writes the entry; what follows from it (the abort after an uncaught
// exception, say) must not write a second one.
std::atomic<bool> entry_claimed{false};
bool claim_entry() { return hook_installed.load() && !entry_claimed.exchange(true); }

const char* signal_name(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "SIGABRT";
  }
}

// Runs inside a signal handler: no allocation, no lock, no stdio.
void log_signal(int signal) {
  namespace entry = error_log_entry;
  char message_buffer[128];
  entry::FixedText message(message_buffer, sizeof message_buffer);
  entry::append_text(message, "panicked at fatal signal ");
  entry::append_text(message, signal_name(signal));

  char entry_buffer[512];
  entry::FixedText text(entry_buffer, sizeof entry_buffer);
  entry::append_entry(text, entry::now_unix_seconds(), "panic", message.view());

  char program_folder[entry::path_capacity];
  const bool has_program_folder = read_program_folder(program_folder, sizeof program_folder);
  static entry::AppendOutcome outcome;  // too large for an alternate signal stack
  entry::append_to_log(has_program_folder ? program_folder : nullptr, environment_value("HOME"),
                       text.view(), outcome);
}

void on_fatal_signal(int signal, siginfo_t*, void*) {
  if (claim_entry()) log_signal(signal);
  // Put back what was there before and let it deal with the signal: the default action ends
  // the process once this handler returns.
  for (std::size_t i = 0; i < std::size(fatal_signals); ++i) {
    if (fatal_signals[i] == signal) ::sigaction(signal, &previous_actions[i], nullptr);
  }
  ::raise(signal);
}

void on_terminate() {
  if (claim_entry()) {
    std::optional<std::string> payload;
    if (const std::exception_ptr current = std::current_exception()) {
      try {
        std::rethrow_exception(current);
      } catch (const std::exception& error) {
        payload = error.what();
      } catch (...) {
      }
    }
    log_panic("std::terminate", payload);
  }
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

std::string thread_name() {
  char name[32] = {};
  if (::pthread_getname_np(::pthread_self(), name, sizeof name) != 0 || name[0] == '\0') return "<unnamed>";
  return name;
}

// Room for the signal handler when the fault is a stack overflow of the installing thread.
void install_alternate_stack() {
  static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  ::sigaltstack(&alternate, nullptr);
}

}  // namespace

void log_panic(std::string_view location, std::optional<std::string_view> payload) {
  std::string message = "panicked at ";
  message += location;
  if (payload) {
    message += ":\n";
    message += *payload;
  }
  write_error_log("panic", message);
}

void fatal_error(std::string_view message, std::source_location where) {
  const std::string location =
      std::string(where.file_name()) + ":" + std::to_string(where.line()) + ":" + std::to_string(where.column());
  if (claim_entry()) log_panic(location, message);
  std::cerr << "thread '" << thread_name() << "' panicked at " << location << ":\n" << message << std::endl;
  std::abort();
}

void install_fatal_error_hook() {
  if (hook_installed.exchange(true)) return;
  previous_terminate = std::set_terminate(on_terminate);
  install_alternate_stack();
  struct sigaction action{};
  action.sa_sigaction = on_fatal_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ::sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(fatal_signals); ++i) {
    ::sigaction(fatal_signals[i], &action, &previous_actions[i]);
  }
}

}  // namespace varqel::program
