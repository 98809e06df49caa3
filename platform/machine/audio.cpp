#include "machine/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "machine/quiet_stderr.h"

namespace pc::machine {

namespace {

// 512 samples at 48 kHz is about 11 ms a buffer, so a change of tone is heard
// within a few tens of milliseconds.
constexpr int k_sample_rate = 48000;
constexpr int k_buffer_samples = 512;

}  // namespace

SquareWave::SquareWave(int sample_rate)
    : m_rate(sample_rate), m_ramp_step(1000.0 / (ramp_ms * static_cast<double>(sample_rate))) {}

void SquareWave::fill(std::int16_t* out, int count, std::uint32_t hz) {
  const bool audible = hz > 0 && hz < m_rate / 2;
  // While fading out the wave keeps the frequency it had.
  if (audible) m_step = hz / m_rate;
  const double target = audible ? 1.0 : 0.0;
  for (int i = 0; i < count; ++i) {
    if (m_level < target) m_level = std::min(target, m_level + m_ramp_step);
    else if (m_level > target) m_level = std::max(target, m_level - m_ramp_step);
    if (m_level == 0.0) {
      // The next tone starts at the beginning of a period.
      m_phase = 0.0;
      out[i] = 0;
      continue;
    }
    const double sign = m_phase < 0.5 ? 1.0 : -1.0;
    out[i] = static_cast<std::int16_t>(sign * amplitude * m_level);
    m_phase += m_step;
    if (m_phase >= 1.0) m_phase -= 1.0;
  }
}

std::unique_ptr<Speaker> Speaker::open(const std::atomic<std::uint32_t>& hz, std::string& error) {
  std::unique_ptr<Speaker> speaker(new Speaker(hz, k_sample_rate));
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  speaker->m_audio_started = true;
  SDL_AudioSpec want{};
  want.freq = k_sample_rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = k_buffer_samples;
  want.callback = &Speaker::callback;
  want.userdata = speaker.get();
  SDL_AudioSpec have{};
  // Any sample rate will do (the wave is made for the one we get); the format
  // and channel count are converted by SDL if the device differs.
  speaker->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (speaker->m_device == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // The device starts paused, so the callback is not yet running.
  speaker->m_wave = SquareWave(have.freq);
  SDL_PauseAudioDevice(speaker->m_device, 0);
  return speaker;
}

Speaker::~Speaker() {
  if (m_device) SDL_CloseAudioDevice(m_device);
  if (m_audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::stop() {
  // The fade, and the buffers already queued, play out first.
  SDL_Delay(SquareWave::ramp_ms + 2 * 1000 * k_buffer_samples / k_sample_rate);
  if (m_device) SDL_PauseAudioDevice(m_device, 1);
}

void Speaker::callback(void* self, std::uint8_t* stream, int bytes) {
  auto* s = static_cast<Speaker*>(self);
  s->m_wave.fill(reinterpret_cast<std::int16_t*>(stream), bytes / 2,
                 s->m_hz.load(std::memory_order_relaxed));
}

}  // namespace pc::machine
