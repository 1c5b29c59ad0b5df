// The garage panel's template: a canvas "ChooseCarCanvas" carrying ChooseCarCanvas, kept on the
// template shelf and copied each time the menu's garage button is pressed.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the template on the scene's template shelf.
eng::GameObject* BuildGarageTemplate(eng::Engine& e);

}  // namespace scenes
