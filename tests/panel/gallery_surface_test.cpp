/*
 * Checks the values the panel is drawn from, without painting anything. A GalleryStyle, sometimes
 * with flags such as opaque, preview or increased contrast, goes in; a surface plan, a glass
 * backing or a tile look comes out and is compared field by field. Surface tests start from one
 * helper style and change only what they examine, while backing and tile tests build their own.
 * The last test probes the rounded path by points. No state is shared between tests, so they can
 * run in any order.
 */
#include "panel/app_tile_look.h"
#include "panel/continuous_corners.h"
#include "panel/gallery_surface.h"
#include "panel/panel_backing.h"

#include <gtest/gtest.h>

namespace ovinta {
namespace {

using Layer = SurfacePlan::Layer;
using Material = PanelFinish::Material;

// The visible border and full white tint matter: tests below rely on them to get an outline, a
// tint layer and a forced light scheme without further setup.
GallerySurface surface(Material material, double transparency) {
    GallerySurface s;
    s.style.finish.material = material;
    s.style.finish.setTransparency(transparency);
    s.style.finish.setBorderWidth(0.5);
    s.style.finish.setBorderOpacity(0.3);
    s.style.finish.tint = Swatch(1, 1, 1);
    s.style.finish.setTintAmount(1);
    return s;
}

// Transparency 0.8 would give frosted and plain a halo, and the full white tint would force a
// scheme, so the loop proves that opaque overrides both for each material.
TEST(GallerySurface, ReduceTransparencyGivesTheOpaqueBackgroundAndOutline) {
    for (auto m : {Material::clear, Material::regular, Material::frosted, Material::plain}) {
        GallerySurface s = surface(m, 0.8);
        s.opaque = true;
        const auto p = s.plan();
        ASSERT_EQ(p.layers.size(), 1u) << rawValue(m).toStdString();
        EXPECT_EQ(p.layers[0].layer, Layer::windowBackground);
        EXPECT_EQ(p.layersOpacity, 1);
        EXPECT_FALSE(p.halo);
        EXPECT_FALSE(p.contentScheme);
        ASSERT_TRUE(p.outline);
        EXPECT_EQ(p.outline->width, 0.5);
        // The last argument is the backing's own opaque switch. It must drop the glass too, even
        // for clear and regular, or glass would remain behind the opaque background.
        EXPECT_EQ(PanelBacking::plan(QSizeF(100, 50), s.style, 1, true).glass, PanelBacking::Glass::none);
    }
}

// The limit is inclusive, as frosted at 0.55 has a halo and at 0.54 has none. Clear at 0.9 shows
// that transparency alone is not enough.
TEST(GallerySurface, HaloFromFrostedOrPlainAtTransparency055) {
    struct Case {
        Material material;
        double transparency;
        bool halo;
    } cases[] = {
        {Material::frosted, 0.55, true}, {Material::frosted, 0.54, false}, {Material::plain, 0.9, true},
        {Material::clear, 0.9, false},   {Material::regular, 0.6, false},
    };
    for (const auto& c : cases) {
        const auto p = surface(c.material, c.transparency).plan();
        EXPECT_EQ(p.halo, c.halo) << rawValue(c.material).toStdString() << " " << c.transparency;
        EXPECT_EQ(p.haloRadius, c.halo ? 1 : 0);
    }
}

TEST(GallerySurface, FrostedTonesDownTheWholeBacking) {
    const auto p = surface(Material::frosted, 0.9).plan();
    // Transparency 0.9 leaves 1 - 0.9 = 0.1 for all layers together; the subtraction is not exact
    // in floating point, hence the tolerance.
    EXPECT_NEAR(p.layersOpacity, 0.1, 1e-12);
    ASSERT_EQ(p.layers.size(), 2u);
    EXPECT_EQ(p.layers[0].layer, Layer::frost);
    EXPECT_EQ(p.layers[1].layer, Layer::tint);
    GallerySurface preview = surface(Material::frosted, 0.9);
    preview.preview = true;
    EXPECT_EQ(preview.plan().layers[0].layer, Layer::thinMaterial);
}

// Here transparency goes into the tint's alpha, 1 - 0.5 = 0.5, and the common opacity stays 1.
// Only a preview lists the glass as a layer, after the tint.
TEST(GallerySurface, GlassTonesOnlyTheTint) {
    GallerySurface s = surface(Material::regular, 0.5);
    auto p = s.plan();
    EXPECT_EQ(p.layersOpacity, 1);
    ASSERT_EQ(p.layers.size(), 1u);
    EXPECT_NEAR(p.layers[0].color.alphaF(), 0.5, 0.01);
    s.preview = true;
    p = s.plan();
    ASSERT_EQ(p.layers.size(), 2u);
    EXPECT_EQ(p.layers[1].layer, Layer::regularGlass);
    EXPECT_TRUE(p.clipGlass);
    s.style.finish.material = Material::clear;
    EXPECT_EQ(s.plan().layers[1].layer, Layer::clearGlass);
    EXPECT_FALSE(s.plan().clipGlass);
}

// Amounts 1 and 0.5 lie on either side of the limit, not on it.
TEST(GallerySurface, TintForcesTheSchemeAboveThreeQuarters) {
    GallerySurface s = surface(Material::clear, 0);
    EXPECT_EQ(s.plan().contentScheme, ColorScheme::light);
    s.style.finish.setTintAmount(0.5);
    EXPECT_FALSE(s.plan().contentScheme);
}

TEST(GallerySurface, IncreasedContrastOutline) {
    GallerySurface s = surface(Material::clear, 0);
    s.increasedContrast = true;
    auto p = s.plan();
    ASSERT_TRUE(p.outline);
    // Increased contrast raises the 0.5 border to 1 but keeps a wider one, such as 2 below.
    EXPECT_EQ(p.outline->width, 1);
    EXPECT_NEAR(p.outline->color.alphaF(), 0.75, 0.01);
    s.style.finish.setBorderWidth(2);
    EXPECT_EQ(s.plan().outline->width, 2);
    s.increasedContrast = false;
    s.style.finish.setBorderWidth(0);
    EXPECT_FALSE(s.plan().outline);
}

TEST(PanelBacking, GlassMaterials) {
    GalleryStyle style;
    // With automatic corners off the set radius counts, scaled by the third argument: 20 * 1.5 =
    // 30.
    style.setAutomaticCorners(false);
    style.setRadius(20);
    style.finish.material = Material::regular;
    auto b = PanelBacking::plan(QSizeF(300, 100), style, 1.5, false);
    EXPECT_EQ(b.glass, PanelBacking::Glass::regular);
    EXPECT_EQ(b.cornerRadius, 30);
    EXPECT_TRUE(b.clipsToCorners);
    EXPECT_EQ(b.frame, QRectF(0, 0, 300, 100));
    style.finish.material = Material::clear;
    b = PanelBacking::plan(QSizeF(300, 100), style, 1, false);
    EXPECT_EQ(b.glass, PanelBacking::Glass::clear);
    EXPECT_FALSE(b.clipsToCorners);
    style.finish.material = Material::frosted;
    EXPECT_EQ(PanelBacking::plan(QSizeF(300, 100), style, 1, false).glass, PanelBacking::Glass::none);
}

TEST(AppTileLook, FillAndBorderByState) {
    GalleryStyle s;
    s.finish.selection = Swatch(0, 0.4, 1);
    s.finish.setSelectionAmount(0.5);
    s.finish.tint = Swatch(0, 0, 0);
    s.finish.setTintAmount(0);
    s.setSavedMarkWidth(2);
    const QSizeF cell(88, 104), caption(80, 16);
    const IconHoverMotion motion{true, 80, 0.06, false};
    auto look = [&](bool sel, bool hov, bool contrast) {
        return AppTileLook::make(s, cell, caption, {sel, hov, contrast, false}, ColorScheme::dark, motion);
    };
    EXPECT_NEAR(look(true, false, false).fillColor.alphaF(), 0.5, 0.01);
    // Hovering a selected tile adds 0.12 to the selection amount, 0.5 + 0.12 = 0.62.
    EXPECT_NEAR(look(true, true, false).fillColor.alphaF(), 0.62, 0.01);
    EXPECT_NEAR(look(false, true, false).fillColor.alphaF(), 0.16, 0.01);
    EXPECT_EQ(look(false, false, false).fillColor.alpha(), 0);
    EXPECT_EQ(look(true, false, false).borderWidth, 2);
    EXPECT_EQ(look(false, true, false).borderWidth, 1);
    EXPECT_EQ(look(false, false, false).borderWidth, 0);
    // Contrast widens the saved mark width of 2 by one.
    EXPECT_EQ(look(true, false, true).borderWidth, 3);
    // No forced tint scheme: the selection colour at 0.7.
    EXPECT_EQ(look(true, false, false).borderColor.rgb(), s.finish.selection.color().rgb());
    // The hover growth in motion is a fraction added to full size: 1 + 0.06.
    EXPECT_DOUBLE_EQ(look(false, true, false).iconScale, 1.06);
    EXPECT_DOUBLE_EQ(look(false, false, false).iconScale, 1);
}

// Only opacity may differ between the two looks. If the hidden caption gave up its rectangle,
// icons could shift whenever the selection moved.
TEST(AppTileLook, HiddenCaptionKeepsItsPlace) {
    GalleryStyle s;
    s.names = GalleryStyle::Names::selected;
    const QSizeF cell(88, 104), caption(80, 16);
    const auto shown = AppTileLook::make(s, cell, caption, {true, false, false, false}, ColorScheme::light, {});
    const auto hidden = AppTileLook::make(s, cell, caption, {false, false, false, false}, ColorScheme::light, {});
    EXPECT_EQ(shown.captionOpacity, 1);
    EXPECT_EQ(hidden.captionOpacity, 0);
    ASSERT_TRUE(hidden.caption);
    EXPECT_EQ(*shown.caption, *hidden.caption);
    EXPECT_EQ(shown.icon, hidden.icon);
}

TEST(ContinuousCorners, StaysInsideItsRectangleAndCutsTheCorner) {
    const QRectF r(0, 0, 200, 100);
    const auto path = continuousRoundedRect(r, 20);
    EXPECT_TRUE(r.adjusted(-0.01, -0.01, 0.01, 0.01).contains(path.boundingRect()));
    EXPECT_FALSE(path.contains(QPointF(1, 1)));
    EXPECT_TRUE(path.contains(QPointF(100, 50)));
    // Twice the radius along the top edge, the eased curve must already be within one unit of the
    // straight side.
    EXPECT_TRUE(path.contains(QPointF(40, 1)));
    // A radius too large for the eased corner still gives a capsule.
    EXPECT_FALSE(continuousRoundedRect(QRectF(0, 0, 40, 20), 50).isEmpty());
}

}  // namespace
}  // namespace ovinta
