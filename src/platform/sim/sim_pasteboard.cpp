/*
 * Holds at most one text and one image; writing one leaves the other in place until
 * clearContents() empties both.
 */
#include "platform/sim/sim_pasteboard.h"

namespace ovinta {

bool SimPasteboard::clearContents() {
    string_.reset();
    image_.reset();
    ++clears_;
    return true;
}

bool SimPasteboard::setString(const QString& text) {
    if (refuses_) return false;
    string_ = text;
    return true;
}

bool SimPasteboard::writeImage(const QImage& image) {
    if (refuses_ || image.isNull()) return false;
    image_ = image;
    return true;
}

}  // namespace ovinta
