// Tinting a button's image. What is drawn on the button (its label and icon, among its children)
// follows in a colour that stays readable on the new tint: dark on light tints, white on dark ones.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Image.h"

/// Sets the image's colour and gives the texts and icons below it a readable colour on it.
void TintButton(eng::Image* image, eng::Color tint);
