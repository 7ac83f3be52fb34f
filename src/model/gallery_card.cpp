#include "model/gallery_card.h"

#include <cmath>

namespace ovinta {

void GalleryCard::setIconSize(double value) {
    if (std::isfinite(value)) iconSize_ = value;
}

void writeJson(JsonWriter& w, const GalleryCard& v) {
    w.write("layout", v.layout);
    w.write("showHeader", v.showHeader);
    w.write("showNames", v.showNames);
    w.write("automatic", v.automatic);
    w.write("columns", v.columns);
    w.write("rows", v.rows);
    w.write("iconSize", v.iconSize_);
    w.write("shared", v.shared);
    w.write("items", v.items);
    w.write("sourceBundleID", v.sourceBundleID);
    w.write("showArtwork", v.showArtwork);
    w.write("showProgress", v.showProgress);
}

void readJson(JsonReader& r, GalleryCard& v) {
    r.read("layout", v.layout);
    r.read("showHeader", v.showHeader);
    r.read("showNames", v.showNames);
    r.read("automatic", v.automatic);
    r.read("columns", v.columns);
    r.read("rows", v.rows);
    r.read("iconSize", v.iconSize_);
    r.read("shared", v.shared);
    r.read("items", v.items);
    r.read("sourceBundleID", v.sourceBundleID);
    r.read("showArtwork", v.showArtwork);
    r.read("showProgress", v.showProgress);
}

}  // namespace ovinta
