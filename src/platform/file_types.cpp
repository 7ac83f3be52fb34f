/*
 * Looks the name up in Qt's MIME database without reading the file, and reports an image or movie
 * when the type or one of its ancestors is in that family.
 */
#include "platform/file_types.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace ovinta {

namespace {
bool isUnder(const QMimeType& type, const char* family) {
    if (type.name().startsWith(QLatin1String(family))) return true;
    for (const QString& parent : type.allAncestors())
        if (parent.startsWith(QLatin1String(family))) return true;
    return false;
}
}  // namespace

FileType fileTypeForExtension(const QString& fileName) {
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    // An unknown extension gives the default type, which counts as neither.
    if (!type.isValid() || type.isDefault()) return {};
    return {isUnder(type, "image/"), isUnder(type, "video/")};
}

}  // namespace ovinta
