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
};

inline void writeJson(JsonWriter& w, const SavedStyle& v) {
    w.write("id", v.id);
    w.write("name", v.name);
    w.write("style", v.style);
}

inline void readJson(JsonReader& r, SavedStyle& v) {
    r.read("id", v.id);
    r.read("name", v.name);
    r.read("style", v.style);
}

}  // namespace ovinta
