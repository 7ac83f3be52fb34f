#pragma once
// The observable selection of the open switcher. The coordinator is its only writer; the panel's
// views read it and redraw on valueChanged, which fires only when the value really changed.
#include "panel/gallery_selection.h"

#include <QObject>

namespace ovinta {

class GalleryInteraction final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const GallerySelection& value() const { return value_; }
    // An equal value is stored without a notification.
    void setValue(const GallerySelection& value);

signals:
    void valueChanged();

private:
    GallerySelection value_;
};

}  // namespace ovinta
