// The lid catalogue's values and the stored pair of profiles with its legacy fallback.
#include "lid/lid_preferences.h"
#include "platform/sim/memory_defaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace ovinta {
namespace {

TEST(LidStyleTest, CatalogueKeepsItsOrderNamesAndDefaults) {
    const auto styles = allCases<LidStyle>();
    ASSERT_EQ(styles.size(), 18u);
    EXPECT_EQ(styles.front(), LidStyle::depth);
    EXPECT_EQ(styles.back(), LidStyle::page);
    // This raw value is also the key under which blur's controls are stored, so changing it would
    // make saved pairs that hold it unreadable.
    EXPECT_EQ(rawValue(LidStyle::blur), "Slør");
    EXPECT_EQ(title(LidStyle::depth), "Duo");
    EXPECT_EQ(title(LidStyle::grain), "Stjernestøv");
    EXPECT_EQ(title(LidStyle::aurora), "Nordlys");
    EXPECT_EQ(hint(LidStyle::shade), "Lys og skygge uten skjermopptak");
    EXPECT_EQ(title(LidEdge::right), "Fra høyre");

    const LidControls terrain = defaults(LidStyle::terrain);
    EXPECT_EQ(terrain.intensity, 1.25);
    EXPECT_EQ(terrain.detail, 54);
    EXPECT_EQ(terrain.dimming, 0.4);
    EXPECT_EQ(terrain.depth, 0.9);
    EXPECT_EQ(defaults(LidStyle::dither).levels, 5);
    EXPECT_EQ(defaults(LidStyle::page).edge, LidEdge::top);
    EXPECT_EQ(defaults(LidStyle::page).curve, LidCurve::linear);

    // Counts the styles that do without a still, as each false from needsScreenImage adds 1.
    int withoutImage = 0;
    for (LidStyle s : styles) withoutImage += !needsScreenImage(s);
    EXPECT_EQ(withoutImage, 4);
    EXPECT_FALSE(needsScreenImage(LidStyle::phosphor));
    EXPECT_TRUE(needsScreenImage(LidStyle::page));
}

// Controls are kept per style: switching away shows the other style's defaults, and switching back
// finds the saved ones again.
TEST(LidProfileTest, ControlsFollowTheCurrentStyle) {
    LidProfile profile;
    profile.style = LidStyle::blur;
    LidControls mine = defaults(LidStyle::blur);
    mine.detail = 0.2;
    profile.setControls(mine);
    profile.style = LidStyle::aurora;
    EXPECT_EQ(profile.controls(), defaults(LidStyle::aurora));
    profile.style = LidStyle::blur;
    EXPECT_EQ(profile.controls(), mine);

    LidControls other = defaults(LidStyle::dither);
    other.monochrome = true;
    profile.style = LidStyle::dither;
    profile.setControls(other);
    // Setting a style back to its defaults removes its entry, so the adjustments hold deviations
    // alone.
    profile.setControls(defaults(LidStyle::dither));
    EXPECT_EQ(profile.adjustments.count("Dither"), 0u);
    EXPECT_EQ(profile.adjustments.at("Slør"), mine);
}

class LidPreferencesTest : public ::testing::Test {
protected:
    LidPreferences load() {
        // A new store for each load, so a test reads what is in the defaults and nothing an
        // earlier store might remember.
        LidPreferencesStore store(defaults);
        return LidPreferences::load(store);
    }
    void storeJson(const QByteArray& json) { defaults.set("lid.effects.v1", json); }
    // edge and curve are pasted in as raw JSON, which lets a test pass a number out of range or a
    // name that does not exist; curve brings its own quotes.
    static QByteArray controlsJson(const QByteArray& edge = "0", const QByteArray& curve = "\"Lineær\"") {
        return R"({"intensity":1,"detail":2,"levels":6,"monochrome":false,"dimming":0.5,"depth":0,)"
               R"("offsetX":0,"offsetY":0,"rotation":0,"zoom":0,"edge":)" + edge + R"(,"curve":)" + curve + "}";
    }

    // Hides the function defaults() inside the tests, which is why they call it as
    // ovinta::defaults.
    MemoryDefaults defaults;
};

TEST_F(LidPreferencesTest, NothingStoredGivesShadeAlone) {
    EXPECT_EQ(load(), LidPreferences{});
    EXPECT_EQ(load().closing.style, LidStyle::shade);
    EXPECT_TRUE(defaults.keys().isEmpty());
}

TEST_F(LidPreferencesTest, LegacyStyleByItsExactName) {
    struct Case {
        const char* legacy;
        LidStyle expected;
    };
    // The match is exact: nordlys in lower case is as unknown as X, and both give shade.
    for (const Case& c : {Case{"Nordlys", LidStyle::aurora}, Case{"nordlys", LidStyle::shade}, Case{"X", LidStyle::shade}}) {
        SCOPED_TRACE(c.legacy);
        defaults.set("lid.style", QString::fromUtf8(c.legacy));
        const LidPreferences p = load();
        EXPECT_EQ(p.closing.style, c.expected);
        // Just the style comes from the legacy key; adjustments, opening profile and separate keep
        // their initial values.
        EXPECT_TRUE(p.closing.adjustments.empty());
        EXPECT_FALSE(p.opening);
        EXPECT_FALSE(p.separate);
    }
}

TEST_F(LidPreferencesTest, StoredPairBeatsTheLegacyStyle) {
    defaults.set("lid.style", QStringLiteral("Nordlys"));
    // An opening of null reads as no opening profile and does not make the value unreadable.
    storeJson(R"({"closing":{"style":"Iris","adjustments":{}},"separate":true,"opening":null})");
    const LidPreferences p = load();
    EXPECT_EQ(p.closing.style, LidStyle::iris);
    EXPECT_TRUE(p.separate);
    EXPECT_FALSE(p.opening);
}

TEST_F(LidPreferencesTest, AnyUnreadablePartFallsBackAndWritesNothing) {
    const QByteArray noCurve = controlsJson().replace(R"(,"curve":"Lineær")", "");
    // One bad part spoils the whole value. In order: a missing curve, an edge out of range, an
    // unknown curve, an unknown style, an unknown style among the adjustments, a missing separate
    // flag, and text that is not JSON.
    const QByteArray values[] = {
        R"({"closing":{"style":"Iris","adjustments":{"Iris":)" + noCurve + "}},\"separate\":false}",
        R"({"closing":{"style":"Iris","adjustments":{"Iris":)" + controlsJson("4") + "}},\"separate\":false}",
        R"({"closing":{"style":"Iris","adjustments":{"Iris":)" + controlsJson("0", "\"Rask\"") + "}},\"separate\":false}",
        R"({"closing":{"style":"Ukjent","adjustments":{}},"separate":false})",
        R"({"closing":{"style":"Iris","adjustments":{"Ukjent":)" + controlsJson() + "}},\"separate\":false}",
        R"({"closing":{"style":"Iris","adjustments":{}}})",
        "not json",
    };
    // Neither the Iris of the stored pairs nor the default shade, so phosphor below can come from
    // the legacy key alone.
    defaults.set("lid.style", QStringLiteral("Fosfor"));
    for (const QByteArray& value : values) {
        SCOPED_TRACE(value.toStdString());
        storeJson(value);
        const QStringList before = defaults.keys();
        EXPECT_EQ(load().closing.style, LidStyle::phosphor);
        EXPECT_EQ(defaults.keys(), before);
        EXPECT_EQ(defaults.data("lid.effects.v1"), value);
    }
}

TEST_F(LidPreferencesTest, WholeLevelsReadAsNumbers) {
    // The JSON has 6 and 2 without a decimal point; both must load as doubles and not count as
    // unreadable.
    storeJson(R"({"closing":{"style":"Iris","adjustments":{"Iris":)" + controlsJson() + "}},\"separate\":false}");
    EXPECT_EQ(load().closing.controls().levels, 6.0);
    EXPECT_EQ(load().closing.controls().detail, 2.0);
}

TEST_F(LidPreferencesTest, UnreadableValueIsKeptBeforeTheFirstSave) {
    storeJson("not json");
    LidPreferencesStore store(defaults);
    LidPreferences p = LidPreferences::load(store);
    p.closing.style = LidStyle::velvet;
    // Loading leaves an unreadable value in place; this save keeps its bytes under a key of their
    // own before the new pair replaces them.
    p.save(store);
    EXPECT_EQ(defaults.data("lid.effects.v1.unreadable"), QByteArray("not json"));
    EXPECT_EQ(load(), p);
}

TEST_F(LidPreferencesTest, FullPairRoundTripsAndOpeningIsLeftOutWhenNone) {
    LidPreferences p;
    LidPreferencesStore store(defaults);
    p.save(store);
    const QJsonObject written = QJsonDocument::fromJson(*defaults.data("lid.effects.v1")).object();
    // A missing profile is written by leaving the key out, though null is read as well.
    EXPECT_FALSE(written.contains("opening"));
    EXPECT_FALSE(defaults.contains("lid.style"));

    p.closing.style = LidStyle::terrain;
    // Sets signs, fractions, a flag, an edge and a curve, so that a field lost on the way out or
    // back can show up in the comparison.
    LidControls c = ovinta::defaults(LidStyle::terrain);
    c.offsetX = -0.25;
    c.offsetY = -0.5;
    c.rotation = -180;
    c.zoom = 0.3;
    c.monochrome = true;
    c.edge = LidEdge::left;
    c.curve = LidCurve::smooth;
    p.closing.setControls(c);
    LidProfile opening;
    opening.style = LidStyle::page;
    LidControls o = ovinta::defaults(LidStyle::page);
    o.edge = LidEdge::right;
    o.curve = LidCurve::late;
    opening.setControls(o);
    p.opening = opening;
    p.separate = true;
    // Replaces the pair saved above under the same key, this time with an opening profile.
    p.save(store);
    EXPECT_EQ(load(), p);
    EXPECT_EQ(load().closing.controls(), c);
}

}  // namespace
}  // namespace ovinta
