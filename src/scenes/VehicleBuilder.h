// Builds the player's car or truck: the body on its Rigidbody with the vehicle controller, the
// looks (paint, wheels, lamps), the sounds (engine, starter, indicator relay, the examiner's
// voice), the points at its bumpers and the camera views. A judged course scene adds the course
// judge and its sensors (CourseJudge.h).
#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/vehicle/VehicleParams.h"

class StoreAudio;
namespace eng {
class AudioSource;
class Camera;
class Transform;
class VehicleController;
}  // namespace eng

namespace scenes {

struct VehicleRig {
  eng::GameObject* root = nullptr;
  eng::VehicleController* controller = nullptr;
  eng::Transform* body = nullptr;     ///< the painted body
  eng::AudioSource* voice = nullptr;  ///< the examiner's voice
  StoreAudio* clips = nullptr;        ///< the examiner's clips
  eng::Transform* front = nullptr;    ///< "FrontSensor", at the middle of the front bumper
  eng::Transform* rear = nullptr;     ///< "RearSensor", at the middle of the rear bumper
  /// Driver's view (with the mirror), chase view, high view, top view, front-wheel view.
  eng::GameObject* views[5] = {};
  /// The driver's view's mirrors: inside, left door, right door (BuildMirrorSlots places them).
  eng::Camera* mirrors[3] = {};
};

/// The garage colours "Car1", "Car2", "Car3" as body materials.
std::vector<eng::Material> CarPaints();

/// A vehicle named `name` with the figures of `params`, inactive, with the layer of vehicles.
VehicleRig BuildVehicle(eng::Engine& engine, const std::string& name, const eng::VehicleParams& params, bool truck);

/// The HUD's mirrors over `canvas`: the overlay "Mirror", shown with the driver's view, holding the
/// slots "Inside" (top middle) and "Left" and "Right" (at the screen's edges, above the driving
/// controls), into which the mirror cameras of each rig draw. Returns the overlay, shown.
eng::GameObject* BuildMirrorSlots(eng::Transform& canvas, std::initializer_list<const VehicleRig*> rigs);

}  // namespace scenes
