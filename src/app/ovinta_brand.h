#pragma once
// The brand artwork of the menu-bar item, the About page and the diagnostics, each looked up once
// in the main bundle on first use. install() names the bundle (and how system symbols are drawn)
// before the first use.
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace ovinta {

class Bundle;

class OvintaBrand {
public:
    // Draws a system symbol at the given size in points; a null image when it has none.
    using SymbolImage = std::function<QImage(const QString& symbol, double points)>;

    static constexpr int menuBarPoints = 18;

    static void install(const Bundle* bundle, SymbolImage symbols = {});

    // 18 × 18 points, a template image: "OvintaMenuBarTemplate.pdf", else the symbol
    // "rectangle.stack", else an empty image.
    struct MenuBarImage {
        QImage image;
        bool isTemplate = true;
        QString accessibilityDescription;
        QString source;  // what it was made from: "resource", "symbol" or "empty"
    };
    static const MenuBarImage& menuBar();
    static const std::optional<QImage>& signature();
    static const std::optional<QImage>& ember();
    static const std::optional<QString>& motion();
    static const std::optional<QString>& version();

    // The values made anew from a bundle, without the once-only cache (for tests).
    static MenuBarImage makeMenuBar(const Bundle* bundle, const SymbolImage& symbols);
    static std::optional<QImage> asset(const Bundle* bundle, const QString& name, const QString& type);
    static std::optional<QString> makeVersion(const Bundle* bundle);
};

}  // namespace ovinta
