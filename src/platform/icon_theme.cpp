/*
 * Fills gaps in Qt's icon theme name and search paths, once per process.
 */
#include "platform/icon_theme.h"

#include <QIcon>
#include <QStringList>

namespace ovinta {

void IconTheme::ensure() {
    static const bool done = [] {
        // hicolor is only the freedesktop fallback, so it counts as unset.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        QStringList paths = QIcon::themeSearchPaths();
        if (!paths.contains(QStringLiteral("/usr/share/icons"))) {
            // Appended last, so folders already listed are searched first.
            paths << QStringLiteral("/usr/share/icons");
            QIcon::setThemeSearchPaths(paths);
        }
        return true;
    }();
    (void)done;
}

}  // namespace ovinta
