#include "platform/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <string>

namespace varqel::platform {

void prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) == -1) {
      // open() answers the lowest free descriptor, which is this one.
      int reopened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
      if (reopened != fd && reopened >= 0) close(reopened);
    }
  }
  signal(SIGPIPE, SIG_IGN);
  // A write past the file-size limit then fails with an error the caller reports.
  signal(SIGXFSZ, SIG_IGN);
}

void name_current_thread(std::string_view name) {
  std::string shortened(name.substr(0, 15));
  pthread_setname_np(pthread_self(), shortened.c_str());
}

}  // namespace varqel::platform
