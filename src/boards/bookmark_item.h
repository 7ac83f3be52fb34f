#pragma once
// One file, folder or application address of a tile, as its rows and icons name it: the last
// path component (without the extension for application shortcuts) and the full path for the
// tooltip and the icon look-up.
#include "model/gallery_card.h"
#include "model/gallery_configuration.h"
#include "model/gallery_module.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace ovinta {

struct BookmarkItem {
    QUrl url;
    QString title;
    QString path;

    // Application bundles of the shortcuts module lose their extension ("Kalender.app" → "Kalender").
    static BookmarkItem of(const QUrl& url, GalleryModule module);
    static QString pathOf(const QUrl& url);
    static QString lastPathComponent(const QUrl& url);
    static QString withoutExtension(const QString& name);

    // A card's items: the library's shared list of its module while `shared` is on (the apps of
    // the shortcuts module, the files of every other), else its own.
    static QList<QUrl> items(const GalleryCard& card, const GalleryConfiguration& config, GalleryModule module);

    friend bool operator==(const BookmarkItem&, const BookmarkItem&) = default;
};

}  // namespace ovinta
