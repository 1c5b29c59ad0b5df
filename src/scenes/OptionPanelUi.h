// The options panel's template, shared by the menu and the test scenes: a canvas "OptionCanvas"
// carrying OptionPanel, kept on the template shelf and copied each time the options button is
// pressed.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

/// Builds the template on the scene's template shelf.
eng::GameObject* BuildOptionPanelTemplate(eng::Engine& e);

}  // namespace scenes
