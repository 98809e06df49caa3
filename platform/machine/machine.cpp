/*
 * Passes waits, polls and speaker changes on to the front end, which must be set before the first
 * of them.
 */
#include "machine/machine.h"

#include <cstdint>
#include <utility>

namespace pc::machine {

Machine::Machine(MachineConfig config, std::unique_ptr<HostIo> host)
    : m_config(std::move(config)), m_host(std::move(host)) {}

Machine::~Machine() = default;

void Machine::set_frontend(std::unique_ptr<Frontend> frontend) { m_frontend = std::move(frontend); }

void Machine::delay(std::uint32_t ms) {
  answer_end_request();
  const std::uint64_t now = m_frontend->now_ms();
  // However large a time limit is set, the end of a delay never wraps.
  m_frontend->pass_time(now > UINT64_MAX - ms ? UINT64_MAX : now + ms);
}

bool Machine::key_available() {
  answer_end_request();
  // Input that is already due enters the buffer first, so this same poll can find it.
  m_frontend->deliver_due();
  if (!keyboard.empty()) return true;
  m_frontend->idle();
  return false;
}

Keystroke Machine::read_key() {
  answer_end_request();
  m_frontend->deliver_due();
  // pop() takes the front unchecked, so await_key() must not return normally with the buffer still
  // empty.
  if (keyboard.empty()) m_frontend->await_key();
  return keyboard.pop();
}

void Machine::sound(std::uint32_t hz) {
  if (hz == m_speaker_hz) return;
  m_speaker_hz = hz;
  m_frontend->speaker_changed(hz);
}

}  // namespace pc::machine
