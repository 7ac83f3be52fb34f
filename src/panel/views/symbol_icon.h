#pragma once
// System symbol names ("gearshape", "xmark.octagon", ...) drawn with icons of the installed
// freedesktop icon theme (Adwaita's symbolic icons), tinted; a name without an icon draws the
// bundle's neutral fallback glyph.
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace ovinta {

class SymbolIcon {
public:
    // The icon-theme names tried for a symbol, best first; empty for an unknown symbol.
    static QStringList themeNames(const QString& symbol);
    // The theme's icon for the symbol, or a null icon when the theme has none.
    static QIcon themeIcon(const QString& symbol);
    // Whether the symbol draws the fallback glyph.
    static bool usesFallback(const QString& symbol);

    // The folder that holds "fallback.svg" (the bundle's Resources/symbols); set at start-up.
    static void setResourceFolder(const QString& folder);
    static QString fallbackPath();

    // The symbol tinted with `color`, `size` points square at `scale` pixels per point.
    static QImage image(const QString& symbol, double size, const QColor& color, double scale = 2);
    static void paint(QPainter& painter, const QString& symbol, const QRectF& rect, const QColor& color);
};

}  // namespace ovinta
