/*
 * Sizes the About page's hero card from the available width and picks its artwork and localised
 * texts, working on plain values without drawing anything.
 */
#include "settings/about_ovinta.h"

#include "runtime/localization.h"
#include "settings/settings_catalog.h"

#include <algorithm>

namespace ovinta {

AboutOvinta::Layout AboutOvinta::Layout::make(double availableWidth) {
    Layout l;
    // A width of 544 leaves a column of 500, hence 240 for the text and 260 for the artwork; a
    // width of 30 gives 0, not -14.
    l.w = std::max(0.0, std::min(availableWidth - sideRoom, maxWidth));
    l.textLeading = 0.065 * l.w;
    l.textWidth = 0.48 * l.w;
    l.textSpacing = 0.055 * l.w;
    l.signatureWidth = 0.23 * l.w;
    l.taglineSize = 0.052 * l.w;
    l.artworkWidth = 0.52 * l.w;
    l.artworkHeight = 0.44 * l.w;
    return l;
}

AboutOvinta::Artwork AboutOvinta::artwork() const {
    if (!reducedMotion && brand.motion) return Artwork::movie;
    if (brand.ember) return Artwork::still;
    return Artwork::none;
}

QString AboutOvinta::versionLine() const {
    return L(versionPrefix) + brand.version;
}

QString AboutOvinta::buttonTitle() const {
    return L(openPrefix) + displayTitle(destination);
}

}  // namespace ovinta
