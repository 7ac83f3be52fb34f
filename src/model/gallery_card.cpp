/*
 * Sets the icon size unclamped; the range applies on reading.
 */
#include "model/gallery_card.h"

#include "runtime/finite.h"

#include <cmath>

namespace ovinta {

void GalleryCard::setIconSize(double value) {
    assignFinite(iconSize_, value);
}

}  // namespace ovinta
