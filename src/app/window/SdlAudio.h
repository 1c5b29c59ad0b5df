// The window's audio back end: an SDL audio device fed by the mixer. When no device opens (no
// sound card, a test machine), the game stays silent and says so once in the log.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace app {

class SdlAudio final : public eng::AudioBackend {
 public:
  /// Opens the default output device; check ok() before installing it.
  SdlAudio();
  ~SdlAudio() override;
  bool ok() const;
  const std::string& error() const;

  void Play(uint64_t voice, const eng::AudioClip& clip, float volume, bool loop) override;
  void Stop(uint64_t voice) override;
  void SetVolume(uint64_t voice, float volume) override;
  void SetMasterVolume(float volume) override;
  void SetPitch(uint64_t voice, float pitch) override;
  /// Stops every voice (a new scene, the window closing).
  void StopAll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
