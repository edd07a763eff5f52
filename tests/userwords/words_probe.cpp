// Runs the word-list commands as the real program does, from whatever folder it was copied
// to (its program folder).
//   COMMAND JSON            prints "json ANSWER" or "error SENTENCE"
//   add-each CATEGORY W...  adds each word with its own command call; prints the failures

#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/dispatcher.h"

namespace {

varqel::framework::InvokeAnswer dispatch(const std::string& command, const std::string& body) {
  varqel::framework::InvokeAnswer answer;
  varqel::app::dispatch_command(
      {command, {true, body}, [&](varqel::framework::InvokeAnswer given) { answer = std::move(given); }});
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  using Kind = varqel::framework::InvokeAnswer::Kind;
  if (argc >= 3 && std::string_view(argv[1]) == "add-each") {
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
      const auto answer = dispatch("add_user_word", nlohmann::json{{"category", argv[2]}, {"word", argv[i]}}.dump());
      if (answer.kind == Kind::Error) {
        std::cout << answer.body << "\n";
        ++failures;
      }
    }
    return failures == 0 ? 0 : 1;
  }
  if (argc == 3) {
    const auto answer = dispatch(argv[1], argv[2]);
    std::cout << (answer.kind == Kind::Json ? "json " : "error ") << answer.body;
    return 0;
  }
  std::cerr << "usage: words_probe COMMAND JSON | add-each CATEGORY WORD...\n";
  return 2;
}
