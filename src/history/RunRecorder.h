// Records the drive of a run: 25 times a second of game time, the vehicle's pose, speed, gear,
// lamps and the inputs it was given, into a compact recording (Recording.h). Sampling runs in
// the fixed steps, so the rate holds however slowly frames are drawn, and it allocates nothing
// but the recording's amortised growth.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "history/Recording.h"
#include "platform/core/Behaviour.h"
#include "platform/vehicle/VehicleController.h"

namespace history {

class RunRecorder final : public eng::Behaviour {
 public:
  static constexpr double kSamplePeriod = 0.04;
  /// A vehicle seen at this speed has been driven.
  static constexpr float kMovedKmh = 1.0f;

  /// The vehicle being driven (set when the scene has chosen it); nothing is sampled without one.
  eng::Ref<eng::VehicleController> vehicle;
  /// True while the run's clock stands (the TestRun's own): no time passes and nothing is sampled.
  std::function<bool()> clockHolds;

  /// Ends the recording; what was recorded stays until taken.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }
  /// Seconds of game time since the recording began, less the time its clock stood.
  double Clock() const { return clock_; }
  size_t Samples() const { return writer_.Samples(); }
  /// True once the vehicle has been driven (seen at kMovedKmh or more).
  bool Moved() const { return moved_; }
  /// The vehicle's state now, as a sample at the current clock.
  RunSample Sample() const;
  /// The encoded recording; the recorder is empty afterwards.
  std::vector<uint8_t> Take() { return writer_.Take(); }

  /// Each fixed step the clock does not stand: a sample whenever it reaches the next sample time.
  void FixedUpdate() override;

 private:
  // Room for a whole-course run made once, so that sampling does not grow the buffer.
  RecordingWriter writer_{256 * 1024};
  double clock_ = 0, next_ = 0;
  bool stopped_ = false, full_ = false, moved_ = false;
};

}  // namespace history
