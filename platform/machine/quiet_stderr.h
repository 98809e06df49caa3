// Host libraries (alsa-lib, libwayland) report what they lack on stderr by
// themselves, often many lines of it; the machine says it in one line.
// While a QuietStderr lives, descriptor 2 goes to /dev/null.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace pc::machine {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    m_saved = dup(2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (m_saved >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (m_saved < 0) return;
    dup2(m_saved, 2);
    close(m_saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int m_saved = -1;
};

}  // namespace pc::machine
