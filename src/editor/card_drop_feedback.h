#pragma once
// The badge over a bookmark tile during and after a drop: a tinted plate of the tile's shape with
// a dark capsule of symbol and text, centred while a drag hovers and at the bottom for an answer.
#include "editor/card_drop_result.h"
#include "model/gallery_module.h"

#include <QColor>
#include <QString>

#include <optional>

namespace ovinta {

struct CardDropFeedback {
    std::optional<GalleryModule> module;
    double radius = 0;
    // None while a drag hovers.
    std::optional<CardDropResult> result;

    enum class Tint { green, cyan, orange };
    Tint tint() const;
    QColor color() const;
    double fillOpacity() const { return result ? 0.045 : 0.18; }
    QString symbol() const;
    QString text() const;
    bool atBottom() const { return result.has_value(); }

    static constexpr double borderWidth = 3;
    static constexpr double spacing = 7;
    static constexpr double capsulePaddingX = 12;
    static constexpr double capsulePaddingY = 7;
    static constexpr double marginX = 28;
    static constexpr double marginY = 9;
    static constexpr double capsuleOpacity = 0.96;

    friend bool operator==(const CardDropFeedback&, const CardDropFeedback&) = default;
};

}  // namespace ovinta
