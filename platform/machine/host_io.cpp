#include "machine/host_io.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/watchdog.h"

namespace pc::machine {

namespace {

// A regular file, a pipe or a socket is a redirection; a character device
// (a terminal, /dev/null) is not.
bool is_redirected(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere left to report a failing standard stream
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

class ProcessHostIo : public HostIo {
 public:
  explicit ProcessHostIo(const Watchdog* watchdog)
      : m_watchdog(watchdog), m_in(is_redirected(0)), m_out(is_redirected(1)) {}
  bool stdin_redirected() const override { return m_in; }
  bool stdout_redirected() const override { return m_out; }
  bool read_stdin(std::uint8_t& byte) override {
    if (m_pos == m_len) {
      if (m_eof) return false;
      await_stdin();
      ssize_t n;
      while ((n = ::read(0, m_buf, sizeof m_buf)) < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {  // a non-blocking stdin: wait for its data
          await_stdin();
          continue;
        }
        m_error = std::strerror(errno);
        break;
      }
      if (n <= 0) {
        m_eof = true;
        return false;
      }
      m_pos = 0;
      m_len = static_cast<std::size_t>(n);
    }
    byte = static_cast<std::uint8_t>(m_buf[m_pos++]);
    return true;
  }
  std::string stdin_error() const override { return m_error; }
  void write_stdout(std::string_view bytes) override { write_all(1, bytes); }
  void write_stderr(std::string_view text) override { write_all(2, text); }

 private:
  // Waits until stdin has data (or its end), or the watchdog asks the run to end.
  void await_stdin() {
    pollfd fds[2] = {{0, POLLIN, 0}, {m_watchdog ? m_watchdog->wake_fd() : -1, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0 && errno == EINTR) {
    }
    if (m_watchdog) m_watchdog->answer_request();
  }

  const Watchdog* m_watchdog;
  bool m_in, m_out;
  char m_buf[4096];
  std::size_t m_pos = 0, m_len = 0;
  bool m_eof = false;
  std::string m_error;
};

}  // namespace

std::unique_ptr<HostIo> make_process_host_io(const Watchdog* watchdog) {
  return std::make_unique<ProcessHostIo>(watchdog);
}

}  // namespace pc::machine
