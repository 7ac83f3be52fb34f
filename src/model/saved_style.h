#pragma once
// A layout the user saved under a name: the complete style at the time of saving.
#include "model/gallery_style.h"
#include "runtime/json_coding.h"

#include <QString>
#include <QUuid>

namespace ovinta {

struct SavedStyle {
    QUuid id;
    QString name;  // trimmed
    GalleryStyle style;

    friend bool operator==(const SavedStyle&, const SavedStyle&) = default;

    template <class Self, class V>
    static void fields(Self& self, V&& visit) {
        visit("id", self.id);
        visit("name", self.name);
        visit("style", self.style);
    }
};

}  // namespace ovinta
