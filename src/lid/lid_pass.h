#pragma once
// The pass a frame draws after its full-screen triangle: the dust particles of grain or the
// relief mesh of terrain, sized from the target so their cells stay square on screen.
#include "lid/lid_uniforms.h"

#include <QSize>

namespace ovinta {

struct LidPass {
    enum class Kind { none, dust, terrain };
    Kind kind = Kind::none;
    int columns = 0;
    int rows = 0;

    // Only with an image and a progress above 0.
    static LidPass of(const LidEffect& effect, const LidUniforms& record, QSize target, bool hasImage);

    // Points for the dust, two triangles per cell for the mesh.
    qint64 vertices() const;
    // The record of the pass's vertex stage: the columns and rows in pattern.z and pattern.w.
    LidUniforms record(const LidUniforms& frame) const;

    friend bool operator==(const LidPass&, const LidPass&) = default;
};

}  // namespace ovinta
