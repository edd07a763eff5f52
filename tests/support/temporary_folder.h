// Test helpers: a private folder removed afterwards, whole-file reads, and a way to run a
// probe program from a folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varqel::testing {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

struct ProbeRun {
  int wait_status = 0;
  std::string standard_output;
  std::string standard_error;
};

// Copies the probe `program` into `folder` (its program folder there) and runs it with the
// arguments and with HOME set to `home`.
ProbeRun run_probe(const std::filesystem::path& program, const std::filesystem::path& folder,
                   const std::filesystem::path& home, const std::vector<std::string>& arguments);

}  // namespace varqel::testing
