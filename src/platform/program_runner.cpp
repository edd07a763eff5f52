/*
 * Runs a child with its two output streams on pipes. run_program spawns it and closes its own
 * write ends, `drain` collects until both streams end, and only then is the child waited for.
 * Failures up to the spawn come back as a string, anything later as a ProgramOutput.
 */
#include "platform/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace varqel::platform {
namespace {

// Owns its descriptors, with -1 for one it does not hold, so each early return closes what was
// opened. A copy would close them twice.
struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
  bool open() {
    int ends[2];
    // Close-on-exec keeps these ends out of spawned programs; the copies made by dup2 lack the
    // flag, so the child keeps just its standard streams.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void close_write() {
    ::close(write);
    // Stops the destructor from closing this number again after it may have been reused.
    write = -1;
  }
};

// Reads both pipes until each reaches its end.
void drain(Pipe& out, Pipe& err, ProgramOutput& output) {
  std::array<pollfd, 2> watched{pollfd{out.read, POLLIN, 0}, pollfd{err.read, POLLIN, 0}};
  std::array<std::string*, 2> targets{&output.standard_output, &output.standard_error};
  char buffer[8192];
  int open_streams = 2;
  while (open_streams > 0) {
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      // Poll reports a hang-up unasked, so any event leads to a read, which gives the remaining
      // bytes and then 0.
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        targets[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        watched[i].fd = -1;  // poll skips negative descriptors
        --open_streams;
      }
    }
  }
}

}  // namespace

std::variant<ProgramOutput, std::string> run_program(const std::string& program,
                                                     const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  Pipe out, err;
  if (!out.open() || !err.open()) return std::string(std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (failure != 0) return std::string(std::strerror(failure));

  // Our copies of the write ends go, so the reads end when the child's do.
  out.close_write();
  err.close_write();
  ProgramOutput output;
  drain(out, err, output);
  int status = 0;
  while (::waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  // Exit code 3 stays 3; an end by SIGKILL (9) gives 137.
  output.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return output;
}

}  // namespace varqel::platform
