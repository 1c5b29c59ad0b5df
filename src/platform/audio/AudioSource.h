// A sound source on an object: one clip played with Play, any number of one-shots over it,
// volume and mute. Every play is reported to the event log as a `clip` event with the source's
// path. Deactivating the object stops its sounds.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/resources/Resources.h"

namespace eng {

class AudioSource final : public Behaviour {
 public:
  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  bool mute() const { return mute_; }
  void SetMute(bool m);
  /// Playback speed of everything this source plays (1 as recorded, 0.1 to 4).
  float pitch() const { return pitch_; }
  void SetPitch(float p);

  /// Starts `clip` from the beginning (stopping the previous play of it).
  void Play();
  /// Plays `c` once over whatever plays already.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  /// Stops the clip and the one-shots.
  void Stop();
  bool isPlaying() const;

  void Awake() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct Voice {
    uint64_t id;
    double endsAt;  // real time
    bool loop;
    float scale;
  };
  void Start(const AudioClip& c, float scale, bool asLoop, bool oneShot);
  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * (scale < 0 ? 1.0f : scale); }
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  std::vector<Voice> voices_;
};

/// The master volume of everything heard.
class AudioListener {
 public:
  static float volume();
  /// Sets the master volume and reports it as a `volume` event.
  static void SetVolume(float v);
  /// Back to full volume without an event (runners, between runs).
  static void Reset();
};

}  // namespace eng
