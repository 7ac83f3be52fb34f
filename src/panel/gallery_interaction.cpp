/*
 * Stores the new selection before emitting valueChanged, so connected slots read the new value.
 */
#include "panel/gallery_interaction.h"

namespace ovinta {

void GalleryInteraction::setValue(const GallerySelection& value) {
    if (value == value_) {
        value_ = value;
        return;
    }
    value_ = value;
    emit valueChanged();
}

}  // namespace ovinta
