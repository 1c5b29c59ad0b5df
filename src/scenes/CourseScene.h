// The four course scenes, built from the course layout: "DoDare 2" (car, whole course),
// "DoDare PathSelect" (car, one exercise), "DoDare_Truck" and "DoDare PathSelect Truck".
#pragma once

namespace eng {
class Engine;
}

namespace scenes {

/// Builds a course scene for the car or the truck, for the whole course or a single exercise;
/// unjudged, the course for free driving (no judges, score or countdown).
void BuildCourseScene(eng::Engine& engine, bool truck, bool singleExercise, bool judged = true);

}  // namespace scenes
