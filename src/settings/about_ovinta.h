#pragma once
// The About page ("Om Ovinta") as plain values: the column's width and the hero card's measures,
// all fractions of it, what the card's artwork is, the word mark's fallback, and the button that
// carries the user on to the host's page.
#include "settings/settings_context.h"
#include "settings/settings_page.h"

#include <QColor>
#include <QString>

namespace ovinta {

struct AboutOvinta {
    // Texts (Norwegian keys, localised when shown, except the tagline, which is the brand's).
    static constexpr auto tagline = "One shortcut.\nOr none.";
    static constexpr auto productLine = "Ovinta for macOS";
    static constexpr auto versionPrefix = "Versjon ";
    static constexpr auto openPrefix = "Åpne ";
    static constexpr auto description = "Bytt vindu med ⌘Tab, åpne en mappe med din egen snarvei eller la en regel "
                                        "gjøre jobben når en ny fil dukker opp.";

    struct Layout {
        static constexpr double sideRoom = 44;
        static constexpr double maxWidth = 740;
        static constexpr double columnSpacing = 22;
        static constexpr double verticalPadding = 20;
        static constexpr double cardRadius = 24;
        // Where the artwork's fade from the leading edge ends.
        static constexpr double fadeEnd = 0.13;
        static inline const QColor cardColor = QColor::fromRgbF(0.05f, 0.043f, 0.064f, 1.0f);

        // The column: min(available − 44, 740), never negative.
        double w = 0;
        double textLeading = 0;
        double textWidth = 0;
        double textSpacing = 0;
        double signatureWidth = 0;
        double taglineSize = 0;
        double artworkWidth = 0;
        double artworkHeight = 0;

        static Layout make(double availableWidth);
        bool operator==(const Layout&) const = default;
    };

    enum class Artwork { movie, still, none };

    SettingsPage destination = SettingsPage::behavior;
    SettingsBrand brand;
    bool reducedMotion = false;

    // The movie unless Reduce Motion is on or there is none, else the still, else nothing.
    Artwork artwork() const;
    // The word mark is drawn when there is one, else the bold title.
    bool showsSignature() const { return brand.signature.has_value(); }
    QString versionLine() const;
    // "Åpne " and the destination's title.
    QString buttonTitle() const;
};

}  // namespace ovinta
