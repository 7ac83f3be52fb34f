#pragma once
// The panel style in force and the user's saved layouts, kept in the user defaults: the style
// under "gallery.style", the saved list under "gallery.favorites". Every assignment writes at
// once, also of an equal value; construction writes nothing.
#include "model/gallery_style.h"
#include "model/saved_style.h"
#include "model/stored_json.h"

#include <QList>
#include <QObject>
#include <QUuid>

namespace ovinta {

class UserDefaults;

class StyleBook final : public QObject {
    Q_OBJECT

public:
    explicit StyleBook(UserDefaults& defaults, QObject* parent = nullptr);

    const GalleryStyle& current() const { return current_; }
    void setCurrent(GalleryStyle style);

    const QList<SavedStyle>& saved() const { return saved_; }
    void setSaved(QList<SavedStyle> saved);

    // Saves the current style under the trimmed name; a blank name does nothing.
    void add(const QString& name);
    // Deletes the saved layouts with that identity (writes the list even when none matched).
    void remove(const QUuid& id);

signals:
    void currentChanged();
    void savedChanged();

private:
    StoredJson<GalleryStyle> styleStore_;
    StoredJson<QList<SavedStyle>> savedStore_;
    GalleryStyle current_;
    QList<SavedStyle> saved_;
};

}  // namespace ovinta
