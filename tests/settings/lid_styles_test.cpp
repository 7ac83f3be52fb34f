// The lid page's style grid and adjustment rows as values: tooltips, tile geometry, the rows of
// every style on both tabs, their notes, and what one changed control writes.
#include "settings/lid_adjustments.h"
#include "settings/lid_styles.h"
#include "lid/lid_style.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovinta {
namespace {

// The table order doubles as the grid order, since styles() is compared with it index by index.
// Iris, velvet and phosphor get the added words about needing no screen recording; shade says so
// in its own hint and has no suffix.
TEST(LidStylesTest, EveryTooltipIsTheHintAndOnlyTheVeilsNameTheirFreedom) {
    const char* none = " · Uten skjermopptak";
    struct Case { LidStyle style; const char* text; bool veil; };
    const Case cases[] = {
        {LidStyle::depth, "Duo · Dybde og slør, med hengselet som anker", false},
        {LidStyle::blur, "En buet glasslinse bryter lyset og trekker et slør over bildet", false},
        {LidStyle::dither, "Dithering med trykkraster og en begrenset fargepalett", false},
        {LidStyle::glitch, "Fargekanalene glir fra hverandre i forskjøvede linjer", false},
        {LidStyle::grain, "Lysende partikler løsner fra motivet og samler seg igjen", false},
        {LidStyle::pixels, "Små fliser vipper radvis og fanger lyset", false},
        {LidStyle::wave, "Vannbølger beveger seg gjennom skjermbildet", false},
        {LidStyle::shade, "Lys og skygge uten skjermopptak", false},
        {LidStyle::eclipse, "En mørk skive bøyer bildet rundt en lysende kant", false},
        {LidStyle::aurora, "Gardiner av grønt og fiolett lys følger lokket", false},
        {LidStyle::pleats, "Skjermen brettes som en papirvifte", false},
        {LidStyle::terrain, "De lyseste punktene blir fjelltopper i et tredimensjonalt nett", false},
        {LidStyle::iris, "Buede metallblader lukker seg rundt et roterende lysfelt", true},
        {LidStyle::velvet, "To fløyelsgardiner faller sammen i dype, belyste folder", true},
        {LidStyle::phosphor, "En lysstripe trekker seg sammen som på en gammel bilderørsskjerm", true},
        {LidStyle::prism, "Riflet krystall deler motivet i striper med fargespill", false},
        {LidStyle::vortex, "Motivet trekkes i spiral inn i en virvel av lys", false},
        {LidStyle::page, "Skrivebordet ruller over en buet papirkant med gjennomskinn og skygge", false},
    };
    ASSERT_EQ(std::size(cases), LidStyles::styles().size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(LidStyles::styles()[i], cases[i].style);
        const QString expected = QString::fromUtf8(cases[i].text) + (cases[i].veil ? QString::fromUtf8(none) : QString());
        EXPECT_EQ(LidStyles::tooltip(cases[i].style), expected);
    }
}

TEST(LidStylesTest, TilesKeepTheirRatioAndStopAt52Points) {
    struct Case { double column; QSizeF preview; };
    // The preview is 6 points narrower than its column, 3 on each side for the ring, and its
    // height is the width / 1.6: a column of 46 gives 40 by 25. Growth stops at a height of 52, so
    // a width of 83.2, which a column of 89.2 just reaches. A column of 160 gives the same preview
    // with more room beside it.
    for (const Case c : {Case{46, QSizeF(40, 25)}, Case{86, QSizeF(80, 50)}, Case{89.2, QSizeF(83.2, 52)},
                         Case{160, QSizeF(83.2, 52)}}) {
        const auto t = LidStyles::tile(c.column);
        EXPECT_NEAR(t.preview.width(), c.preview.width(), 1e-9) << c.column;
        EXPECT_NEAR(t.preview.height(), c.preview.height(), 1e-9) << c.column;
        EXPECT_NEAR(t.preview.center().x(), c.column / 2, 1e-9) << "centred";
        EXPECT_EQ(t.ring, t.preview.adjusted(-3, -3, 3, 3));
        EXPECT_EQ(t.titleTop, t.ring.bottom() + 2);
    }
    // Nine columns of 80 and eight gaps of 7 make 776, so the gaps have to come off before the
    // division.
    EXPECT_NEAR(LidStyles::columnWidth(9 * 80 + 8 * 7, 9), 80, 1e-9);
}

TEST(LidStylesTest, TilesPreviewTheDefaultsAndATapKeepsEveryAdjustment) {
    LidProfile p;
    p.style = LidStyle::blur;
    LidControls blur = defaults(LidStyle::blur);
    blur.intensity = 1.5;
    // Controls are stored under the profile's current style, so the style is set first.
    p.setControls(blur);
    // The preview is asked for by style alone, so the intensity of 1.5 stored in the profile does
    // not reach the tile.
    EXPECT_EQ(LidStyles::previewEffect(LidStyle::blur).controls, defaults(LidStyle::blur));
    // Choosing a style changes the style and leaves the stored entries alone. Wave has no entry
    // and reads its defaults, while going back to blur finds the intensity of 1.5 again.
    const LidProfile wave = LidStyles::chosen(p, LidStyle::wave);
    EXPECT_EQ(wave.style, LidStyle::wave);
    EXPECT_EQ(wave.controls(), defaults(LidStyle::wave));
    EXPECT_EQ(LidStyles::chosen(wave, LidStyle::blur).controls(), blur);
    EXPECT_TRUE(LidStyles::selected(wave, LidStyle::wave));
    EXPECT_FALSE(LidStyles::selected(wave, LidStyle::blur));
}

// One row as "title field lower upper step unit" (unit "%" for percentages), pickers and toggles
// by title alone.
std::string describe(const LidAdjustmentRow& r) {
    using K = LidAdjustmentRow::Kind;
    if (r.kind != K::slider) return r.title.toStdString();
    // Indexed by the numeric value of LidField, so the names have to stand in the order of that
    // enum. A new field needs its name at the same position here.
    const char* fields[] = {"intensity", "detail", "levels", "monochrome", "dimming", "depth",
                            "offsetX", "offsetY", "rotation", "zoom", "edge", "curve"};
    // The arguments fill the literal before the title is put in front, so a percent sign in a
    // title is not taken for a placeholder. An empty unit leaves a space at the end, which
    // trimmed() removes, as in "Fargenivåer levels 2 24 1".
    return (r.title + QStringLiteral(" %1 %2 %3 %4 %5")
                          .arg(QString::fromUtf8(fields[int(r.field)]))
                          .arg(r.lower)
                          .arg(r.upper)
                          .arg(r.step)
                          .arg(r.percentage ? QStringLiteral("%") : r.unit))
        .trimmed()
        .toStdString();
}

// The order of the rows is kept, so a comparison with the result checks their order as well as
// their content.
std::vector<std::string> describeAll(LidStyle style, bool movement) {
    std::vector<std::string> out;
    for (const auto& r : LidAdjustments::rows(style, movement)) out.push_back(describe(r));
    return out;
}

TEST(LidAdjustmentsTest, EachStyleOffersItsOwnOptics) {
    const std::string dim = "Nedtoning dimming 0 1 0.01 %";
    struct Case { LidStyle style; std::vector<std::string> rows; };
    // One field carries a different meaning and range in each style: detail is a percentage for
    // depth, a size of 2 to 160 px for pixels and a count of 5 to 14 for iris. The upper end of
    // intensity lies between 1 and 2.
    const Case cases[] = {
        {LidStyle::depth, {"Uskarphet intensity 0 2 0.01 %", "Mer slør mot kanten detail 0 1 0.01 %", dim}},
        {LidStyle::blur, {"Slør bak glasset intensity 0 2 0.01 %", "Lysbrytning detail 0 1 0.01 %", dim}},
        {LidStyle::dither, {"Ditherstyrke intensity 0 2 0.01 %", "Rutenett detail 1 22 1 px", "Fargenivåer levels 2 24 1",
                            "Svart-hvitt", dim}},
        {LidStyle::glitch, {"RGB-forskyvning intensity 0 2 0.01 %", "Linjestøy detail 0 2 0.01 %", dim}},
        {LidStyle::grain, {"Spredning intensity 0 2 0.01 %", "Partikkelstørrelse detail 1 16 1 px", "Svart-hvitt", dim}},
        {LidStyle::pixels, {"Flisstørrelse detail 2 160 1 px", "Vipp intensity 0 1 0.01 %", dim}},
        {LidStyle::wave, {"Bølgehøyde intensity 0 2 0.01 %", "Antall bølger detail 1 16 1", dim}},
        {LidStyle::shade, {"Retning", dim}},
        {LidStyle::eclipse, {"Lysbøyning intensity 0 2 0.01 %", "Glød rundt kanten detail 0 2 0.01 %", dim}},
        {LidStyle::aurora, {"Lysstyrke intensity 0 2 0.01 %", "Båndtetthet detail 1 18 1", dim}},
        {LidStyle::pleats, {"Sammenbretting intensity 0 1 0.01 %", "Antall folder detail 2 18 1", dim}},
        {LidStyle::terrain, {"Topphøyde intensity 0 2 0.01 %", "Rader i nettet detail 12 128 1", dim}},
        {LidStyle::iris, {"Metallglans intensity 0 2 0.01 %", "Blenderlameller detail 5 14 1", dim}},
        {LidStyle::velvet, {"Glans i stoffet intensity 0 1.8 0.01 %", "Folder per side detail 3 15 1", dim}},
        {LidStyle::phosphor, {"Glød i lysstripen intensity 0 1.6 0.01 %", "Skannelinjer detail 0 1 0.01 %", dim}},
        {LidStyle::prism, {"Lysbrytning intensity 0 2 0.01 %", "Glassribber detail 5 42 1", dim}},
        {LidStyle::vortex, {"Virvelstyrke intensity 0 1.6 0.01 %", "Glød i virvelen detail 0 1.8 0.01 %", dim}},
        {LidStyle::page, {"Gjennomskinn i papiret intensity 0 1 0.01 %", "Bøy på arket detail 0 1 0.01 %", dim}},
    };
    // A style added to the enum but not to the table stops the test here; the loop alone would
    // pass over it.
    ASSERT_EQ(std::size(cases), allCases<LidStyle>().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.style).toStdString());
        EXPECT_EQ(describeAll(c.style, false), c.rows);
        // On this tab a note appears just for the styles that draw without a screen image.
        EXPECT_EQ(LidAdjustments::footer(c.style, false).has_value(), !needsScreenImage(c.style));
        // Every default lies inside its row's range.
        for (const auto& r : LidAdjustments::rows(c.style, false))
            if (r.kind == LidAdjustmentRow::Kind::slider) {
                // std::get throws when the value is of another type, so toggles and pickers are
                // kept out by the kind check above.
                const double v = std::get<double>(LidAdjustments::value(defaults(c.style), r.field));
                EXPECT_TRUE(v >= r.lower && v <= r.upper) << r.title.toStdString();
            }
    }
}

TEST(LidAdjustmentsTest, TheMovementTabPlacesOnlyScreenImages) {
    // Two pickers come first, then the five sliders that place the image. Offsets and rotation
    // reach equally far to both sides of 0, while zoom runs from -0.5 to 1.5.
    const std::vector<std::string> placement = {
        "Retning", "Forløp", "Dybde depth 0 1.25 0.01 %", "Flytt horisontalt offsetX -0.5 0.5 0.01 %",
        "Flytt vertikalt offsetY -0.5 0.5 0.01 %", "Rotasjon rotation -180 180 1 °", "Zoom zoom -0.5 1.5 0.01 %"};
    for (LidStyle style : allCases<LidStyle>()) {
        SCOPED_TRACE(rawValue(style).toStdString());
        if (needsScreenImage(style)) {
            EXPECT_EQ(describeAll(style, true), placement);
            EXPECT_EQ(LidAdjustments::footer(style, true), QString::fromUtf8(LidAdjustments::placementNote));
        } else {
            // With no screen image there is nothing to place, so the two pickers remain. Unlike
            // the other tab, this one has a note in both cases.
            EXPECT_EQ(describeAll(style, true), (std::vector<std::string>{"Retning", "Forløp"}));
            EXPECT_EQ(LidAdjustments::footer(style, true), QString::fromUtf8(LidAdjustments::noImageNote));
        }
    }
    EXPECT_EQ(LidAdjustments::rows(LidStyle::blur, true).back().shownTitle(), QStringLiteral("Zoom"));
}

// The returned reference points into a static vector that the next call replaces, so callers copy
// the row or use it up within the same expression. Asking for a field the tab does not offer
// throws, so the test fails instead of going on with a wrong row.
const LidAdjustmentRow& rowOf(LidStyle style, bool movement, LidField field) {
    static std::vector<LidAdjustmentRow> rows;
    rows = LidAdjustments::rows(style, movement);
    for (const auto& r : rows)
        if (r.field == field) return r;
    throw std::logic_error("no such row");
}

TEST(LidAdjustmentsTest, AChangeStoresAllTwelveFieldsAndTheDefaultsRemoveTheEntry) {
    LidProfile p;
    p.style = LidStyle::pixels;
    const auto tile = rowOf(LidStyle::pixels, false, LidField::detail);
    // The slider moves in steps of 1, so 12.4 is stored as 12. written() returns the changed
    // profile and leaves its argument alone, which lets the checks below start from the same p.
    p = LidAdjustments::written(p, tile, 12.4);
    LidControls expected = defaults(LidStyle::pixels);
    expected.detail = 12;
    ASSERT_EQ(p.adjustments.count(rawValue(LidStyle::pixels)), 1u);
    EXPECT_EQ(p.adjustments.at(rawValue(LidStyle::pixels)), expected) << "every field, not only the changed one";
    EXPECT_EQ(LidAdjustments::written(p, tile, 500.0).controls().detail, 160) << "held to the range";
    EXPECT_EQ(LidAdjustments::written(p, tile, std::nan("")), p) << "not a number changes nothing";
    // 90 is the default detail of pixels. The other fields were stored at their defaults, so the
    // whole entry now equals them and is dropped.
    p = LidAdjustments::written(p, tile, 90.0);
    EXPECT_TRUE(p.adjustments.empty()) << "back at the defaults";

    // Values a percentage slider reaches by hundredths equal the stored defaults exactly.
    struct Case { LidStyle style; LidField field; double shown; };
    // 95 and 70 hundredths stand for the defaults 0.95 and 0.7. Such a product can differ from the
    // written decimal in its last bit, and an exact comparison would then keep the entry.
    for (const Case c : {Case{LidStyle::iris, LidField::intensity, 95}, Case{LidStyle::page, LidField::detail, 70}}) {
        LidProfile q;
        q.style = c.style;
        const auto row = rowOf(c.style, false, c.field);
        // Writing 0.5 first creates an entry, so the empty map further down shows a removal and
        // not a profile that was untouched.
        q = LidAdjustments::written(q, row, 0.5);
        ASSERT_FALSE(q.adjustments.empty());
        q = LidAdjustments::written(q, row, c.shown * 0.01);
        EXPECT_TRUE(q.adjustments.empty()) << rawValue(c.style).toStdString();
    }

    LidProfile grain;
    grain.style = LidStyle::grain;
    // The type of the value has to fit the row: a bool for a toggle, a LidCurve for the curve
    // picker, a double for a slider.
    grain = LidAdjustments::written(grain, rowOf(LidStyle::grain, false, LidField::monochrome), true);
    EXPECT_TRUE(grain.controls().monochrome);
    // This row comes from the movement tab, but both tabs write into the one entry of the style,
    // so the monochrome setting made before survives.
    grain = LidAdjustments::written(grain, rowOf(LidStyle::grain, true, LidField::curve), LidCurve::smooth);
    EXPECT_EQ(grain.controls().curve, LidCurve::smooth);
    EXPECT_TRUE(grain.controls().monochrome);
    EXPECT_EQ(LidAdjustments::written(grain, rowOf(LidStyle::grain, true, LidField::curve), true), grain)
        << "a value of the wrong kind changes nothing";
}

}  // namespace
}  // namespace ovinta
