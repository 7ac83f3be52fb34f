#include "model/gallery_card.h"

#include <cmath>

namespace ovinta {

void GalleryCard::setIconSize(double value) {
    if (std::isfinite(value)) iconSize_ = value;
}

}  // namespace ovinta
