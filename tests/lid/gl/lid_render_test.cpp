// Frames of the lid effects drawn on the GL renderer from a synthetic picture.
#include "lid/lid_shader.h"
#include "lid/lid_sample.h"
#include "lid_gl_fixture.h"

#include <cmath>

namespace ovinta::test {
namespace {

// Keeps one picture twice: in memory as the expected pixels and on the GPU as the image the
// effects draw from. Comparing a frame with the first shows what an effect did to the second.
class LidRenderTest : public LidGlTest {
protected:
    void SetUp() override {
        LidGlTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one would go
        // on and use a null renderer.
        if (!renderer) return;
        picture = samplePicture(QSize(160, 100));
        still = renderer->texture(picture);
        ASSERT_NE(still, nullptr);
    }

    // Largest channel difference from the picture over the pixels inside the margin.
    int differenceFromPicture(const QImage& f, int margin = 0) const {
        // Alpha is compared with 255, so a translucent pixel counts as a difference even if its
        // colour fits. The frame must not be larger than the 160 by 100 picture, since both are
        // read at the same coordinates. A margin leaves out border pixels, where sampling can
        // reach past the picture.
        int worst = 0;
        for (int y = margin; y < f.height() - margin; ++y)
            for (int x = margin; x < f.width() - margin; ++x) {
                const auto got = rgba(f, x, y);
                const QRgb want = picture.pixel(x, y);
                const int wanted[4] = {qRed(want), qGreen(want), qBlue(want), 255};
                for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(got[ch] - wanted[ch]));
            }
        return worst;
    }

    QImage picture;
    std::shared_ptr<LidTexture> still;
};

// The chain halves the larger side down to one pixel: 160, 80, 40, 20, 10, 5, 2, 1 makes 8 levels.
// A null image and a size with a zero side give null instead of an empty texture.
TEST_F(LidRenderTest, StillUploadsWithItsWholeChain) {
    EXPECT_EQ(still->size(), QSize(160, 100));
    EXPECT_EQ(still->levels(), 8);
    EXPECT_EQ(renderer->texture(QImage()), nullptr);
    EXPECT_EQ(renderer->target(QSize(0, 10)), nullptr);
    EXPECT_EQ(renderer->pointLimit(), 255.0f);
}

// No wallpaper means no texture at all. With one, the expected size is the constant of LidSample,
// not the 32 by 20 pixels of the wallpaper.
TEST_F(LidRenderTest, TheSamplePictureUploadsOnlyWithItsWallpaper) {
    EXPECT_FALSE(LidSample::make(std::nullopt, renderer));
    QImage wallpaper(QSize(32, 20), QImage::Format_ARGB32);
    wallpaper.fill(Qt::darkCyan);
    const auto texture = LidSample::make(wallpaper, renderer);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), LidSample::pixels);
    EXPECT_GT(texture->levels(), 1);
}

// Amount 0 must be invisible for every style, or the picture would jump when an effect starts. The
// tolerance of 1 leaves room for rounding in the shader.
TEST_F(LidRenderTest, EveryModeAtRestShowsThePicture) {
    for (LidStyle style : allCases<LidStyle>()) {
        SCOPED_TRACE(rawValue(style).toStdString());
        EXPECT_LE(differenceFromPicture(frame(effectOf(style), 0, still.get())), 1);
    }
}

TEST_F(LidRenderTest, FullDimmingEndsInBlack) {
    for (LidStyle style : allCases<LidStyle>()) {
        SCOPED_TRACE(rawValue(style).toStdString());
        LidEffect e = effectOf(style);
        // Set explicitly because the defaults of a style need not dim fully. Both this and the
        // amount of 1 below are the upper end of the run.
        e.controls.dimming = 1;
        // The mesh fades to black over its dark base.
        const std::array<int, 4> brightest = style == LidStyle::terrain ? std::array<int, 4>{2, 3, 7, 255}
                                                                         : std::array<int, 4>{0, 0, 0, 255};
        for (const LidTexture* image : std::array<const LidTexture*, 2>{still.get(), nullptr}) {
            const QImage f = frame(e, 1, image);
            // The allowance for the mesh's base holds only with a picture. Without one, terrain
            // too must end in pure opaque black.
            const std::array<int, 4> limit = image ? brightest : std::array<int, 4>{0, 0, 0, 255};
            int over = 0;
            for (int y = 0; y < f.height(); ++y)
                for (int x = 0; x < f.width(); ++x) {
                    const auto p = rgba(f, x, y);
                    // Colours may lie below the limit, but alpha must be exactly 255, or the
                    // desktop would shine through. Counting the pixels gives one message per frame
                    // instead of thousands.
                    over += p[0] > limit[0] || p[1] > limit[1] || p[2] > limit[2] || p[3] != 255;
                }
            EXPECT_EQ(over, 0) << (image ? "with the picture" : "without a picture");
        }
    }
}

// With dimming at 0 the shade style has nothing left to draw: over a picture the frame equals it
// at every amount, and without one it stays fully transparent, which in premultiplied form is zero
// in all four channels.
TEST_F(LidRenderTest, NoDimmingKeepsTheLight) {
    LidEffect shade = effectOf(LidStyle::shade);
    shade.controls.dimming = 0;
    for (double amount : {0.3, 0.7, 1.0}) {
        SCOPED_TRACE(amount);
        EXPECT_LE(differenceFromPicture(frame(shade, amount, still.get())), 1);
        const QImage shadow = frame(shade, amount, nullptr);
        EXPECT_EQ(rgba(shadow, 80, 5), (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(rgba(shadow, 10, 95), (std::array<int, 4>{0, 0, 0, 0}));
    }
}

// Without a picture the shadow is just black with varying alpha, so its strength can be read from
// the alpha channel at three points along the run.
TEST_F(LidRenderTest, ShadowGrowsFromTheHingeToTheMovingEdge) {
    struct Case {
        LidEdge edge;
        QPoint hinge, middle, moving;
    };
    // The edge names the side that moves, and the hinge lies opposite. For top the hinge is
    // sampled at y 98 and the moving edge at y 1, slightly inside the frame.
    const Case cases[] = {
        {LidEdge::top, {80, 98}, {80, 50}, {80, 1}},
        {LidEdge::bottom, {80, 1}, {80, 50}, {80, 98}},
        {LidEdge::left, {158, 50}, {80, 50}, {1, 50}},
        {LidEdge::right, {1, 50}, {80, 50}, {158, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.edge));
        LidEffect e = effectOf(LidStyle::shade);
        e.controls.edge = c.edge;
        const QImage f = frame(e, 0.5, nullptr);
        const int hinge = rgba(f, c.hinge.x(), c.hinge.y())[3];
        const int middle = rgba(f, c.middle.x(), c.middle.y())[3];
        const int moving = rgba(f, c.moving.x(), c.moving.y())[3];
        // The gap of 10 asks for a visible increase, so that rounding alone cannot pass as a
        // gradient.
        EXPECT_LT(hinge + 10, middle);
        EXPECT_LT(middle + 10, moving);
        EXPECT_EQ(rgba(f, c.moving.x(), c.moving.y())[0], 0);
    }
}

TEST_F(LidRenderTest, NoDepthLeavesTheGeometryAlone) {
    // Without strength the depth style samples the picture where it lies; depth tilts it.
    LidEffect e = effectOf(LidStyle::depth);
    // All three are cleared so that depth alone explains the difference measured after it is
    // raised to 1. The margin of 2 keeps border sampling out of both comparisons.
    e.controls.intensity = 0;
    e.controls.dimming = 0;
    e.controls.depth = 0;
    EXPECT_LE(differenceFromPicture(frame(e, 0.8, still.get()), 2), 1);
    e.controls.depth = 1;
    EXPECT_GT(differenceFromPicture(frame(e, 0.8, still.get()), 2), 40);
}

TEST_F(LidRenderTest, TwoLevelMonochromeDitherPrintsBlackAndWhite) {
    LidEffect e = effectOf(LidStyle::dither);
    e.controls.levels = 2;
    e.controls.detail = 108;  // cells of 12 pixels on this small frame
    e.controls.monochrome = true;
    e.controls.intensity = 1;
    e.controls.dimming = 0;
    const QImage f = frame(e, 1, still.get());
    int black = 0, white = 0, between = 0;
    // The outermost pixels are skipped, which leaves 158 by 98, or 15484.
    for (int y = 1; y < f.height() - 1; ++y)
        for (int x = 1; x < f.width() - 1; ++x) {
            const auto p = rgba(f, x, y);
            // Monochrome means equal channels in every pixel. The red channel can then stand for
            // the brightness in the counts below.
            ASSERT_EQ(p[0], p[1]);
            ASSERT_EQ(p[1], p[2]);
            black += p[0] <= 8;
            white += p[0] >= 247;
            between += p[0] > 8 && p[0] < 247;
        }
    EXPECT_GT(black, 1000);
    EXPECT_GT(white, 1000);
    // Every pixel falls in exactly one of the three groups, so this limits the greys to less than
    // a fifth of the total, about 3096 of 15484.
    EXPECT_LT(between, (black + white) / 4);  // dot edges only
}

// Two tiles each way on 160 by 100 are 80 by 50 pixels each. That puts the centre of the first at
// (40, 25) and the seams at x 80 and y 50, the points read below.
TEST_F(LidRenderTest, MosaicKeepsAtLeastTwoTilesEachWay) {
    LidEffect e = effectOf(LidStyle::pixels);
    e.controls.detail = 1e6;  // one tile would cover the screen
    e.controls.dimming = 0;
    // An even grey, so that any difference between centre and seam comes from the tiles and not
    // from the picture.
    QImage flat(160, 100, QImage::Format_RGBA8888);
    flat.fill(QColor(200, 200, 200));
    const auto grey = renderer->texture(flat);
    const QImage f = frame(e, 1, grey.get());
    // Tile centres keep the picture; the seams between the tiles show the dark backdrop.
    const int centre = rgba(f, 40, 25)[1];
    EXPECT_GT(centre, 60);
    EXPECT_LT(rgba(f, 80, 25)[1], centre / 2);
    EXPECT_LT(rgba(f, 40, 50)[1], centre / 2);
}

// The two frames differ in nothing but the detail, so each changed pixel belongs to the dust.
// Alpha is checked on both, since blending particles over an opaque picture must not make it
// translucent.
TEST_F(LidRenderTest, DustAddsLightAndKeepsAlpha) {
    // The detail changes only the dust pass of grain, never its full-screen colour.
    LidEffect fine = effectOf(LidStyle::grain);
    LidEffect coarse = fine;
    coarse.controls.detail = 100;
    const QImage a = frame(fine, 0.5, still.get());
    const QImage b = frame(coarse, 0.5, still.get());
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = rgba(a, x, y);
            const auto q = rgba(b, x, y);
            changed += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
            ASSERT_EQ(p[3], 255);
            ASSERT_EQ(q[3], 255);
        }
    EXPECT_GT(changed, 50);
}

TEST_F(LidRenderTest, VeilsWithoutAnImageStartTransparent) {
    for (LidStyle style : {LidStyle::iris, LidStyle::velvet, LidStyle::phosphor}) {
        SCOPED_TRACE(rawValue(style).toStdString());
        const QImage f = frame(effectOf(style), 0, nullptr);
        // Every seventh pixel each way is enough to find a veil that is already drawn at the
        // start, and the ASSERT stops at the first one.
        for (int y = 0; y < f.height(); y += 7)
            for (int x = 0; x < f.width(); x += 7) ASSERT_EQ(rgba(f, x, y), (std::array<int, 4>{0, 0, 0, 0}));
    }
}

TEST_F(LidRenderTest, IrisBladesMeetJustAfterNinetyThreePercent) {
    LidEffect e = effectOf(LidStyle::iris);
    // Without dimming, the alpha at the centre comes from the blades alone. It stays below half at
    // 0.91 and is full at 0.95, which brackets the moment of closing.
    e.controls.dimming = 0;
    EXPECT_LT(rgba(frame(e, 0.91, nullptr), 80, 50)[3], 128);
    EXPECT_EQ(rgba(frame(e, 0.95, nullptr), 80, 50)[3], 255);
    // Nine blades by default; open wide at the start of the run.
    EXPECT_LT(rgba(frame(e, 0.2, nullptr), 80, 50)[3], 16);
}

// Strength 0 must remove the folds in the middle of the run too, not only at its start, hence the
// two amounts.
TEST_F(LidRenderTest, PleatsWithoutStrengthStayFlat) {
    LidEffect e = effectOf(LidStyle::pleats);
    e.controls.intensity = 0;
    e.controls.dimming = 0;
    for (double amount : {0.3, 0.8}) {
        SCOPED_TRACE(amount);
        EXPECT_LE(differenceFromPicture(frame(e, amount, still.get()), 2), 2);
    }
}

// A stored 0 lies below the range of the slider and must be raised to the least value of the
// style, for prism 5.
TEST_F(LidRenderTest, StoredZeroDetailDrawsAsTheSlidersLeast) {
    struct Case {
        LidStyle style;
        double least;
        bool image;
    };
    for (const Case& c : {Case{LidStyle::prism, 5, true}, Case{LidStyle::pleats, 2, true}, Case{LidStyle::iris, 5, false}}) {
        SCOPED_TRACE(rawValue(c.style).toStdString());
        LidEffect zero = effectOf(c.style);
        zero.controls.detail = 0;
        // Copied from zero, so the two effects differ in detail only and their frames must be
        // identical.
        LidEffect least = zero;
        least.controls.detail = c.least;
        const LidTexture* image = c.image ? still.get() : nullptr;
        const QImage a = frame(zero, 0.5, image);
        EXPECT_EQ(a, frame(least, 0.5, image));
        // Guards the comparison above: if detail had no effect on the style, the equality would
        // hold without proving anything.
        EXPECT_NE(a, frame(effectOf(c.style), 0.5, image));
    }
}

TEST_F(LidRenderTest, PageWithoutDetailStillRolls) {
    LidEffect e = effectOf(LidStyle::page);
    e.controls.detail = 0;
    e.controls.dimming = 0;
    const QImage f = frame(e, 0.5, still.get());
    // One channel of one pixel differing by more than 40 is enough to show the roll, while amount
    // 0 still gives the untouched picture.
    EXPECT_GT(differenceFromPicture(f), 40);
    EXPECT_LE(differenceFromPicture(frame(e, 0, still.get())), 1);
}

// Broken syntax and empty text must both end in null. The last line, with the real source, shows
// that the null comes from the text and not from a make that always fails.
TEST(LidRendererTest, BrokenTextGivesNoRenderer) {
    EXPECT_EQ(LidRenderer::make(QStringLiteral("void lidVertex( {")), nullptr);
    EXPECT_EQ(LidRenderer::make(QString()), nullptr);
    EXPECT_NE(LidRenderer::make(LidShader::source()), nullptr);
}

TEST(LidShaderTest, TextKeepsItsEntryPoints) {
    const QString& text = LidShader::source();
    for (const char* entry : {"void lidVertex()", "void lidFragment()", "void dustVertex()", "void dustFragment()",
                              "void terrainVertex()", "void terrainFragment()"})
        EXPECT_TRUE(text.contains(QLatin1String(entry))) << entry;
    // All stages share one text, and the define selects which function acts as main. The version
    // line has to come first, because GLSL allows nothing but comments and white space before it.
    const QByteArray program = LidShader::program(LidShader::Stage::fragment, "dustFragment", text);
    EXPECT_TRUE(program.startsWith("#version 330 core\n"));
    EXPECT_TRUE(program.contains("#define LID_MAIN dustFragment\n"));
}

}  // namespace
}  // namespace ovinta::test
