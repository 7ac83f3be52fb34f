/*
 * Finds the brand artwork in a bundle and turns it into images, paths and a version text. The make
 * functions and asset() work from the bundle they are given, while the accessors without arguments
 * use the installed one and keep their first result for the life of the process. A missing file is
 * kept as well, as an empty optional, so install() has to come before the first accessor call.
 */
#include "app/ovinta_brand.h"

#include "platform/bundle.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ovinta {
namespace {

struct Installed {
    const Bundle* bundle = nullptr;
    OvintaBrand::SymbolImage symbols;
};

Installed& installed() {
    static Installed state;
    return state;
}

// Pixels per point of the menu-bar image.
constexpr int scale = 2;

// The plain name wins over the brand folder, so a file at the top of the resources replaces the
// one in brand/.
std::optional<QString> resourcePath(const Bundle* bundle, const QString& name, const QString& type) {
    if (!bundle) return std::nullopt;
    if (auto path = bundle->resourcePath(name, type)) return path;
    // Our own artwork lives in the resources' brand folder.
    return bundle->resourcePath(QStringLiteral("brand/") + name, type);
}

}  // namespace

void OvintaBrand::install(const Bundle* bundle, SymbolImage symbols) {
    installed().bundle = bundle;
    installed().symbols = std::move(symbols);
}

std::optional<QImage> OvintaBrand::asset(const Bundle* bundle, const QString& name, const QString& type) {
    auto path = resourcePath(bundle, name, type);
    if (!path) return std::nullopt;
    if (type == QLatin1String("svg")) {
        QSvgRenderer renderer(*path);
        if (!renderer.isValid()) return std::nullopt;
        QSize size = renderer.defaultSize();
        if (size.isEmpty()) return std::nullopt;
        // Drawn at two pixels per point: a default size of 100 × 40 gives a 200 × 80 image, which
        // the pixel ratio set below brings back to 100 × 40 points.
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter has to let go of the image before it is changed and returned.
        painter.end();
        image.setDevicePixelRatio(scale);
        return image;
    }
    // Other types are left to QImage. A format it has no reader for gives a null image, which
    // counts as not found; for the menu-bar PDF that means falling back to the symbol.
    QImage image(*path);
    if (image.isNull()) return std::nullopt;
    return image;
}

OvintaBrand::MenuBarImage OvintaBrand::makeMenuBar(const Bundle* bundle, const SymbolImage& symbols) {
    MenuBarImage result;
    const QString description = QStringLiteral("Ovinta");
    if (auto image = asset(bundle, QStringLiteral("OvintaMenuBarTemplate"), QStringLiteral("pdf"))) {
        result.image = *image;
        result.source = QStringLiteral("resource");
    } else if (QImage symbol = symbols ? symbols(QStringLiteral("rectangle.stack"), menuBarPoints) : QImage();
               !symbol.isNull()) {
        result.image = symbol;
        result.source = QStringLiteral("symbol");
    } else {
        result.image = QImage(menuBarPoints * scale, menuBarPoints * scale, QImage::Format_ARGB32_Premultiplied);
        result.image.fill(Qt::transparent);
        result.source = QStringLiteral("empty");
    }
    // Always 18 × 18 points.
    result.image = result.image.scaled(menuBarPoints * scale, menuBarPoints * scale, Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    // 36 pixels at a ratio of 2 show as 18 points, whatever size or ratio the source image had.
    result.image.setDevicePixelRatio(scale);
    result.isTemplate = true;
    result.accessibilityDescription = description;
    return result;
}

std::optional<QString> OvintaBrand::makeVersion(const Bundle* bundle) {
    if (!bundle) return std::nullopt;
    return bundle->infoText(QString::fromLatin1(Bundle::shortVersionKey));
}

const OvintaBrand::MenuBarImage& OvintaBrand::menuBar() {
    // Evaluated on the first call only; a later install() does not change it.
    static const MenuBarImage value = makeMenuBar(installed().bundle, installed().symbols);
    return value;
}

const std::optional<QImage>& OvintaBrand::signature() {
    static const auto value = asset(installed().bundle, QStringLiteral("Ovinta-on-dark"), QStringLiteral("svg"));
    return value;
}

const std::optional<QImage>& OvintaBrand::ember() {
    static const auto value = asset(installed().bundle, QStringLiteral("Vovez"), QStringLiteral("png"));
    return value;
}

const std::optional<QString>& OvintaBrand::motion() {
    static const auto value = resourcePath(installed().bundle, QStringLiteral("Ovinta"), QStringLiteral("mp4"));
    return value;
}

const std::optional<QString>& OvintaBrand::version() {
    static const auto value = makeVersion(installed().bundle);
    return value;
}

}  // namespace ovinta
