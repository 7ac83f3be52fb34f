/*
 * Checks what WindowTileLook::make works out from an Input and a tile width: the texts, the
 * caption, the kind of picture, the rectangles, the outline and the accessibility strings. The
 * tests start from one gallery entry and one fixed style, change a few fields and call make again,
 * so a result shows the fields as they stand at that call. Several tests carry one Input from step
 * to step, which makes the order of their assignments matter. captionHeight is also checked on its
 * own, from style and label format alone.
 */
#include "panel/window_tile_look.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Label = GalleryConfiguration::WindowLabel;
using Picture = WindowTileLook::Picture;

// Without a title the entry has no window at all, which differs from a window whose title is
// empty; the title cases below rely on that difference.
GalleryEntry entry(std::optional<QString> title, bool minimized = false, int tabs = 0) {
    GalleryEntry e;
    e.appIndex = 2;
    e.name = QStringLiteral("Safari");
    if (title) {
        WindowRef w;
        w.title = *title;
        w.minimized = minimized;
        for (int i = 0; i < tabs; ++i) w.tabs.push_back(TabRef{QUuid::createUuid(), QStringLiteral("Fane")});
        e.window = w;
    }
    return e;
}

GalleryStyle galleryStyle() {
    GalleryStyle s;
    s.layout = GalleryStyle::Layout::gallery;
    s.setIconSize(96);
    s.setTextSize(13);
    return s;
}

WindowTileLook::Input input(GalleryEntry e) {
    WindowTileLook::Input in;
    in.item = std::move(e);
    in.style = galleryStyle();
    in.height = 184;
    in.showImages = true;
    return in;
}

TEST(WindowTileLook, TitlesAndSubtitles) {
    // The subtitle is the app's name with at most one remark, and minimised wins over tabs: three
    // tabs and minimised give "Safari · Minimert". A title equal to the app's name leaves the
    // subtitle empty. A window with an empty title is shown as "Safari · 1", which differs from
    // the name, so its subtitle stays.
    struct Case {
        GalleryEntry item;
        Label format;
        QString title;
        QString subtitle;
    } cases[] = {
        {entry(std::nullopt), Label::title, "Safari", ""},
        {entry(QStringLiteral("Nyheter"), true, 3), Label::title, "Nyheter", "Safari · Minimert"},
        {entry(QStringLiteral("Nyheter"), false, 1), Label::title, "Nyheter", "Safari · 1 fane"},
        {entry(QStringLiteral("Nyheter"), false, 2), Label::title, "Nyheter", "Safari · 2 faner"},
        {entry(QStringLiteral("Safari")), Label::title, "Safari", ""},
        {entry(QStringLiteral("")), Label::title, "Safari · 1", "Safari"},
        {entry(QStringLiteral("Nyheter")), Label::title, "Nyheter", "Safari"},
        {entry(QStringLiteral("Nyheter"), true), Label::app, "Safari", ""},
    };
    for (const auto& c : cases) {
        auto in = input(c.item);
        in.format = c.format;
        const auto look = WindowTileLook::make(in, 200);
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.subtitle, c.subtitle) << c.title.toStdString();
        // The subtitle row follows the format, not the text: it is reported even when the subtitle
        // is empty.
        EXPECT_EQ(look.showsSubtitle, c.format == Label::title);
        EXPECT_EQ(look.accessibilityLabel, c.title);
        EXPECT_EQ(look.help, c.title);
    }
    auto sample = input(entry(std::nullopt));
    sample.sampleTitle = QStringLiteral("Utkast");
    EXPECT_EQ(WindowTileLook::make(sample, 200).title, "Utkast");
    // A sample title counts only in the title format; the app format still shows the app's name.
    sample.format = Label::app;
    EXPECT_EQ(WindowTileLook::make(sample, 200).title, "Safari");
}

TEST(WindowTileLook, TheCaptionHeightIsWhatTheBoardReserves) {
    auto style = galleryStyle();
    EXPECT_EQ(WindowTileLook::captionHeight(style, Label::title), 46);
    EXPECT_EQ(WindowTileLook::captionHeight(style, Label::app), 25);
    // Without names there is no caption at all, so the height is 0 and the optional is empty,
    // unlike a hidden caption, which keeps its rectangle.
    style.galleryNames = GalleryStyle::Names::none;
    EXPECT_EQ(WindowTileLook::captionHeight(style, Label::title), 0);
    auto in = input(entry(QStringLiteral("Nyheter")));
    in.style = style;
    EXPECT_FALSE(WindowTileLook::make(in, 200).caption);
}

TEST(WindowTileLook, AHiddenCaptionKeepsItsPlace) {
    auto in = input(entry(QStringLiteral("Nyheter")));
    in.style.galleryNames = GalleryStyle::Names::selected;
    const auto hidden = WindowTileLook::make(in, 200);
    ASSERT_TRUE(hidden.caption);
    EXPECT_EQ(hidden.captionOpacity, 0);
    in.selected = true;
    const auto shown = WindowTileLook::make(in, 200);
    EXPECT_EQ(shown.captionOpacity, 1);
    // Selecting changes the opacity but not the rectangle, which starts 6 below the 184 high
    // picture part.
    EXPECT_EQ(*shown.caption, *hidden.caption);
    EXPECT_EQ(shown.caption->top(), 184 + 6);
}

TEST(WindowTileLook, PictureFormsAndIconSides) {
    auto in = input(entry(QStringLiteral("Nyheter")));
    EXPECT_EQ(WindowTileLook::make(in, 200).picture, Picture::placeholder);
    in.sampleImage = true;
    EXPECT_EQ(WindowTileLook::make(in, 200).picture, Picture::sample);
    // sampleImage is still set, so this also shows that a real image wins over a sample.
    in.hasImage = true;
    const auto image = WindowTileLook::make(in, 200);
    EXPECT_EQ(image.picture, Picture::image);
    // 200 by 184 less 6 on every side leaves 188 by 172. The icon's corner lies 4 inside that: 6 +
    // 4 = 10 and 178 - 4 = 174.
    EXPECT_EQ(image.pictureArea, QRectF(6, 6, 188, 172));
    EXPECT_NEAR(image.icon.width(), 96 * 0.53, 1e-9);
    EXPECT_EQ(image.icon.bottomLeft(), QPointF(10, 174));
    EXPECT_EQ(image.outlineRadius, 17);

    // Both image flags are still true, so showImages alone decides that the icon takes the
    // picture's place, at its full 96.
    in.showImages = false;
    const auto tall = WindowTileLook::make(in, 200);
    EXPECT_EQ(tall.picture, Picture::icon);
    EXPECT_EQ(tall.icon.width(), 96);
    EXPECT_EQ(tall.outlineRadius, in.style.selectionRadius());
    // A low tile limits the icon: 96 does not fit in a height of 60, and 48 is expected.
    in.height = 60;
    EXPECT_EQ(WindowTileLook::make(in, 200).icon.width(), 48);
    in.style.setIconSize(20);
    in.showImages = true;
    // 0.53 of 20 would be 10.6; the expected 22 shows that a small icon is not scaled down in
    // proportion.
    EXPECT_EQ(WindowTileLook::make(in, 200).icon.width(), 22);
}

TEST(WindowTileLook, OutlineBySelectionHoverAndContrast) {
    struct Case {
        bool selected, hovered, images, contrast;
        double border;
        double fillAlpha;  // of the primary colour when not selected; -1: the selection amount
    } cases[] = {
        {true, false, true, false, 2.5, -1},  {true, false, true, true, 4, -1},
        {false, true, true, false, 2, 0.12},  {false, false, true, false, 1, 0},
        {false, true, false, false, 2, 0.12}, {false, false, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto in = input(entry(QStringLiteral("Nyheter")));
        in.selected = c.selected;
        in.hovered = c.hovered;
        in.showImages = c.images;
        in.increaseContrast = c.contrast;
        const auto look = WindowTileLook::make(in, 200);
        EXPECT_EQ(look.borderWidth, c.border) << c.selected << c.hovered << c.images << c.contrast;
        const double fill = c.fillAlpha >= 0 ? c.fillAlpha : in.style.finish.selectionAmount();
        EXPECT_NEAR(look.fillColor.alphaF(), fill, 0.01) << c.selected << c.hovered << c.images << c.contrast;
        if (c.selected) {
            EXPECT_EQ(look.borderColor.alphaF(), 1);
            // rgb() leaves out the alpha, so this compares the hue of the fill while the check
            // above covers its strength.
            EXPECT_EQ(look.fillColor.rgb(), in.style.finish.selection.color().rgb());
        }
    }
}

TEST(WindowTileLook, TheBadgeIsTheAccessibilityValue) {
    auto in = input(entry(QStringLiteral("Nyheter")));
    EXPECT_EQ(WindowTileLook::make(in, 200).accessibilityValue, "");
    in.badge = AppBadge::label(QStringLiteral("3"));
    EXPECT_EQ(WindowTileLook::make(in, 200).accessibilityValue, "Varselmerke, 3");
}

}  // namespace
}  // namespace ovinta
