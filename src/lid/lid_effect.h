#pragma once
// What the renderer draws: a style with the adjustments it is drawn with.
#include "lid/lid_controls.h"
#include "lid/lid_style.h"

namespace ovinta {

struct LidEffect {
    LidStyle style = LidStyle::shade;
    LidControls controls = defaults(LidStyle::shade);

    friend bool operator==(const LidEffect&, const LidEffect&) = default;
};

}  // namespace ovinta
