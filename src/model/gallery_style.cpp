/*
 * Works out the looks that depend on several stored fields: caption rules per layout, corner radii
 * and the macOS-like preset. Setters write the raw members, while the calculations mostly read
 * through the accessors, which apply limits and fallbacks. Corners build outwards, from the icon
 * to the selection mark or section and then to the panel.
 */
#include "model/gallery_style.h"

#include "runtime/finite.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

GalleryStyle::GalleryStyle() : finish(PanelFinish::klar()) {}

void GalleryStyle::setIconSize(double value) { assignFinite(iconSize_, value); }
void GalleryStyle::setGap(double value) { assignFinite(gap_, value); }
void GalleryStyle::setInset(double value) { assignFinite(inset_, value); }
void GalleryStyle::setRadius(double value) { assignFinite(radius_, value); }
void GalleryStyle::setTextSize(double value) { assignFinite(textSize_, value); }
void GalleryStyle::setStoredIconInset(std::optional<double> value) { assignFinite(storedIconInset_, value); }
void GalleryStyle::setSavedMarkWidth(std::optional<double> value) { assignFinite(savedMarkWidth_, value); }
void GalleryStyle::setSeparateVerticalInset(std::optional<double> value) {
    assignFinite(separateVerticalInset_, value);
}
void GalleryStyle::setSavedCaptionGap(std::optional<double> value) { assignFinite(savedCaptionGap_, value); }
void GalleryStyle::setSavedIconZoom(std::optional<double> value) { assignFinite(savedIconZoom_, value); }
void GalleryStyle::setSavedMarkRadius(std::optional<double> value) { assignFinite(savedMarkRadius_, value); }

// Unlinking starts from the same margin, so nothing moves until one of the two is changed. Calling
// it with false again overwrites a separate vertical margin with the inset.
void GalleryStyle::setLinkedMargins(bool linked) {
    if (linked)
        separateVerticalInset_.reset();
    else
        separateVerticalInset_ = inset_;
}

// A saved gap applies in every layout; the numbers below are used only without one.
double GalleryStyle::captionGap() const {
    if (auto saved = savedCaptionGap()) return *saved;
    switch (layout) {
    case Layout::gallery: return 6;
    case Layout::grid: return 10;
    case Layout::row:
    case Layout::focus: return 2;
    }
    return 2;
}

// Without a saved radius, icon size 76 gives 19.76; the cap of 23 takes over from about 88.5.
double GalleryStyle::markRadius() const { return savedMarkRadius().value_or(std::min(0.26 * iconSize(), 23.0)); }

// Focus falls back to the row's rule, so changing that one also changes focus until focus has its
// own. Grid and gallery fall back to showing all.
GalleryStyle::Names GalleryStyle::displayedNames() const {
    switch (layout) {
    case Layout::row: return names;
    case Layout::grid: return gridNames.value_or(Names::all);
    case Layout::gallery: return galleryNames.value_or(Names::all);
    case Layout::focus: return focusNames.value_or(names);
    }
    return names;
}

void GalleryStyle::setDisplayedNames(Names value) {
    switch (layout) {
    case Layout::row: names = value; break;
    case Layout::grid: gridNames = value; break;
    case Layout::gallery: galleryNames = value; break;
    case Layout::focus: focusNames = value; break;
    }
}

bool GalleryStyle::switchesWindows() const {
    switch (layout) {
    case Layout::gallery: return true;
    case Layout::focus: return focus().perWindow;
    case Layout::row:
    case Layout::grid: return false;
    }
    return false;
}

bool GalleryStyle::showsName(bool selected, bool hovered) const {
    switch (displayedNames()) {
    case Names::all: return true;
    case Names::selected: return selected || hovered;
    case Names::none: return false;
    }
    return false;
}

// Adds a share of the icon's corner to 5/6 of the space between the icon edge and the mark on one
// side. With size 76, inset 6 and zoom 1, b is 61.16 and the result about 15.59 + 11.18 = 26.78.
double GalleryStyle::innerRadius() const {
    const double s = iconSize();
    const double p = 2 * iconInset();
    const double b = std::min(s * iconZoom() * 0.8046875, s);  // the visible icon edge
    return 0.255 * b + (s + p - b) * 0.5 * 5.0 / 6.0;
}

double GalleryStyle::selectionRadius() const { return automaticCorners() ? innerRadius() : markRadius(); }

// The manual branch stays within 9 to 24: radius 36 with inset 12 gives 30, held to 24, while
// radius 12 gives 6, raised to 9.
double GalleryStyle::sectionRadius() const {
    if (automaticCorners()) return std::min(innerRadius(), 24.0);
    return std::max(std::min(radius() - 0.5 * inset(), 24.0), 9.0);
}

// The smaller margin decides how much is added. The default row gives 26.78 + 10 = 36.78.
double GalleryStyle::panelRadius() const {
    if (!automaticCorners()) return radius();
    const double inner = layout == Layout::gallery ? sectionRadius() : selectionRadius();
    return inner + std::min(inset(), verticalInset()) * 5.0 / 6.0;
}

GalleryStyle GalleryStyle::macOSRow() const {
    GalleryStyle s = *this;
    PanelFinish f;
    f.material = PanelFinish::Material::clear;
    f.scheme = PanelFinish::Scheme::automatic;
    f.setTransparency(0);
    f.tint = Swatch(0.03, 0.04, 0.10);
    f.setTintAmount(0);
    f.border = Swatch(1, 1, 1);
    f.setBorderWidth(0);
    f.setBorderOpacity(0.32);
    f.selection = Swatch(0.40, 0.58, 1.0);
    f.setSelectionAmount(0.62);
    f.shadow = true;
    s.finish = f;
    // Grid and gallery turn into a row, but focus stays. This has to precede the choice of caption
    // field further down, which depends on the resulting layout.
    if (s.layout != Layout::focus) s.layout = Layout::row;
    s.setIconSize(152);
    s.setIconInset(0);
    s.setCentersIcons(true);
    s.setMarkWidth(0);
    s.setGap(18);
    s.setInset(36);
    s.setLinkedMargins(true);
    s.setCaptionGap(5);
    s.setIconZoom(1.09);
    // With automatic corners on, this radius and the panel radius below are stored but not drawn
    // from; they apply once automatic corners are turned off. The computed values lie close by,
    // about 41.8 and 71.8.
    s.setMarkRadius(40);
    s.setRadius(72);
    s.setAutomaticCorners(true);
    if (s.layout == Layout::focus)
        s.focusNames = Names::selected;
    else
        s.names = Names::selected;
    s.setShowRowTitle(false);
    s.setTextSize(17);
    s.showCounter = false;
    s.showShortcuts = false;
    s.setShowSettings(false);
    return s;
}

}  // namespace ovinta
