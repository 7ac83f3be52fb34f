#pragma once
// A Gaussian-like blur of an image by three box passes, for symbols that come into focus.
#include <QImage>

namespace ovinta {

// `image` grown by a margin that holds the spread and blurred with a standard deviation of
// `sigma` pixels; a copy of it with no margin when sigma is not above 0.
QImage boxBlurred(const QImage& image, double sigma);
// The margin boxBlurred adds on each side.
int boxBlurMargin(double sigma);

}  // namespace ovinta
