// Starts tests/update/https_fixture.py once for a test suite and tells where it listens.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The constructor returns once the script has printed one line of JSON with its ports and file
// names; the object then holds the script's input open until it is destroyed.
class HttpsFixture {
 public:
  HttpsFixture() {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
    posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
    // The child must not keep the write end of its own input, or closing stdin_ would never give
    // it an end of input.
    posix_spawn_file_actions_addclose(&actions, to_child[1]);
    posix_spawn_file_actions_addclose(&actions, from_child[0]);
    std::string script = VARQEL_HTTPS_FIXTURE;
    char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ) != 0) throw std::runtime_error("spawn");
    posix_spawn_file_actions_destroy(&actions);
    close(to_child[0]);
    // With this copy left open, the read below would wait forever if the script ended without
    // printing its line.
    close(from_child[1]);
    stdin_ = to_child[1];
    std::string line;
    char c;
    while (read(from_child[0], &c, 1) == 1 && c != '\n') line += c;
    close(from_child[0]);
    const auto facts = nlohmann::json::parse(line);
    port = facts["port"];
    http_port = facts["http_port"];
    ca = facts["ca"];
    log = facts["log"];
  }

  ~HttpsFixture() {
    close(stdin_);  // the fixture ends when its input closes
    int status = 0;
    // Waiting comes after the close, as the script would otherwise still be running, and it leaves
    // no zombie process.
    waitpid(pid_, &status, 0);
  }

  // The path follows the port directly, so it starts with a slash: 8443 and "/a" give ":8443/a".
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }

  // The requests the server has seen, oldest first.
  std::vector<nlohmann::json> requests() const {
    std::vector<nlohmann::json> seen;
    // The log is read afresh on each call, one JSON value per line; if it cannot be opened the
    // list is empty.
    std::ifstream file(log);
    for (std::string line; std::getline(file, line);) seen.push_back(nlohmann::json::parse(line));
    return seen;
  }

  int port = 0;
  int http_port = 0;
  std::string ca;
  std::string log;

 private:
  pid_t pid_ = 0;
  int stdin_ = -1;
};
