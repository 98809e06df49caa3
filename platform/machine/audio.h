// The PC speaker on the sound card: a square wave at the frequency the
// program last set, made sample by sample in SDL's audio callback.
//
// The wave starts and stops with short amplitude ramps and keeps its phase
// across frequency changes, so neither a Sound nor a NoSound clicks. A
// frequency above half the sample rate cannot be played and is silence, as
// it would be inaudible on the real speaker; 0 is silence.
//
// Threads: the frequency is an atomic the program's thread sets; the
// callback reads it on SDL's audio thread; the window's main thread opens,
// stops and closes the speaker. They share nothing else.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace pc::machine {

// The sample generator, free of SDL so that its ramps can be checked.
class SquareWave {
 public:
  static constexpr std::int16_t amplitude = 6000;  // of 32767: loud enough, not harsh
  static constexpr int ramp_ms = 4;

  explicit SquareWave(int sample_rate);

  // Writes `count` mono samples of a wave moving towards `hz`.
  void fill(std::int16_t* out, int count, std::uint32_t hz);

  // The wave has faded out completely.
  bool silent() const { return m_level == 0.0; }

 private:
  double m_rate;
  double m_ramp_step;      // level change per sample
  double m_phase = 0.0;    // 0..1 within one period
  double m_level = 0.0;    // 0..1, the ramp's current gain
  double m_step = 0.0;     // phase advance per sample of the sounding frequency
};

// An open SDL audio device playing a SquareWave.
class Speaker {
 public:
  // Starts SDL's audio and opens the default device, playing the frequency
  // `hz` holds (0: silence) for as long as the speaker lives; nullptr with
  // the reason in `error` when there is none.
  static std::unique_ptr<Speaker> open(const std::atomic<std::uint32_t>& hz, std::string& error);
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Once the frequency is 0: lets the fade out play, then stops the device,
  // for a process about to end.
  void stop();

 private:
  Speaker(const std::atomic<std::uint32_t>& hz, int sample_rate) : m_hz(hz), m_wave(sample_rate) {}
  static void callback(void* self, std::uint8_t* stream, int bytes);

  bool m_audio_started = false;
  std::uint32_t m_device = 0;
  const std::atomic<std::uint32_t>& m_hz;
  SquareWave m_wave;  // touched only by the audio thread once the device runs
};

}  // namespace pc::machine
