// The Dock badge on an icon: its sizes from the icon box and zoom, the one-line label that
// shrinks to fit, stepping aside for the quit button, and what it draws.
#include "panel/badge_overlay.h"
#include "panel/system_font.h"
#include "panel/views/badge_overlay_item.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

GalleryStyle style(std::optional<double> zoom = std::nullopt) {
    GalleryStyle s;
    s.setSavedIconZoom(zoom);
    return s;
}

TEST(BadgeOverlay, SizesFromTheIconBox) {
    SystemFont::ensureLoaded();
    // Side 64, no zoom: g 51.5, i 6.25.
    const auto label = BadgeOverlay::make(AppBadge::label(QStringLiteral("3")), 64, style(), false);
    EXPECT_EQ(label.kind, BadgeOverlay::Kind::label);
    EXPECT_DOUBLE_EQ(label.glyph, 51.5);
    EXPECT_DOUBLE_EQ(label.inset, 6.25);
    EXPECT_NEAR(label.height, 24.205, 1e-9);
    EXPECT_NEAR(label.fontSize, 13.0707, 1e-4);
    EXPECT_NEAR(label.textPadding, 0.16 * 24.205, 1e-9);
    EXPECT_NEAR(label.padding, 0.925, 1e-3);  // 6.25 - 0.22 x 24.205
    // A short label is a circle of the badge's height in the top-trailing corner.
    EXPECT_NEAR(label.frame.width(), 24.205, 1e-9);
    EXPECT_NEAR(label.frame.right(), 64 - 0.925, 1e-3);
    EXPECT_NEAR(label.frame.top(), 0.925, 1e-3);
    EXPECT_NEAR(label.shadowRadius, 1.6, 1e-9);
    EXPECT_DOUBLE_EQ(label.shadowOpacity, 0.22);
    EXPECT_NEAR(label.fill().alphaF(), 0.96, 0.01);

    const auto dot = BadgeOverlay::make(AppBadge::dot(), 64, style(), false);
    EXPECT_EQ(dot.kind, BadgeOverlay::Kind::dot);
    EXPECT_NEAR(dot.diameter, 9.27, 1e-9);
    EXPECT_DOUBLE_EQ(dot.borderWidth, 1);
    // The dot's corner meets the glyph's.
    EXPECT_EQ(dot.frame, QRectF(64 - 6.25 - 9.27, 6.25, 9.27, 9.27));

    // Side 24: h is the minimum 14 and the padding 0 (2.34375 - 3.08 is negative).
    const auto small = BadgeOverlay::make(AppBadge::label(QStringLiteral("3")), 24, style(), false);
    EXPECT_DOUBLE_EQ(small.glyph, 19.3125);
    EXPECT_DOUBLE_EQ(small.height, 14);
    EXPECT_DOUBLE_EQ(small.padding, 0);
    EXPECT_DOUBLE_EQ(BadgeOverlay::make(AppBadge::dot(), 24, style(), false).diameter, 8);
    EXPECT_DOUBLE_EQ(small.shadowRadius, 1);

    // Zoom 1.4: the glyph fills the box.
    const auto zoomed = BadgeOverlay::make(AppBadge::dot(), 64, style(1.4), false);
    EXPECT_DOUBLE_EQ(zoomed.glyph, 64);
    EXPECT_DOUBLE_EQ(zoomed.inset, 0);
    EXPECT_DOUBLE_EQ(zoomed.frame.right(), 64);
}

TEST(BadgeOverlay, NothingWithoutABadgeOrWhileTheQuitButtonShows) {
    EXPECT_TRUE(BadgeOverlay::make(std::nullopt, 64, style(), false).isEmpty());
    EXPECT_TRUE(BadgeOverlay::make(AppBadge::label(QStringLiteral("12")), 64, style(), true).isEmpty());
    EXPECT_TRUE(BadgeOverlay::make(AppBadge::dot(), 64, style(), true).isEmpty());
}

TEST(BadgeOverlay, ALongLabelStaysOneLineAndShrinksAtMostToFiftyFivePercent) {
    SystemFont::ensureLoaded();
    const auto medium = BadgeOverlay::make(AppBadge::label(QStringLiteral("128")), 64, style(), false);
    // Wider than high: the text plus its padding.
    const double natural = SystemFont::width(medium.font(), QStringLiteral("128"));
    EXPECT_NEAR(medium.frame.width(), std::max(medium.height, natural + 2 * medium.textPadding), 1e-6);
    EXPECT_EQ(BadgeOverlayItem::drawnText(medium), QStringLiteral("128"));
    EXPECT_DOUBLE_EQ(BadgeOverlayItem::drawnFont(medium).pointSizeF(), medium.font().pointSizeF());

    for (const QString text : {QStringLiteral("Ny melding fra Kari"), QStringLiteral("99999")}) {
        SCOPED_TRACE(text.toStdString());
        const auto o = BadgeOverlay::make(AppBadge::label(text), 64, style(), false);
        // Never wider than the box leaves, never taller than one line.
        EXPECT_LE(o.frame.width(), 64 - 2 * o.padding + 1e-9);
        EXPECT_GE(o.frame.left(), o.padding - 1e-9);
        EXPECT_DOUBLE_EQ(o.frame.height(), o.height);
        const QFont drawn = BadgeOverlayItem::drawnFont(o);
        EXPECT_GE(drawn.pointSizeF(), 0.55 * o.font().pointSizeF() - 1e-6);
        EXPECT_LE(drawn.pointSizeF(), o.font().pointSizeF());
        EXPECT_FALSE(BadgeOverlayItem::drawnText(o).contains(QLatin1Char('\n')));
        EXPECT_LE(SystemFont::width(drawn, BadgeOverlayItem::drawnText(o)), o.textBox.width() + 0.5);
    }
    // Far too long: shrunk to the limit, then cut short.
    const auto cut = BadgeOverlay::make(AppBadge::label(QStringLiteral("Ny melding fra Kari")), 64, style(), false);
    EXPECT_NEAR(BadgeOverlayItem::drawnFont(cut).pointSizeF(), 0.55 * cut.font().pointSizeF(), 0.05);
    EXPECT_NE(BadgeOverlayItem::drawnText(cut), QStringLiteral("Ny melding fra Kari"));
}

TEST(BadgeOverlay, TheTileDescribesTheBadge) {
    EXPECT_EQ(AppBadge::label(QStringLiteral("4")).accessibilityValue(), QStringLiteral("Varselmerke, 4"));
    EXPECT_EQ(AppBadge::dot().accessibilityValue(), QStringLiteral("Varselmerke"));
}

// Renders the item at 4 pixels per point on white.
QImage render(BadgeOverlayItem& item) {
    QImage image(64 * 4, 64 * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(4, 4);
    item.paint(&p, nullptr, nullptr);
    return image;
}

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 110 && qBlue(c) < 110; }

TEST(BadgeOverlayItem, DrawsTheCapsuleOrTheDotInTheCorner) {
    SystemFont::ensureLoaded();
    BadgeOverlayItem item(64, style());
    EXPECT_EQ(item.acceptedMouseButtons(), Qt::NoButton);
    EXPECT_TRUE(item.shape().isEmpty());

    item.setBadge(AppBadge::label(QStringLiteral("7")));
    const QRectF capsule = item.overlay().frame;
    QImage image = render(item);
    // The capsule's edge beside the text is red; the glyph's middle is untouched.
    EXPECT_TRUE(isRed(image.pixel(int((capsule.left() + 2) * 4), int(capsule.center().y() * 4))));
    EXPECT_EQ(image.pixel(32 * 4, 40 * 4), qRgb(255, 255, 255));
    // The white label is drawn over the red.
    int white = 0;
    for (int x = int(capsule.left() * 4); x < int(capsule.right() * 4); ++x)
        for (int y = int(capsule.top() * 4); y < int(capsule.bottom() * 4); ++y)
            if (qRed(image.pixel(x, y)) > 240 && qGreen(image.pixel(x, y)) > 240 && capsule.contains(QPointF(x, y) / 4) &&
                x > (capsule.left() + 5) * 4 && x < (capsule.right() - 5) * 4)
                ++white;
    EXPECT_GT(white, 10);

    item.setBadge(AppBadge::dot());
    image = render(item);
    const QRectF dot = item.overlay().frame;
    EXPECT_TRUE(isRed(image.pixel(int(dot.center().x() * 4), int(dot.center().y() * 4))));
    // Its white ring.
    const QRgb ring = image.pixel(int(dot.center().x() * 4), int((dot.top() + 0.5) * 4));
    EXPECT_GT(qGreen(ring), 180);

    item.setReplaced(true);
    image = render(item);
    EXPECT_EQ(image.pixel(int(dot.center().x() * 4), int(dot.center().y() * 4)), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace ovinta
