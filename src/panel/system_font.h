#pragma once
// The system font of the stand-in (Inter, loaded from its installed files when the application
// has not loaded it yet) and the text measurement that every panel view shares. Sizes are in
// points of the panel's unscaled geometry; fonts are set up for 96 logical dots per inch, the
// resolution every measurement here uses, so a size-12 font is 12 units high on the panel.
#include <QFont>
#include <QSizeF>
#include <QString>

namespace ovinta {

class SystemFont {
public:
    enum class Weight { regular, medium, semibold, bold };

    // Loads Inter once (no-op when the family is already there). Needs a GUI application.
    static void ensureLoaded();
    static QString family();
    static QFont font(double size, Weight weight = Weight::regular);
    // DejaVu Sans Mono.
    static QFont monospaced(double size, Weight weight = Weight::regular);

    // The caption line height: ascender - descender + max(leading, 0).
    static double lineHeight(const QFont& font);
    static double width(const QFont& font, const QString& text);

    // The font drawn in a box `width` wide: the same font when the text fits, else scaled down as
    // far as `minimumScale` (the text is then elided when it still does not fit).
    static QFont shrinkToFit(const QFont& font, const QString& text, double width, double minimumScale);
    // The text to draw in that box with that font: elided at the end when it does not fit.
    static QString fitted(const QFont& font, const QString& text, double width);
    // The same, elided in the middle (names whose start and end both tell them apart).
    static QString fittedMiddle(const QFont& font, const QString& text, double width);
};

}  // namespace ovinta
