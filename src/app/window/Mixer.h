// The sound mixer behind the window's audio device: voices of clips at their volume and pitch,
// resampled to the device's rate, summed, scaled by the master volume and kept within range.
// Not thread-safe: the audio back end calls it under its device lock.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/resources/Resources.h"

namespace app {

class Mixer {
 public:
  Mixer(int sampleRate, int channels);

  /// Starts a voice (a clip's sample data must already be loaded).
  void Play(uint64_t voice, const eng::AudioClip& clip, float volume, bool loop);
  void Stop(uint64_t voice);
  void SetVolume(uint64_t voice, float volume);
  void SetPitch(uint64_t voice, float pitch);
  void SetMaster(float volume);
  void StopAll();

  /// Writes `frames` frames of interleaved samples into `out`, advancing every voice; voices
  /// that reach their clip's end (and do not loop) are dropped.
  void Mix(float* out, int frames);
  size_t voiceCount() const { return voices_.size(); }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }

 private:
  struct Voice {
    uint64_t id;
    eng::AudioClip clip;
    double pos = 0;  // in the clip's frames
    float volume = 1, gain = 0, pitch = 1;
    bool loop = false, started = false;
  };
  Voice* Find(uint64_t id);
  int rate_, channels_;
  float master_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace app
