/*
 * Gives tests a folder that lives as long as its object, whole-file reads and writes, and a probe
 * run in a separate process. run_probe copies the program, starts the copy with HOME as its whole
 * environment, waits for it, and returns its raw wait status with what it wrote to both output
 * streams.
 */
#include "temporary_folder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varqel::testing {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "varqel-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so path_ can be set only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports a failure there, where throwing from a destructor would
  // end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

ProbeRun run_probe(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::filesystem::path& home, const std::vector<std::string>& arguments) {
  const std::filesystem::path probe = folder / program.filename();
  std::filesystem::copy_file(program, probe, std::filesystem::copy_options::overwrite_existing);
  const std::filesystem::path out = folder / "probe.stdout", err = folder / "probe.stderr";

  // Everything the child needs is made before fork: it only opens, duplicates and execs.
  std::string environment = "HOME=" + home.string();
  std::vector<char*> argv = {const_cast<char*>(probe.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char* envp[] = {environment.data(), nullptr};

  const pid_t child = ::fork();
  // If exec fails, _exit leaves with 127 without running the exit handlers copied from the test
  // program.
  if (child == 0) {
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::execve(probe.c_str(), argv.data(), envp);
    ::_exit(127);
  }
  ProbeRun run;
  ::waitpid(child, &run.wait_status, 0);
  // The output went to files, not pipes, so waiting first cannot block the child however much it
  // prints.
  run.standard_output = read_file(out);
  run.standard_error = read_file(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

}  // namespace varqel::testing
