// The per-frame record and the extra passes the renderer sizes from the target.
#include "lid/lid_pass.h"
#include "lid/lid_uniforms.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

LidEffect effectOf(LidStyle style) { return LidEffect{style, defaults(style)}; }

TEST(LidUniformsTest, ProgressIsHeldThenEased) {
    struct Case {
        double amount;
        LidCurve curve;
        double progress;
    };
    // The amount is held to 0..1 before the curve is applied, so 1.4 ends at 1 for late as it does
    // for linear. At 0.5, early gives 1 - 0.5 * 0.5 = 0.75 and late gives 0.5 * 0.5 = 0.25.
    // Not-a-number counts as 0.
    const Case cases[] = {
        {-0.2, LidCurve::linear, 0},  {1.4, LidCurve::linear, 1}, {1.4, LidCurve::late, 1},
        {0.5, LidCurve::early, 0.75}, {0.5, LidCurve::late, 0.25}, {0.5, LidCurve::smooth, 0.5},
        {0.3, LidCurve::linear, 0.3}, {std::nan(""), LidCurve::smooth, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " " << rawValue(c.curve).toStdString());
        EXPECT_DOUBLE_EQ(LidUniforms::progress(c.amount, c.curve), c.progress);
    }
}

TEST(LidUniformsTest, RecordCarriesTheControlsInTheShadersOrder) {
    LidEffect e = effectOf(LidStyle::dither);
    e.controls.rotation = 90;
    e.controls.offsetX = -0.25;
    e.controls.offsetY = 0.5;
    e.controls.zoom = 0.3;
    e.controls.monochrome = true;
    e.controls.edge = LidEdge::right;
    const LidUniforms u(e, 0.5, true, QSize(2880, 1800));
    // The frame group starts with the eased progress, then the mode, and ends with the target's
    // height. The pattern group has the width third, and its last value is 1 when there is an
    // image.
    EXPECT_EQ(u.frame, (std::array<float, 4>{0.5f, 3, 3, 1800}));
    EXPECT_EQ(u.optics, (std::array<float, 4>{1, 9, 0.18f, 0}));
    // Rotation is set in degrees and stored in radians, so 90 becomes 1.5707964. The offsets come
    // before it and the zoom after.
    EXPECT_EQ(u.transform, (std::array<float, 4>{-0.25f, 0.5f, 1.5707964f, 0.3f}));
    EXPECT_EQ(u.pattern, (std::array<float, 4>{5, 1, 2880, 1}));
    // The packed record strings the four groups together, four floats each: index 9 is
    // transform[1], the vertical offset, and index 15 is pattern[3].
    EXPECT_EQ(u.packed()[9], 0.5f);
    EXPECT_EQ(u.packed()[15], 1.0f);
}

TEST(LidUniformsTest, ModesWithAndWithoutAnImage) {
    // Indexed by the style's integer value, so the order here has to follow the enum. Without an
    // image only the three veil styles keep their mode; the others give -1.
    const int withImage[] = {1, 2, 3, 4, 5, 6, 7, 0, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (LidStyle style : allCases<LidStyle>()) {
        SCOPED_TRACE(rawValue(style).toStdString());
        const bool veil = style == LidStyle::iris || style == LidStyle::velvet || style == LidStyle::phosphor;
        EXPECT_EQ(LidUniforms::mode(style, true), withImage[int(style)]);
        EXPECT_EQ(LidUniforms::mode(style, false), veil ? withImage[int(style)] : -1);
    }
    const LidUniforms iris(effectOf(LidStyle::iris), 0.5, false, QSize(160, 100));
    EXPECT_EQ(iris.frame[1], 12);
    EXPECT_EQ(iris.pattern[3], 0);
}

TEST(LidPassTest, DustRowsFollowTheDetail) {
    struct Case {
        double detail;
        int rows;
    };
    // A larger detail value means fewer rows, held between 24 and 300. Columns follow the target's
    // shape, rounded down: 195 rows give 312 and 24 rows give 38. The limit has to act before the
    // conversion to an integer, because a double as large as 1e300 has no defined int value.
    for (const Case& c : {Case{0.5, 300}, Case{4, 195}, Case{100, 24}, Case{1e300, 24}, Case{-1e300, 300}}) {
        SCOPED_TRACE(c.detail);
        LidEffect e = effectOf(LidStyle::grain);
        e.controls.detail = c.detail;
        const QSize target(2880, 1800);
        const LidPass pass = LidPass::of(e, LidUniforms(e, 0.5, true, target), target, true);
        EXPECT_EQ(pass.kind, LidPass::Kind::dust);
        EXPECT_EQ(pass.rows, c.rows);
        EXPECT_EQ(pass.columns, c.rows * 2880 / 1800);
        EXPECT_EQ(pass.vertices(), qint64(pass.rows) * pass.columns);
    }
}

TEST(LidPassTest, TerrainMeshFollowsTheMovingEdge) {
    struct Case {
        LidEdge edge;
        double detail;
        int columns, rows;
    };
    // Rows are the detail held to 8..128. Columns scale them by the target's sides, rounded down:
    // 54 * 2880 / 1800 gives 86 for top and bottom, 54 * 1800 / 2880 gives 33 for left and right.
    const Case cases[] = {
        {LidEdge::top, 54, 86, 54}, {LidEdge::bottom, 54, 86, 54}, {LidEdge::left, 54, 33, 54},
        {LidEdge::right, 54, 33, 54}, {LidEdge::top, 1e300, 204, 128}, {LidEdge::top, 0, 12, 8},
    };
    const QSize target(2880, 1800);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.edge) << " " << c.detail);
        LidEffect e = effectOf(LidStyle::terrain);
        e.controls.edge = c.edge;
        e.controls.detail = c.detail;
        const LidUniforms record(e, 0.5, true, target);
        const LidPass pass = LidPass::of(e, record, target, true);
        EXPECT_EQ(pass.kind, LidPass::Kind::terrain);
        EXPECT_EQ(pass.columns, c.columns);
        EXPECT_EQ(pass.rows, c.rows);
        const LidUniforms copy = pass.record(record);
        // In the copy, the mesh size takes the places of the width and the image flag; the frame
        // group stays as it was.
        EXPECT_EQ(copy.pattern[2], float(c.columns));
        EXPECT_EQ(copy.pattern[3], float(c.rows));
        EXPECT_EQ(copy.frame, record.frame);
    }
    LidEffect e = effectOf(LidStyle::terrain);
    // The default mesh has 86 * 54 = 4644 cells with six vertices each.
    EXPECT_EQ(LidPass::of(e, LidUniforms(e, 0.5, true, target), target, true).vertices(), 27864);
}

TEST(LidPassTest, NoExtraPassWithoutAnImageAtRestOrForOtherStyles) {
    const QSize target(1512, 982);
    for (LidStyle style : {LidStyle::grain, LidStyle::terrain}) {
        const LidEffect e = effectOf(style);
        EXPECT_EQ(LidPass::of(e, LidUniforms(e, 0.5, false, target), target, false).kind, LidPass::Kind::none);
        EXPECT_EQ(LidPass::of(e, LidUniforms(e, 0, true, target), target, true).kind, LidPass::Kind::none);
        // A negative amount is held to progress 0, which counts as at rest.
        EXPECT_EQ(LidPass::of(e, LidUniforms(e, -1, true, target), target, true).vertices(), 0);
    }
    const LidEffect wave = effectOf(LidStyle::wave);
    EXPECT_EQ(LidPass::of(wave, LidUniforms(wave, 1, true, target), target, true).kind, LidPass::Kind::none);
}

}  // namespace
}  // namespace ovinta
