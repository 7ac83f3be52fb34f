#pragma once
// An item that keeps parts of its look rendered ahead in the display's pixels (captions, layers):
// the host hands it the device transform it will be painted through before its first paint, so
// that the work happens while the panel is prepared. An item that is never prepared renders
// those parts at its first paint.
#include <QTransform>

namespace ovinta {

class PreparedItem {
public:
    virtual ~PreparedItem() = default;
    // `device`: the item's coordinates to device pixels.
    virtual void prepareFor(const QTransform& device) = 0;
};

}  // namespace ovinta
