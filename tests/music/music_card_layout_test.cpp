// The music card's forms at the sizes tiles give it.
#include "music/music_card_layout.h"

#include <gtest/gtest.h>

namespace ovinta::test {
namespace {

MusicCardLayout layoutOf(double w, double h, double zoom = 1, bool artwork = true, bool configurable = true) {
    MusicCardLayout::Input in;
    in.size = QSizeF(w, h);
    in.zoom = zoom;
    in.showArtwork = artwork;
    in.configurable = configurable;
    return MusicCardLayout::of(in);
}

TEST(MusicCardLayout, FormsAndSizesBySpace) {
    const struct {
        double w, h, zoom;
        bool compact, tiny, mini;
        double side, stack, column, title, play, transport;
    } cases[] = {
        {400, 200, 1, false, false, false, 148, 18, 7, 19, 36, 22},
        {300, 140, 1, true, false, false, 93, 12, 3, 15, 29, 12},
        {180, 140, 1, true, false, false, 56, 12, 3, 15, 29, 2},
        {200, 110, 1.2, true, true, true, 62, 12, 2, 15, 29, 12},
        // Zoom below 1 counts towards compact; above 1 it does not.
        {400, 200, 0.7, true, false, false, 124, 12, 3, 15, 29, 12},
        {400, 200, 1.5, false, false, false, 148, 18, 7, 19, 36, 22},
        // Tall enough: not tiny even when zoomed.
        {200, 121, 1.2, true, false, false, 62, 12, 3, 15, 29, 6},
        // Wide enough: tiny but not mini.
        {218, 110, 1.2, true, true, false, 67.58, 12, 2, 15, 29, 12},
    };
    for (const auto& c : cases) {
        const auto l = layoutOf(c.w, c.h, c.zoom);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.zoom);
        EXPECT_EQ(l.compact, c.compact);
        EXPECT_EQ(l.tiny, c.tiny);
        EXPECT_EQ(l.mini, c.mini);
        // The side is a product with a fraction and may be off in the last binary digits, so it is
        // compared with a tolerance; the fixed sizes below are compared exactly.
        EXPECT_NEAR(l.side, c.side, 1e-9);
        EXPECT_EQ(l.stackSpacing, c.stack);
        EXPECT_EQ(l.columnSpacing, c.column);
        EXPECT_EQ(l.titleSize, c.title);
        EXPECT_EQ(l.playSize, c.play);
        EXPECT_NEAR(l.transportSpacing, c.transport, 1e-9);
    }
}

// With the header gone at this size, the settings button needs another place and goes into the
// title row. The large cover's frame is then empty, not merely hidden.
TEST(MusicCardLayout, AZoomedFokusTileShowsTheSmallCoverAndMovesTheSettingsButton) {
    const auto l = layoutOf(200, 110, 1.2);
    EXPECT_FALSE(l.largeCover);
    EXPECT_TRUE(l.smallCover);
    EXPECT_FALSE(l.header);
    EXPECT_FALSE(l.settingsInHeader);
    EXPECT_TRUE(l.settingsInTitleRow);
    EXPECT_FALSE(l.condensed);
    EXPECT_TRUE(l.cover.isEmpty());
    // Losing 15 points of height, from 110 to 95, is enough for the condensed form, which saves
    // room by lowering the progress row to 12.
    EXPECT_TRUE(layoutOf(200, 95, 1.2).condensed);
    EXPECT_LT(layoutOf(200, 95, 1.2).progressHeight, l.progressHeight);
    EXPECT_EQ(layoutOf(200, 95, 1.2).progressHeight, 12);
}

TEST(MusicCardLayout, ArtworkOffReservesNoRoomForIt) {
    const auto l = layoutOf(300, 200, 1, false);
    EXPECT_FALSE(l.largeCover);
    EXPECT_TRUE(l.cover.isEmpty());
    // e = 0: (300 - 108) / 2 = 96, held to the compact gap.
    EXPECT_EQ(l.transportSpacing, 12);
    // Without artwork the gap is half of what the width leaves beyond 108: at 140 that is 16, held
    // to 12, and at 130 it is 11 and used as it is. With artwork the same 130 leaves too little
    // and the gap is 2.
    EXPECT_EQ(layoutOf(140, 200, 1, false).transportSpacing, 12);
    EXPECT_EQ(layoutOf(130, 200, 1, false).transportSpacing, 11);
    EXPECT_EQ(layoutOf(130, 200, 1, true).transportSpacing, 2);
    EXPECT_FALSE(layoutOf(200, 110, 1.2, false).smallCover);
}

TEST(MusicCardLayout, WithoutASettingsActionThereIsNoButton) {
    // The two sizes cover both places the button can take, the header of the large card and the
    // title row of the tiny one. The check after the loop shows that the header has it when a
    // settings action exists.
    for (const auto& l : {layoutOf(400, 200, 1, true, false), layoutOf(200, 110, 1.2, true, false)}) {
        EXPECT_FALSE(l.settingsInHeader);
        EXPECT_FALSE(l.settingsInTitleRow);
    }
    EXPECT_TRUE(layoutOf(400, 200).settingsInHeader);
}

TEST(MusicCardLayout, SymbolSizesFollowTheIconOverride) {
    MusicCardLayout::Input in;
    in.size = QSizeF(400, 200);
    EXPECT_EQ(MusicCardLayout::of(in).symbolSize(15), 15);
    EXPECT_EQ(MusicCardLayout::of(in).symbolSize(36), 36);
    // An override of 112 enlarges each symbol by no more than 4 (15 to 19, 29 to 33, 36 to 40), so
    // symbols keep their relative sizes. A small override such as 10 is taken as it is for all of
    // them.
    in.sizing.setIcon(112);
    auto big = MusicCardLayout::of(in);
    EXPECT_EQ(big.symbolSize(15), 19);
    EXPECT_EQ(big.symbolSize(36), 40);
    EXPECT_EQ(big.symbolSize(29), 33);
    in.sizing.setIcon(10);
    auto small = MusicCardLayout::of(in);
    for (double nominal : {15.0, 29.0, 36.0}) EXPECT_EQ(small.symbolSize(nominal), 10);
    // A gap override replaces the computed spacing outright, even above the 22 this size would
    // otherwise get.
    in.sizing.setGap(30);
    EXPECT_EQ(MusicCardLayout::of(in).transportSpacing, 30);
}

TEST(MusicCardLayout, FramesAreCentredAndTheColumnIsLimited) {
    const auto l = layoutOf(400, 200);
    // The cover is centred in the height: (200 - 148) / 2 = 26. The column starts 18 to its right,
    // at 166, and takes the remaining 234.
    EXPECT_EQ(l.cover, QRectF(0, 26, 148, 148));
    EXPECT_DOUBLE_EQ(l.column.left(), 166);
    EXPECT_DOUBLE_EQ(l.column.width(), 234);
    EXPECT_NEAR(l.column.center().y(), 100, 1e-9);
    const auto wide = layoutOf(900, 200);
    EXPECT_EQ(wide.column.width(), MusicCardLayout::maxColumnWidth);
    // Once the column reaches its maximum width, the room left over is split evenly on both sides,
    // so the middle of cover and column together is the card's middle, 900 / 2 = 450.
    EXPECT_NEAR(wide.cover.left() + (wide.column.right() - wide.cover.left()) / 2, 450, 1e-9);
    EXPECT_GE(l.transportHeight, MusicCardLayout::buttonMinimum);
}

}  // namespace
}  // namespace ovinta::test
