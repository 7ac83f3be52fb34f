/*
 * Answers a style's title, hint and starting controls from one constant table indexed by the
 * enum's value. The texts are Norwegian and go through L() when asked for, not when the table is
 * built; the title of depth is the exception and skips both the table and the translation.
 */
#include "lid/lid_style.h"

#include "runtime/localization.h"

namespace ovinta {

namespace {

// Rows are filled by position, so reordering these fields changes the meaning of every row. Plain
// UTF-16 pointers allow the table to be constexpr.
struct StyleRow {
    const char16_t* title;  // null: the stored name
    const char16_t* hint;
    double intensity, detail, levels, dimming, depth;
};

// In declaration order.
constexpr StyleRow rows[] = {
    {u"Duo", u"Duo · Dybde og slør, med hengselet som anker", 1, 1, 6, 1, 1},
    {u"Linse", u"En buet glasslinse bryter lyset og trekker et slør over bildet", 0.92, 0.88, 6, 0.32, 0},
    {u"Raster", u"Dithering med trykkraster og en begrenset fargepalett", 1, 9, 5, 0.18, 0},
    {nullptr, u"Fargekanalene glir fra hverandre i forskjøvede linjer", 1, 0.65, 6, 0.5, 0},
    {u"Stjernestøv", u"Lysende partikler løsner fra motivet og samler seg igjen", 1, 4, 6, 0.52, 0},
    {u"Mosaikk", u"Små fliser vipper radvis og fanger lyset", 1, 90, 6, 0.37, 0},
    {nullptr, u"Vannbølger beveger seg gjennom skjermbildet", 1, 4, 6, 0.55, 0},
    {u"Skygge", u"Lys og skygge uten skjermopptak", 1, 1, 6, 1, 0},
    {nullptr, u"En mørk skive bøyer bildet rundt en lysende kant", 1.1, 1, 6, 0.38, 0},
    {nullptr, u"Gardiner av grønt og fiolett lys følger lokket", 1.1, 6, 6, 0.34, 0},
    {nullptr, u"Skjermen brettes som en papirvifte", 1, 6, 6, 0.6, 0},
    {nullptr, u"De lyseste punktene blir fjelltopper i et tredimensjonalt nett", 1.25, 54, 6, 0.4, 0.9},
    {nullptr, u"Buede metallblader lukker seg rundt et roterende lysfelt", 0.95, 9, 6, 0.58, 0},
    {nullptr, u"To fløyelsgardiner faller sammen i dype, belyste folder", 1, 8, 6, 0.55, 0},
    {nullptr, u"En lysstripe trekker seg sammen som på en gammel bilderørsskjerm", 0.85, 0.65, 6, 0.48, 0},
    {nullptr, u"Riflet krystall deler motivet i striper med fargespill", 0.95, 17, 6, 0.26, 0},
    {nullptr, u"Motivet trekkes i spiral inn i en virvel av lys", 1.1, 0.9, 6, 0.45, 0},
    {nullptr, u"Skrivebordet ruller over en buet papirkant med gjennomskinn og skygge", 1, 0.7, 6, 0.28, 0},
};
// Catches a missing or extra row, but not two swapped ones: blur has the value 1 and must stay in
// the second row.
static_assert(std::size(rows) == std::size(EnumText<LidStyle>::cases));

// A value outside the enum gets the row of shade. The conversion to an unsigned index turns a
// negative value into a huge one, so the single comparison covers both ends: 18 and -1 both land
// on index 7.
const StyleRow& row(LidStyle style) {
    const auto index = std::size_t(style);
    return rows[index < std::size(rows) ? index : std::size_t(LidStyle::shade)];
}

}  // namespace

QString title(LidStyle style) {
    if (style == LidStyle::depth) return QStringLiteral("Duo");  // a name, shown as it is
    const StyleRow& r = row(style);
    // glitch, for instance, has a null title and takes displayTitle() instead.
    return r.title ? L(QString::fromUtf16(r.title)) : displayTitle(style);
}

// There is no null case as in title(), so each new row needs a hint.
QString hint(LidStyle style) { return L(QString::fromUtf16(row(style).hint)); }

LidControls defaults(LidStyle style) {
    const StyleRow& r = row(style);
    // Controls not set below keep the values LidControls starts with.
    LidControls c;
    c.intensity = r.intensity;
    c.detail = r.detail;
    c.levels = r.levels;
    c.dimming = r.dimming;
    c.depth = r.depth;
    return c;
}

}  // namespace ovinta
