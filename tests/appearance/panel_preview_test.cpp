// The preview's sample content and the rules it is laid out by: which tiles a style shows, the
// area the row and grid are measured in, and the fitting scale.
#include "appearance/panel_preview.h"
#include "appearance/views/sample_window.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Layout = GalleryStyle::Layout;

// Order is kept, so comparing the result checks the sequence of the tiles as well as their names.
QStringList names(const std::vector<PanelPreview::Sample>& samples) {
    QStringList out;
    for (const auto& s : samples) out << s.name;
    return out;
}

// A detail is optional. The third example has none at all, which is different from having an empty
// text.
TEST(PanelPreview, TheExamplesAndTitlesAreFixed) {
    QStringList examples;
    for (const auto& e : PanelPreview::examples()) examples << e.name;
    EXPECT_EQ(examples, (QStringList{"Finder", "Safari", "Xcode", "Terminal", "Musikk"}));
    EXPECT_EQ(PanelPreview::examples()[0].detail, "Aktiv nå");
    EXPECT_EQ(PanelPreview::examples()[1].detail, "Forrige app");
    EXPECT_FALSE(PanelPreview::examples()[2].detail);
    EXPECT_EQ(PanelPreview::titles(),
              (QStringList{"Nedlastinger", "Apple Developer", "Ovinta", "Prosjekter", "Spillelister"}));
}

// Window titles replace the application names only when the layout is row or focus and the row
// title is on. The grid ignores the flag, and grid and gallery stop after four samples, so
// "Musikk" is missing there.
TEST(PanelPreview, RowTitlesNameOnlyTheRowLayouts) {
    struct Case {
        Layout layout;
        bool rowTitle;
        QStringList names;
    } cases[] = {
        {Layout::row, true, {"Nedlastinger", "Apple Developer", "Ovinta", "Prosjekter", "Spillelister"}},
        {Layout::focus, true, {"Nedlastinger", "Apple Developer", "Ovinta", "Prosjekter", "Spillelister"}},
        {Layout::row, false, {"Finder", "Safari", "Xcode", "Terminal", "Musikk"}},
        {Layout::grid, true, {"Finder", "Safari", "Xcode", "Terminal"}},
        {Layout::gallery, false, {"Finder", "Safari", "Xcode", "Terminal"}},
    };
    for (const Case& c : cases) {
        GalleryStyle s;
        s.layout = c.layout;
        s.setShowRowTitle(c.rowTitle);
        EXPECT_EQ(names(PanelPreview::samples(s)), c.names) << int(c.layout);
    }
}

// The width comes to 6 + 2 × 230 + 1 = 467. A caption gap of 2 is raised to 4; taken as stored it
// would give 463. The row layout ignores these measures and has a fixed area.
TEST(PanelPreview, TheGridIsMeasuredForTwoCaptionedColumns) {
    GalleryStyle s;
    s.layout = Layout::grid;
    s.setGap(6);
    s.setInset(12);
    s.setCaptionGap(2);  // at least 4 counts
    s.setIconInset(6);
    s.setIconSize(76);
    EXPECT_EQ(PanelPreview::available(s), QSizeF(6 + 2 * (12 + 4 + 12 + 76 + 126) + 1, 650));
    s.layout = Layout::row;
    EXPECT_EQ(PanelPreview::available(s), QSizeF(1600, 650));
}

// The container loses 36 in width and 22 in height before the division, and the tighter direction
// decides. For focus, 1000 − 36 = 964 over a panel width of 1200. A row panel of 500 is measured
// as 790 wide, so a container of 826 gives exactly 1. Where nothing is left after the margins, as
// with a width of 30, the result is 0.01 instead of a negative scale.
TEST(PanelPreview, TheScaleFitsWithoutEnlarging) {
    struct Case {
        Layout layout;
        bool focusOnWindows;
        QSizeF panel, container;
        double scale;
    } cases[] = {
        {Layout::row, true, {500, 150}, {700, 300}, 664.0 / 790},
        {Layout::row, true, {500, 150}, {826, 453}, 1},
        {Layout::gallery, false, {900, 500}, {1146, 392}, 0.5},
        {Layout::gallery, true, {900, 500}, {1146, 392}, 370.0 / 500},  // the lower minimum: its own height
        {Layout::grid, true, {400, 300}, {600, 200}, 178.0 / 326},
        {Layout::focus, true, {1200, 600}, {1000, 2000}, 964.0 / 1200},
        {Layout::row, true, {500, 150}, {30, 300}, 0.01},
        {Layout::row, true, {500, 150}, {900, 20}, 0.01},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PanelPreview::previewScale(c.layout, c.focusOnWindows, c.panel, c.container), c.scale, 1e-9)
            << int(c.layout) << " " << c.container.width();
    EXPECT_NEAR(PanelPreview::previewScale(Layout::row, true, {500, 150}, {700, 300}), 0.8405, 1e-4);
    // The last argument replaces that 0.01 as the result for a container too small to hold
    // anything.
    EXPECT_EQ(PanelPreview::previewScale(Layout::row, true, {500, 150}, {30, 30}, 0.7), 0.7);
}

TEST(PanelPreview, TheLabelNamesTheLayout) {
    EXPECT_EQ(PanelPreview::accessibilityLabel(Layout::row), "Forhåndsvisning av Kompakt rad");
    EXPECT_EQ(PanelPreview::accessibilityLabel(Layout::focus), "Forhåndsvisning av Fokus");
}

// --- Sample windows ---

QImage drawn(int index, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Filling it with transparency also lets a test tell
    // painted pixels from untouched ones by their alpha.
    image.fill(Qt::transparent);
    QPainter p(&image);
    SampleWindow{index}.paint(p, QRectF(QPointF(0, 0), size), {QFont(), QFont(QStringLiteral("DejaVu Sans Mono")), {}});
    return image;
}

TEST(SampleWindow, TheTitleBarIs24PointsAtAnySize) {
    const QColor ground = QColor::fromRgbF(0.075f, 0.09f, 0.145f);
    for (QSize size : {QSize(120, 80), QSize(400, 260)}) {
        for (int index : {0, 4}) {
            const QImage image = drawn(index, size);
            // The bar is lighter than the window's ground; the row below it is not the bar.
            const QColor bar = image.pixelColor(size.width() - 3, 20);
            EXPECT_GT(bar.red(), ground.red()) << index;
            // The row below the bar is compared for the first window only, because the fifth
            // covers its ground with the music gradient.
            if (index == 0) {
                EXPECT_NEAR(image.pixelColor(size.width() - 3, 26).red(), ground.red(), 1);
            }
        }
    }
}

// The sample points lie one pixel from the left and bottom edges and one from the right, with the
// upper one just under the 24-point bar. A margin around the gradient would show up here as the
// window's ground.
TEST(SampleWindow, TheFifthWindowIsTheMusicGradientEdgeToEdge) {
    const QImage image = drawn(4, QSize(200, 120));
    const QColor bottomLeft = image.pixelColor(1, 118);
    const QColor topRight = image.pixelColor(198, 26);
    EXPECT_GT(bottomLeft.blue(), bottomLeft.green());  // purple
    EXPECT_GT(topRight.red(), 200);                    // orange
    EXPECT_LT(topRight.blue(), 80);
    EXPECT_EQ(PanelPreview::examples()[4].name, "Musikk");
}

// drawn() hands over no picture, so the fallback is painted. A blue above 120 also rules out the
// plain window ground, whose blue is about 37.
TEST(SampleWindow, WithoutTheSilkPictureTheSecondWindowShowsTheAccentGradient) {
    const QImage image = drawn(1, QSize(200, 120));
    const QColor c = image.pixelColor(5, 60);
    EXPECT_GT(c.blue(), c.red());
    EXPECT_GT(c.blue(), 120);
}

// The window of 60 × 48 sits in a larger image, so text running past its right or bottom edge
// would leave alpha in the points checked outside it.
TEST(SampleWindow, ASmallWindowCutsItsTextInsteadOfShrinkingIt) {
    const QColor ground = QColor::fromRgbF(0.075f, 0.09f, 0.145f).toRgb();
    // Nothing is drawn outside the window, and a tiny window still starts its code at the margin.
    QImage image(QSize(200, 200), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SampleWindow{2}.paint(p, QRectF(0, 0, 60, 48), {QFont(), QFont(QStringLiteral("DejaVu Sans Mono")), {}});
    p.end();
    EXPECT_EQ(image.pixelColor(100, 20).alpha(), 0);
    EXPECT_EQ(image.pixelColor(30, 50).alpha(), 0);
    // The scan covers what lies below the bar. Pixels left of 12 or above 36 belong to the margin
    // and the rest to the text area, so the code must start 12 points in from the side and 12
    // below the bar. The comparison is exact and includes alpha, so a hole in the ground counts as
    // a difference too.
    bool text = false, margin = false;
    for (int y = 24; y < 48; ++y)
        for (int x = 0; x < 60; ++x)
            if (image.pixel(x, y) != ground.rgb()) (x < 12 || y < 36 ? margin : text) = true;
    EXPECT_TRUE(text);
    EXPECT_FALSE(margin);
    EXPECT_EQ(SampleWindow::lines(3).last(), "Build complete!");
}

}  // namespace
}  // namespace ovinta
