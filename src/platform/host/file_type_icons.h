#pragma once
// The icon of a file's kind on this machine: its MIME type (QMimeDatabase, by name and content)
// looked up in the icon theme, a folder's icon for a folder, a generic document for a path that
// does not exist. Never null: without any theme icon a plain page is drawn. Images are `side`
// pixels square and kept per icon name. Main thread.
#include <QImage>
#include <QString>
#include <QStringList>

namespace ovinta {

class FileTypeIcons {
public:
    static constexpr int side = 256;

    static QImage icon(const QString& path);
    // The theme names tried for the path, best first.
    static QStringList themeNames(const QString& path);
};

}  // namespace ovinta
