/*
 * Derives the title and path a tile shows for an address, and picks the list those addresses come
 * from.
 */
#include "boards/bookmark_item.h"

#include <QDir>

namespace ovinta {

QString BookmarkItem::pathOf(const QUrl& url) {
    const QString p = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    // Cleaning drops a trailing slash; without that, the last component of "/A/B/" would be empty
    // instead of "B".
    return p.isEmpty() ? p : QDir::cleanPath(p);
}

QString BookmarkItem::lastPathComponent(const QUrl& url) {
    const QString p = pathOf(url);
    if (p == QStringLiteral("/")) return p;
    return p.section(QLatin1Char('/'), -1);
}

QString BookmarkItem::withoutExtension(const QString& name) {
    const auto dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in front is part of the name: ".profile" stays whole, while "a.b.app" becomes "a.b".
    return dot > 0 ? name.left(dot) : name;
}

BookmarkItem BookmarkItem::of(const QUrl& url, GalleryModule module) {
    QString title = lastPathComponent(url);
    if (module == GalleryModule::shortcuts) title = withoutExtension(title);
    return {url, title, pathOf(url)};
}

QList<QUrl> BookmarkItem::items(const GalleryCard& card, const GalleryConfiguration& config, GalleryModule module) {
    if (!card.shared) return card.items;
    return module == GalleryModule::shortcuts ? config.apps : config.files;
}

}  // namespace ovinta
