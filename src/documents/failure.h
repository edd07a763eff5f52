// A failed step: the sentence the user is shown.
#pragma once

#include <string>

namespace varqel::documents {

struct Failure {
  std::string sentence;
};

}  // namespace varqel::documents
