// The help panel's template for the course scenes: a canvas "HelpCanvas" with one page per
// exercise under its fourth child ("Pages"), kept on the template shelf and copied by the help
// button. The truck's pages number its finish as exercise 10.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the template on the scene's template shelf.
eng::GameObject* BuildHelpTemplate(eng::Engine& e, bool truck);

}  // namespace scenes
