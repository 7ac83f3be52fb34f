/*
 * Builds fonts from panel units and measures text at the same fixed resolution, so that measured
 * and requested sizes agree. font() loads the family on first use, then converts the size to
 * points. For a text in a box, shrinkToFit() comes first, and the font it returns goes to fitted()
 * or fittedMiddle(), which cut what is still too wide.
 */
#include "panel/system_font.h"

#include "runtime/checked_cast.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <mutex>

namespace ovinta {

namespace {
constexpr double referenceDpi = 96.0;

// Every measurement uses one 96-dpi device, whatever screen is attached.
const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Rounds to 3780 dots per metre, which Qt reports back as 96 whole dots per inch.
        image.setDotsPerMeterX(checkedCast<int>(std::round(referenceDpi / 0.0254)));
        image.setDotsPerMeterY(checkedCast<int>(std::round(referenceDpi / 0.0254)));
        return image;
    }();
    return device;
}

int qtWeight(SystemFont::Weight w) {
    switch (w) {
    case SystemFont::Weight::regular: return QFont::Normal;
    case SystemFont::Weight::medium: return QFont::Medium;
    case SystemFont::Weight::semibold: return QFont::DemiBold;
    case SystemFont::Weight::bold: return QFont::Bold;
    }
    return QFont::Normal;
}
}  // namespace

void SystemFont::ensureLoaded() {
    static std::once_flag once;
    // The first call uses up the flag even when it returns early, so the GUI application must
    // exist before any font is requested.
    std::call_once(once, [] {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        if (QFontDatabase::families().contains(QStringLiteral("Inter"))) return;
        const QString folder = QStringLiteral("/usr/share/fonts/opentype/inter/");
        for (const char* face : {"Inter-Regular", "Inter-Medium", "Inter-SemiBold", "Inter-Bold"})
            QFontDatabase::addApplicationFont(folder + QLatin1String(face) + QStringLiteral(".otf"));
    });
}

QString SystemFont::family() { return QStringLiteral("Inter"); }

QFont SystemFont::font(double size, Weight weight) {
    ensureLoaded();
    QFont f(family());
    // Size 12 becomes 9 points. The floor of 1 is there because Qt rejects point sizes of zero or
    // less.
    f.setPointSizeF(std::max(size, 1.0) * 72.0 / referenceDpi);
    f.setWeight(QFont::Weight(qtWeight(weight)));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QFont SystemFont::monospaced(double size, Weight weight) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    // Lets Qt pick another fixed-width family where this one is not installed.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(std::max(size, 1.0) * 72.0 / referenceDpi);
    f.setWeight(QFont::Weight(qtWeight(weight)));
    return f;
}

double SystemFont::lineHeight(const QFont& font) {
    QFontMetricsF m(font, &referenceDevice());
    // Qt's descent is positive, so it is added; a negative leading must not shrink the line.
    return m.ascent() + m.descent() + std::max(m.leading(), 0.0);
}

double SystemFont::width(const QFont& font, const QString& text) {
    return QFontMetricsF(font, &referenceDevice()).horizontalAdvance(text);
}

QFont SystemFont::shrinkToFit(const QFont& font, const QString& text, double box, double minimumScale) {
    const double natural = width(font, text);
    if (natural <= box || natural <= 0 || box <= 0) return font;
    // Width 200 in a box of 150 asks for 0.75; with a minimum of 0.8 the text stays 160 wide and
    // still needs eliding. The font must be sized in points, since pointSizeF() is -1 for a pixel
    // size.
    const double scale = std::max(minimumScale, box / natural);
    QFont f = font;
    f.setPointSizeF(font.pointSizeF() * scale);
    return f;
}

QString SystemFont::fitted(const QFont& font, const QString& text, double box) {
    QFontMetricsF m(font, &referenceDevice());
    if (m.horizontalAdvance(text) <= box) return text;
    return m.elidedText(text, Qt::ElideRight, std::max(box, 0.0));
}

QString SystemFont::fittedMiddle(const QFont& font, const QString& text, double box) {
    QFontMetricsF m(font, &referenceDevice());
    if (m.horizontalAdvance(text) <= box) return text;
    return m.elidedText(text, Qt::ElideMiddle, std::max(box, 0.0));
}

}  // namespace ovinta
