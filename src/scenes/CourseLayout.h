// The course as data: reads a layout file of content/layouts (objects with tags, layers,
// positions, shapes, colliders and the course components they carry) and builds it. Faults in the
// file (a missing or unknown tag, a start line or announcement without its sound, a bad shape)
// are reported in the engine log with the object's name; the rest of the course is built.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"

namespace scenes {

struct CourseLayout {
  /// Root objects by name (the last one of a name wins).
  std::map<std::string, eng::GameObject*> roots;
  /// The layout's named materials.
  std::map<std::string, eng::Material> materials;
  /// Problems found, also written to the engine log.
  int problems = 0;

  eng::GameObject* Root(const std::string& name) const;
};

/// Builds the layout content/layouts/<name>.json for the car or the truck (objects marked for the
/// other vehicle are left out).
CourseLayout BuildCourseLayout(eng::Engine& engine, std::string_view name, bool truck);
/// The same from a layout text (`source` names it in log lines).
CourseLayout BuildCourseLayoutFrom(eng::Engine& engine, std::string_view json, std::string_view source, bool truck);

/// The tags the course's components recognise.
bool IsCourseTag(std::string_view tag);

}  // namespace scenes
