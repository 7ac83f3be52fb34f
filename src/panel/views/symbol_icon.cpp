/*
 * Draws a named symbol in a single colour. The name is looked up in a table of icon theme names,
 * and the first one the theme has supplies the shape; failing that, the fallback SVG does, and
 * failing that, a glyph painted in code. image() renders the shape and tints it, keeping the
 * result in a cache, and paint() places such an image in a rectangle. The cache and the resource
 * folder are static and shared by all callers.
 */
#include "panel/views/symbol_icon.h"

#include "platform/icon_theme.h"
#include "runtime/checked_geometry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSvgRenderer>

#include <cmath>

namespace ovinta {

namespace {
// Maps a symbol name to theme icon names in order of preference: "gearshape" tries
// emblem-system-symbolic first and preferences-system-symbolic only if the theme lacks that.
// Several symbols may share an icon, as "xmark" and "xmark.circle.fill" do, and then look the same
// on screen. The table is built at the first call and kept for the life of the process.
const QHash<QString, QStringList>& table() {
    static const QHash<QString, QStringList> t = {
        {QStringLiteral("gearshape"), {QStringLiteral("emblem-system-symbolic"), QStringLiteral("preferences-system-symbolic")}},
        {QStringLiteral("app"), {QStringLiteral("application-x-executable-symbolic")}},
        {QStringLiteral("xmark.octagon"), {QStringLiteral("process-stop-symbolic")}},
        {QStringLiteral("xmark"), {QStringLiteral("window-close-symbolic")}},
        {QStringLiteral("xmark.circle.fill"), {QStringLiteral("window-close-symbolic")}},
        {QStringLiteral("xmark.app"), {QStringLiteral("window-close-symbolic")}},
        {QStringLiteral("music.note"), {QStringLiteral("audio-x-generic-symbolic")}},
        {QStringLiteral("folder"), {QStringLiteral("folder-symbolic")}},
        {QStringLiteral("folder.fill"), {QStringLiteral("folder-symbolic")}},
        {QStringLiteral("music.note.list"), {QStringLiteral("media-playlist-consecutive-symbolic"), QStringLiteral("audio-x-generic-symbolic")}},
        {QStringLiteral("safari"), {QStringLiteral("web-browser-symbolic")}},
        {QStringLiteral("bubble.left.and.bubble.right"), {QStringLiteral("user-available-symbolic"), QStringLiteral("mail-unread-symbolic")}},
        {QStringLiteral("macwindow.on.rectangle"), {QStringLiteral("focus-windows-symbolic"), QStringLiteral("window-new-symbolic")}},
        {QStringLiteral("square.grid.2x2"), {QStringLiteral("view-app-grid-symbolic")}},
        {QStringLiteral("lock"), {QStringLiteral("changes-prevent-symbolic")}},
        {QStringLiteral("arrow.uturn.backward"), {QStringLiteral("edit-undo-symbolic")}},
        {QStringLiteral("arrow.uturn.forward"), {QStringLiteral("edit-redo-symbolic")}},
        {QStringLiteral("magnifyingglass"), {QStringLiteral("system-search-symbolic")}},
        {QStringLiteral("plus"), {QStringLiteral("list-add-symbolic")}},
        {QStringLiteral("plus.circle"), {QStringLiteral("list-add-symbolic")}},
        {QStringLiteral("chevron.right"), {QStringLiteral("go-next-symbolic"), QStringLiteral("pan-end-symbolic")}},
        {QStringLiteral("chevron.left"), {QStringLiteral("go-previous-symbolic"), QStringLiteral("pan-start-symbolic")}},
        {QStringLiteral("pencil"), {QStringLiteral("document-edit-symbolic")}},
        {QStringLiteral("macwindow"), {QStringLiteral("focus-windows-symbolic"), QStringLiteral("window-new-symbolic")}},
        {QStringLiteral("rectangle.split.3x1"), {QStringLiteral("view-paged-symbolic"), QStringLiteral("view-dual-symbolic")}},
        {QStringLiteral("ellipsis.circle"), {QStringLiteral("view-more-horizontal-symbolic"), QStringLiteral("view-more-symbolic")}},
        {QStringLiteral("slider.horizontal.3"), {QStringLiteral("preferences-system-symbolic"), QStringLiteral("emblem-system-symbolic")}},
        {QStringLiteral("minus"), {QStringLiteral("list-remove-symbolic")}},
        {QStringLiteral("trash"), {QStringLiteral("user-trash-symbolic")}},
        {QStringLiteral("checkmark"), {QStringLiteral("object-select-symbolic")}},
        {QStringLiteral("rectangle.center.inset.filled"), {QStringLiteral("view-restore-symbolic")}},
        {QStringLiteral("play.fill"), {QStringLiteral("media-playback-start-symbolic")}},
        {QStringLiteral("pause.fill"), {QStringLiteral("media-playback-pause-symbolic")}},
        {QStringLiteral("forward.fill"), {QStringLiteral("media-skip-forward-symbolic")}},
        {QStringLiteral("backward.fill"), {QStringLiteral("media-skip-backward-symbolic")}},
        {QStringLiteral("speaker.wave.2.fill"), {QStringLiteral("audio-volume-high-symbolic")}},
        // The settings window's pages and controls.
        {QStringLiteral("cursorarrow.motionlines"), {QStringLiteral("input-mouse-symbolic")}},
        {QStringLiteral("keyboard"), {QStringLiteral("input-keyboard-symbolic")}},
        {QStringLiteral("bolt.circle"), {QStringLiteral("thunderbolt-symbolic"), QStringLiteral("system-run-symbolic")}},
        {QStringLiteral("rectangle.3.group"), {QStringLiteral("view-paged-symbolic"), QStringLiteral("view-grid-symbolic")}},
        {QStringLiteral("laptopcomputer"), {QStringLiteral("computer-symbolic")}},
        {QStringLiteral("rectangle.grid.2x2"), {QStringLiteral("view-grid-symbolic")}},
        {QStringLiteral("swatchpalette"), {QStringLiteral("preferences-color-symbolic"), QStringLiteral("color-select-symbolic")}},
        {QStringLiteral("drop.halffull"), {QStringLiteral("preferences-desktop-appearance-symbolic")}},
        {QStringLiteral("square.dashed.inset.filled"), {QStringLiteral("selection-mode-symbolic"), QStringLiteral("edit-select-all-symbolic")}},
        {QStringLiteral("textformat.size"), {QStringLiteral("preferences-desktop-font-symbolic"), QStringLiteral("font-x-generic-symbolic")}},
        {QStringLiteral("arrow.triangle.2.circlepath"), {QStringLiteral("view-refresh-symbolic")}},
        {QStringLiteral("arrow.clockwise"), {QStringLiteral("view-refresh-symbolic")}},
        {QStringLiteral("chevron.up"), {QStringLiteral("go-up-symbolic"), QStringLiteral("pan-up-symbolic")}},
        {QStringLiteral("chevron.down"), {QStringLiteral("go-down-symbolic"), QStringLiteral("pan-down-symbolic")}},
        {QStringLiteral("minus.circle"), {QStringLiteral("list-remove-symbolic")}},
        {QStringLiteral("bolt"), {QStringLiteral("thunderbolt-symbolic"), QStringLiteral("system-run-symbolic")}},
        {QStringLiteral("plus.forwardslash.minus"), {QStringLiteral("accessories-calculator-symbolic")}},
        {QStringLiteral("info.circle"), {QStringLiteral("help-about-symbolic"), QStringLiteral("dialog-information-symbolic")}},
        {QStringLiteral("eye"), {QStringLiteral("view-reveal-symbolic")}},
        {QStringLiteral("eye.slash"), {QStringLiteral("view-conceal-symbolic")}},
        {QStringLiteral("photo"), {QStringLiteral("image-x-generic-symbolic")}},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), {QStringLiteral("view-fullscreen-symbolic")}},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), {QStringLiteral("view-restore-symbolic")}},
        {QStringLiteral("sidebar.left"), {QStringLiteral("sidebar-show-symbolic")}},
        // The general pages and the switcher's status block.
        {QStringLiteral("checkmark.circle.fill"), {QStringLiteral("emblem-ok-symbolic")}},
        {QStringLiteral("command"), {QStringLiteral("preferences-desktop-keyboard-shortcuts-symbolic")}},
        {QStringLiteral("rectangle.stack"), {QStringLiteral("focus-windows-symbolic"), QStringLiteral("window-new-symbolic")}},
        {QStringLiteral("exclamationmark.triangle"), {QStringLiteral("dialog-warning-symbolic")}},
        {QStringLiteral("xmark.circle"), {QStringLiteral("window-close-symbolic")}},
        // The card inspector's list rows and the drop badges.
        {QStringLiteral("line.3.horizontal"), {QStringLiteral("open-menu-symbolic")}},
        {QStringLiteral("plus.circle.fill"), {QStringLiteral("list-add-symbolic")}},
        {QStringLiteral("info.circle.fill"), {QStringLiteral("dialog-information-symbolic")}},
        {QStringLiteral("exclamationmark.triangle.fill"), {QStringLiteral("dialog-warning-symbolic")}},
        // The launcher's scopes and rows.
        {QStringLiteral("bolt.circle.fill"), {QStringLiteral("thunderbolt-symbolic"), QStringLiteral("system-run-symbolic")}},
        {QStringLiteral("equal.circle.fill"), {QStringLiteral("accessories-calculator-symbolic")}},
        {QStringLiteral("return"), {QStringLiteral("mail-reply-sender-symbolic")}},
        // The layout editor's bars and grid.
        {QStringLiteral("square.grid.3x3"), {QStringLiteral("view-grid-symbolic")}},
        {QStringLiteral("arrow.left"), {QStringLiteral("go-previous-symbolic")}},
        {QStringLiteral("arrow.right"), {QStringLiteral("go-next-symbolic")}},
        {QStringLiteral("arrow.up"), {QStringLiteral("go-up-symbolic")}},
        {QStringLiteral("arrow.down"), {QStringLiteral("go-down-symbolic")}},
        {QStringLiteral("arrow.counterclockwise"), {QStringLiteral("document-revert-symbolic")}},
        {QStringLiteral("plus.square.on.square"), {QStringLiteral("edit-copy-symbolic")}},
        {QStringLiteral("rectangle.split.2x1"), {QStringLiteral("view-dual-symbolic")}},
        {QStringLiteral("rectangle.split.1x2"), {QStringLiteral("view-continuous-symbolic")}},
        {QStringLiteral("link"), {QStringLiteral("insert-link-symbolic")}},
    };
    return t;
}

// The folder lives in a function static that setResourceFolder() writes and fallbackPath() reads.
// It exists from its first use, so it can be set at any point of the start-up.
QString& resourceFolder() {
    static QString folder;
    return folder;
}

// A painted stand-in when even the glyph's file is missing.
void paintBuiltinGlyph(QPainter& p, const QRectF& r) {
    // Sizes are shares of the shorter side, so the glyph stays square and centred in any
    // rectangle. At 32 pixels the box is about 25 wide with a pen of 3 and a dot 8 across (the
    // ellipse call takes radii). The stroke reaches about 14 from the centre, inside the 16
    // available. Black serves only as a shape here, since image() replaces the colour afterwards.
    const double s = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - s * 0.39, r.center().y() - s * 0.39, s * 0.78, s * 0.78);
    p.setPen(QPen(Qt::black, s * 0.094));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, s * 0.22, s * 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(r.center(), s * 0.125, s * 0.125);
}
}  // namespace

// A symbol that is not in the table gives an empty list, which themeIcon() turns into a null icon
// and image() into the fallback.
QStringList SymbolIcon::themeNames(const QString& symbol) { return table().value(symbol); }

// Returns the first listed icon the theme has. A null icon means that the symbol is unknown or
// that the theme has none of its names; usesFallback() and image() both go by that.
// IconTheme::ensure() runs ahead of the lookups, so callers need not prepare the theme themselves.
QIcon SymbolIcon::themeIcon(const QString& symbol) {
    IconTheme::ensure();
    for (const auto& name : themeNames(symbol))
        if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return {};
}

bool SymbolIcon::usesFallback(const QString& symbol) { return themeIcon(symbol).isNull(); }

// Set this before symbols are drawn: images already in the cache of image() are not rendered again
// for a new folder.
void SymbolIcon::setResourceFolder(const QString& folder) { resourceFolder() = folder; }

// Looks in the folder that was set, then in the one placed relative to the executable, and returns
// the first file that exists, or an empty string. The file is the same for every symbol, so all
// symbols without a theme icon look alike. An executable in /opt/demo/bin leads to
// /opt/demo/Resources/symbols/fallback.svg once cleanPath() has removed the "..".
QString SymbolIcon::fallbackPath() {
    QStringList candidates;
    // Without this check an unset folder would give "/fallback.svg", a path at the root of the
    // file system.
    if (!resourceFolder().isEmpty()) candidates << resourceFolder() + QStringLiteral("/fallback.svg");
    candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/symbols/fallback.svg");
    for (const auto& c : candidates)
        if (QFileInfo::exists(c)) return QDir::cleanPath(c);
    return {};
}

QImage SymbolIcon::image(const QString& symbol, double size, const QColor& color, double scale) {
    // Drawn often (every paint of a settings cell); the theme's files are read once per look.
    static QHash<QString, QImage> cache;
    // The key holds all four arguments, with the colour's alpha included, since each of them
    // changes the pixels. The icon theme is not part of it, so an image stays as first drawn until
    // the cache is emptied.
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(symbol).arg(size).arg(color.rgba()).arg(scale);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    // The cache is emptied as a whole, which needs no record of what was used last. The check
    // comes before the insertion, so it holds 257 images at most; those still in use are rendered
    // again when next asked for.
    if (cache.size() > 256) cache.clear();
    // Rounded up so that no part of a pixel is cut off: 15 points at scale 1.25 are 18.75 and
    // become 19 pixels. The minimum of 1 matters for a size of 0, because an image without pixels
    // is null and cannot be painted on.
    const int px = std::max(1, checkedCast<int>(std::ceil(size * scale)));
    QImage out(px, px, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and the tinting below relies on the alpha being 0
    // wherever nothing was drawn.
    out.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished before the image gets its
        // pixel ratio and goes into the cache.
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image still has a pixel ratio of 1 here, so this rectangle counts pixels, not
        // points.
        const QRectF rect(0, 0, px, px);
        const QIcon icon = themeIcon(symbol);
        if (!icon.isNull()) {
            icon.paint(&p, checkedRect(rect));
        } else if (const QString path = fallbackPath(); !path.isEmpty()) {
            QSvgRenderer renderer(path);
            renderer.render(&p, rect);
        } else {
            paintBuiltinGlyph(p, rect);
        }
        // The symbols are drawn in one colour: keep their shape, take the tint.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn multiplies the tint by the alpha already in the image: a half-covered edge
        // pixel under a tint of alpha 0.8 ends at 0.4, and an untouched pixel stays transparent.
        // The colours drawn before are lost, which is why it must come after the shape.
        p.fillRect(rect, color);
    }
    // From here on the image reports its size in points: 40 pixels at scale 2 count as 20.
    out.setDevicePixelRatio(scale);
    // The cached and the returned image share their pixels through Qt's implicit sharing, so a
    // caller that draws on its copy detaches it and leaves the cached one as it was.
    cache.insert(key, out);
    return out;
}

void SymbolIcon::paint(QPainter& painter, const QString& symbol, const QRectF& rect, const QColor& color) {
    // Renders at twice the device's pixel ratio and at least at 2, then lets the smooth transform
    // scale the image down. A ratio of 1 gives 2 and a ratio of 1.5 gives 3; at a ratio of 2, a
    // symbol of 16 points is rendered 64 pixels wide and drawn over 32.
    const double scale = std::max(2.0, painter.device() ? painter.device()->devicePixelRatioF() * 2 : 2.0);
    const double side = std::min(rect.width(), rect.height());
    const QImage img = image(symbol, side, color, scale);
    // The largest centred square in `rect`: for 30 by 20 it is 20 wide and starts 5 from the left.
    // Drawing into an explicit target fixes the size on screen, whatever pixel count image()
    // rounded up to.
    const QRectF target(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, img);
    painter.restore();
}

}  // namespace ovinta
