// The host's standard streams as the emulated DOS sees them. DOS standard
// input and output are the host's stdin and stdout only when those are
// redirected to a file or a pipe; a terminal or /dev/null counts as not
// redirected, and DOS then uses the emulated keyboard and screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc::machine {

class HostIo {
 public:
  virtual ~HostIo() = default;
  virtual bool stdin_redirected() const = 0;
  virtual bool stdout_redirected() const = 0;
  // Next byte of the redirected stdin; false at its end, or when reading it
  // failed (then stdin_error says why).
  virtual bool read_stdin(std::uint8_t& byte) = 0;
  // Why the last read of stdin failed; empty when none has.
  virtual std::string stdin_error() const { return {}; }
  virtual void write_stdout(std::string_view bytes) = 0;
  virtual void write_stderr(std::string_view text) = 0;
};

class Watchdog;

// The process's own descriptors 0, 1 and 2. A read of the redirected stdin
// that waits for data ends when the watchdog asks the run to end (its
// request is thrown from read_stdin).
std::unique_ptr<HostIo> make_process_host_io(const Watchdog* watchdog = nullptr);

// In-memory streams, for tests.
class MemoryHostIo : public HostIo {
 public:
  MemoryHostIo(bool in_redirected, std::string input, bool out_redirected)
      : m_in_redirected(in_redirected), m_input(std::move(input)), m_out_redirected(out_redirected) {}
  bool stdin_redirected() const override { return m_in_redirected; }
  bool stdout_redirected() const override { return m_out_redirected; }
  bool read_stdin(std::uint8_t& byte) override {
    if (m_pos >= m_input.size()) return false;
    byte = static_cast<std::uint8_t>(m_input[m_pos++]);
    return true;
  }
  std::string stdin_error() const override { return m_pos >= m_input.size() ? read_error : std::string(); }
  void write_stdout(std::string_view bytes) override { out.append(bytes); }
  void write_stderr(std::string_view text) override { err.append(text); }
  // Starts the redirected stdin anew with `input`.
  void set_input(std::string input) {
    m_input = std::move(input);
    m_pos = 0;
  }

  std::string out;
  std::string err;
  // When set, reading past the end of the input fails with this reason.
  std::string read_error;

 private:
  bool m_in_redirected;
  std::string m_input;
  std::size_t m_pos = 0;
  bool m_out_redirected;
};

}  // namespace pc::machine
