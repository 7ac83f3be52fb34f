/*
 * Finds an icon by turning a path into theme names, best first, and rendering the first one the
 * icon theme can supply. Rendered images are kept by theme name and not by path, so files of one
 * kind share an image. When no name yields one, a page drawn once is returned.
 */
#include "platform/host/file_type_icons.h"

#include "platform/icon_theme.h"

#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

namespace ovinta {

namespace {
const QString genericDocument = QStringLiteral("text-x-generic");

// A sheet with a folded corner, for a theme without even the generic document.
QImage drawnPage() {
    QImage image(FileTypeIcons::side, FileTypeIcons::side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = FileTypeIcons::side;
    // With a side of 256 the fold is 56.32: the top edge runs from x = 51.2 to 148.48, and the cut
    // corner ends at x = 204.8, y = 76.8.
    const double fold = s * 0.22;
    QPainterPath page;
    page.moveTo(s * 0.2, s * 0.08);
    page.lineTo(s * 0.8 - fold, s * 0.08);
    page.lineTo(s * 0.8, s * 0.08 + fold);
    page.lineTo(s * 0.8, s * 0.92);
    page.lineTo(s * 0.2, s * 0.92);
    page.closeSubpath();
    p.fillPath(page, QColor(250, 250, 250));
    p.setPen(QPen(QColor(160, 160, 165), s * 0.02));
    p.drawPath(page);
    return image;
}
}  // namespace

QStringList FileTypeIcons::themeNames(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) return {genericDocument};
    if (info.isDir()) return {QStringLiteral("folder"), QStringLiteral("inode-directory")};
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(info);
    QStringList names;
    // For text/plain this gives "text-plain" and then "text-x-generic"; the generic document is
    // already listed, so it is not added again below.
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && !names.contains(name)) names << name;
    if (!names.contains(genericDocument)) names << genericDocument;
    return names;
}

QImage FileTypeIcons::icon(const QString& path) {
    static QHash<QString, QImage> rendered;
    IconTheme::ensure();
    for (const QString& name : themeNames(path)) {
        if (auto it = rendered.constFind(name); it != rendered.constEnd()) return *it;
        if (!QIcon::hasThemeIcon(name)) continue;
        QImage image = QIcon::fromTheme(name).pixmap(QSize(side, side)).toImage();
        if (image.isNull()) continue;
        // A theme may offer only smaller sizes, so a 48 pixel icon is scaled up to 256 before it
        // is kept.
        if (image.width() != side)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        rendered.insert(name, image);
        return image;
    }
    static const QImage page = drawnPage();
    return page;
}

}  // namespace ovinta
