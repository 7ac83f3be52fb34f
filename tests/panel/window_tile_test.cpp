/*
 * Drives a WindowTile through its setters and reads back its look, shown title and accessibility
 * values. One test follows the image and the presented callback as the tile enters and leaves the
 * screen; the other looks at the texts, size and pointer parts of a freshly made tile. The system
 * font is loaded before a tile is made, because the title is fitted at that point.
 */
#include "panel/views/window_tile.h"
#include "panel/system_font.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

WindowTile::Context context() {
    WindowTile::Context c;
    c.style.layout = GalleryStyle::Layout::gallery;
    c.style.setIconSize(96);
    c.style.setTextSize(13);
    c.height = 184;
    c.showImages = true;
    return c;
}

GalleryEntry entry() {
    GalleryEntry e;
    e.name = QStringLiteral("Safari");
    WindowRef w;
    w.title = QStringLiteral("Nyheter fra en lang dag med altfor mange ord i tittelen");
    e.window = w;
    e.key = WindowThumbnailKey{42, 7};
    return e;
}

QImage picture() {
    QImage image(320, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkCyan);
    return image;
}

TEST(WindowTile, TheImageReplacesThePlaceholderAndIsPresentedOncePerAppearance) {
    SystemFont::ensureLoaded();
    WindowTile tile(0, entry(), context(), 200);
    int presented = 0;
    tile.presented = [&] { ++presented; };
    EXPECT_EQ(tile.look().picture, WindowTileLook::Picture::placeholder);
    tile.setOnScreen(true);
    // Being on screen with only a placeholder is not a presentation; the count rises when the
    // image arrives.
    EXPECT_EQ(presented, 0);
    tile.setImage(picture());
    EXPECT_EQ(tile.look().picture, WindowTileLook::Picture::image);
    EXPECT_EQ(presented, 1);
    tile.setImage(picture());  // a newer capture while on screen
    EXPECT_EQ(presented, 1);
    tile.setOnScreen(false);
    // Coming back with the image already there counts as a new appearance, without another
    // setImage.
    tile.setOnScreen(true);
    EXPECT_EQ(presented, 2);
    // A null image takes the picture away again and brings back the placeholder.
    tile.setImage(QImage());
    EXPECT_EQ(tile.look().picture, WindowTileLook::Picture::placeholder);
}

TEST(WindowTile, TheTitleIsFittedWhenMadeAndTheTileIsOneAccessibleElement) {
    SystemFont::ensureLoaded();
    WindowTile tile(3, entry(), context(), 180);
    // At a width of 180 the long title is cut with an ellipsis, but the accessibility label and
    // the tool tip keep it whole.
    EXPECT_TRUE(tile.shownTitle().contains(QChar(0x2026)));
    EXPECT_TRUE(tile.shownTitle().startsWith(QStringLiteral("Nyheter")));
    EXPECT_EQ(tile.accessibilityLabel(), entry().title());
    EXPECT_EQ(tile.toolTip(), entry().title());
    tile.setBadge(AppBadge::dot());
    EXPECT_EQ(tile.accessibilityValue(), "Varselmerke");
    tile.setState(true, false);
    EXPECT_TRUE(tile.accessibilitySelected());
    // The height is the 184 from the context plus 46 for the caption.
    EXPECT_EQ(tile.size(), QSizeF(180, 184 + 46));
    // Without pointer tracking no region and no quit button.
    EXPECT_FALSE(tile.pointerRegion());
    EXPECT_FALSE(tile.quitHover());
}

}  // namespace
}  // namespace ovinta
