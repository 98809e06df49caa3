#include "machine/watchdog.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "machine/exits.h"

namespace pc::machine {

namespace {

constexpr int k_exit_break = 255, k_exit_stopped = 124;

sigset_t termination_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

void signal_event(int fd) {
  const std::uint64_t one = 1;
  while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void write_stderr(const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(2, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Flushes a C stream unless another thread holds it (it may be blocked in
// a write for good); the process is about to end either way.
void flush_if_free(FILE* f) {
  if (ftrylockfile(f) != 0) return;
  fflush_unlocked(f);
  funlockfile(f);
}

}  // namespace

Watchdog::Watchdog(std::uint64_t wall_limit_ms) : m_start(Clock::now()), m_wall_limit_ms(wall_limit_ms) {
  const sigset_t set = termination_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  m_signal_fd = ::signalfd(-1, &set, SFD_CLOEXEC);
  m_wake_fd = ::eventfd(0, EFD_CLOEXEC);
  m_poke_fd = ::eventfd(0, EFD_CLOEXEC);
  m_thread = std::thread([this] { watch(); });
}

Watchdog::~Watchdog() {
  m_quit.store(true, std::memory_order_release);
  signal_event(m_poke_fd);
  m_thread.join();
  for (int fd : {m_signal_fd, m_wake_fd, m_poke_fd})
    if (fd >= 0) ::close(fd);
}

void Watchdog::set_wall_limit(std::uint64_t wall_limit_ms, std::optional<std::filesystem::path> stop_file) {
  {
    std::lock_guard lock(m_mutex);
    m_stop_file = std::move(stop_file);
  }
  m_wall_limit_ms.store(wall_limit_ms, std::memory_order_release);
  // The watchdog's thread sleeps until the old deadline; wake it to take the new one.
  signal_event(m_poke_fd);
}

std::string Watchdog::reason() const {
  switch (request()) {
    case EndRequest::None: return {};
    case EndRequest::Terminate: {
      const int s = m_signal.load(std::memory_order_acquire);
      return s == SIGINT ? "terminated by SIGINT" : "terminated by SIGTERM";
    }
    case EndRequest::WallClock:
      return "the wall-clock limit of " + std::to_string(m_wall_limit_ms.load(std::memory_order_acquire)) +
             " ms passed";
  }
  return {};
}

void Watchdog::answer_request() const {
  switch (request()) {
    case EndRequest::None: return;
    case EndRequest::Terminate: throw UserBreak{};
    case EndRequest::WallClock: throw RunStopped{reason()};
  }
}

void Watchdog::make_request(EndRequest r, int signal) {
  m_signal.store(signal, std::memory_order_release);
  m_request.store(r, std::memory_order_release);
  m_request_time = Clock::now();
  signal_event(m_wake_fd);
}

// The watchdog's thread: sleeps in poll() until a signal, a poke (a new
// wall-clock limit, or the destructor) or the next deadline (the wall-clock
// limit, or the end of the grace time after a request).
void Watchdog::watch() {
  for (;;) {
    std::optional<Clock::time_point> deadline;
    if (requested()) {
      deadline = m_request_time + grace;
    } else if (const std::uint64_t limit = m_wall_limit_ms.load(std::memory_order_acquire);
               limit != 0 && m_end_code.load(std::memory_order_acquire) < 0) {
      deadline = m_start + std::chrono::milliseconds(limit);
    }
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
    }
    pollfd fds[2] = {{m_signal_fd, POLLIN, 0}, {m_poke_fd, POLLIN, 0}};
    if (::poll(fds, 2, timeout) < 0 && errno != EINTR) return;
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      if (::read(m_poke_fd, &count, sizeof count) < 0 && errno != EAGAIN && errno != EINTR) return;
      if (m_quit.load(std::memory_order_acquire)) return;
    }
    if (fds[0].revents & POLLIN) {
      signalfd_siginfo info{};
      if (::read(m_signal_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (requested()) force_end();  // a second signal: no more waiting
        make_request(EndRequest::Terminate, static_cast<int>(info.ssi_signo));
        continue;
      }
    }
    if (!deadline || Clock::now() < *deadline) continue;
    if (requested()) force_end();
    make_request(EndRequest::WallClock, 0);
  }
}

void Watchdog::force_end() {
  const EndRequest r = request();
  const int ended = m_end_code.load(std::memory_order_acquire);
  const std::string why = reason();
  int code = r == EndRequest::WallClock ? k_exit_stopped : k_exit_break;
  if (ended >= 0) {
    code = ended;
  } else if (r == EndRequest::WallClock) {
    std::optional<std::filesystem::path> stop_file;
    {
      std::lock_guard lock(m_mutex);
      stop_file = m_stop_file;
    }
    if (stop_file) {
      std::ofstream out(*stop_file, std::ios::binary);
      out << why << "; the program reached no platform call after it, so no final snapshot was written\n";
    }
  }
  write_stderr("Ended: " + why + (ended >= 0 ? ", while the run was ending.\n" : ", and the program did not stop by itself.\n"));
  flush_if_free(stdout);
  flush_if_free(stderr);
  // Straight to the kernel: a sanitizer's _exit would first wait for the
  // other threads (TSan sleeps a second), which may be computing for good.
  ::syscall(SYS_exit_group, code);
  ::_exit(code);
}

}  // namespace pc::machine
