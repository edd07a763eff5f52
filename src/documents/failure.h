// A failed step: the sentence the user is shown.
#pragma once

#include <string>

namespace varqel::documents {

struct Failure {
  std::string sentence;
  int error_number = 0;  // the system's reason, when one caused the failure
};

}  // namespace varqel::documents
