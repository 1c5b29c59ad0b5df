// Where sounds are heard: the SDL mixer in the window, nothing in headless runs. Sources hand it
// voices; it reports nothing back (sources keep their own idea of what is playing).
#pragma once

#include <cstdint>

#include "platform/resources/Resources.h"

namespace eng {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetVolume(uint64_t voice, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  /// Playback speed of a voice (1 as recorded; an engine's loop rises with its revolutions).
  virtual void SetPitch(uint64_t voice, float pitch) { (void)voice, (void)pitch; }

  /// The back end in use (a silent one unless the window installs another).
  static AudioBackend& Current();
  static void Install(AudioBackend* backend);  // null restores the silent one
};

}  // namespace eng
