// The panel style: fallbacks, stored form, equality, the corner rule and the presets.
#include "model/gallery_style.h"
#include "model/spacing_preset.h"

#include "json_path.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace ovinta {
namespace {

using Layout = GalleryStyle::Layout;
using Names = GalleryStyle::Names;

// Encodes a style and parses it again, so tests can edit single stored keys. A failed encoding is
// reported as a test failure and yields an empty object instead of dereferencing nothing.
QJsonObject toObject(const GalleryStyle& style) {
    auto bytes = encodeJson(style);
    EXPECT_TRUE(bytes);
    return QJsonDocument::fromJson(bytes.value_or("{}")).object();
}

std::optional<GalleryStyle> fromObject(const QJsonObject& object) {
    return decodeJson<GalleryStyle>(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The eleven required keys of a new style and nothing else.
QJsonObject requiredOnly() {
    // Removing a key that is absent does nothing in QJsonObject, so the list may name optional
    // keys whether or not a new style writes them.
    QJsonObject o = toObject(GalleryStyle());
    for (const char* key : {"storedIconInset", "centeredRow", "savedMarkWidth", "separateVerticalInset",
                            "savedCaptionGap", "savedIconZoom", "savedMarkRadius", "savedAutomaticCorners",
                            "savedRowTitle", "gridNames", "galleryNames", "focusNames", "focusOptions",
                            "settingsButton"})
        o.remove(QString::fromLatin1(key));
    return o;
}

TEST(GalleryStyle, RequiredKeysAloneGiveEveryFallback) {
    QJsonObject o = requiredOnly();
    // Guards the helper above: a further key written by a new style would show up here before it
    // blurred the fallback checks.
    EXPECT_EQ(o.keys().size(), 11);
    auto style = fromObject(o);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->iconInset(), 6);
    EXPECT_DOUBLE_EQ(style->markWidth(), 1.6);
    EXPECT_TRUE(style->linkedMargins());
    // Without a separate vertical value the vertical margin follows the horizontal one.
    EXPECT_EQ(style->verticalInset(), style->inset());
    EXPECT_EQ(style->captionGap(), 2);  // compact row
    EXPECT_EQ(style->iconZoom(), 1);
    // The fallback is 0.26 of the icon size with a ceiling of 23. For the default icon of 76 that
    // is 19.76, below the ceiling.
    EXPECT_DOUBLE_EQ(style->markRadius(), std::min(0.26 * 76, 23.0));
    // A stored style without the flag reads as manual corners, while a newly made style has
    // automatic ones. The encoder therefore has to write the flag, or new styles would change when
    // read back.
    EXPECT_FALSE(style->automaticCorners());
    EXPECT_EQ(style->displayedNames(), Names::selected);
    EXPECT_FALSE(style->showRowTitle());
    EXPECT_TRUE(style->showSettings());
    EXPECT_FALSE(style->centersIcons());
    // focus() hands out default options without storing them, so the field itself is still empty
    // on the next line.
    EXPECT_EQ(style->focus(), FocusOptions());
    EXPECT_FALSE(style->focusOptions);
}

TEST(GalleryStyle, NewStyleRoundTripsWithAutomaticCorners) {
    GalleryStyle style;
    EXPECT_TRUE(style.automaticCorners());
    QJsonObject o = toObject(style);
    EXPECT_EQ(o.value("savedAutomaticCorners"), QJsonValue(true));
    EXPECT_EQ(o.value("finish").toObject().value("material"), QJsonValue("Klart glass"));
    EXPECT_EQ(o.value("layout"), QJsonValue("Kompakt rad"));
    EXPECT_EQ(fromObject(o), style);

    // Dropping this one key must produce a different style, which shows that equality covers the
    // flag.
    o.remove("savedAutomaticCorners");
    auto without = fromObject(o);
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->automaticCorners());
    EXPECT_NE(*without, style);
}

TEST(GalleryStyle, EveryFieldRoundTrips) {
    // A field lost on the way would come back as its default, such as icon size 76 instead of 90,
    // and fail the single comparison at the end. A new stored field needs a line here.
    GalleryStyle s;
    s.layout = Layout::focus;
    s.setIconSize(90);
    s.setIconInset(3);
    s.setCentersIcons(true);
    s.setMarkWidth(2);
    s.setGap(9);
    s.setInset(20);
    s.setVerticalInset(10);
    s.setCaptionGap(4);
    s.setIconZoom(1.2);
    s.setMarkRadius(17);
    s.setRadius(40);
    s.setAutomaticCorners(false);
    s.names = Names::all;
    s.setShowRowTitle(true);
    s.gridNames = Names::none;
    s.galleryNames = Names::selected;
    s.focusNames = Names::all;
    FocusOptions options;
    options.unified = true;
    options.setSavedContentSize(FocusContentSize(1.1, {{GalleryModule::music, 1.3}}));
    s.setFocus(options);
    s.setTextSize(14);
    s.details = s.showCounter = s.showShortcuts = true;
    s.setShowSettings(false);
    // Needs at least five built-in finishes, as the index is not checked.
    s.finish = PanelFinish::builtins()[4].finish;
    EXPECT_EQ(fromObject(toObject(s)), s);
}

TEST(GalleryStyle, UnreadableStoredValues) {
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> spoil;
    };
    // Wraps a change to the Fokus options. It starts from a complete, readable set with one
    // override, so the change passed in is the sole reason for the refusal.
    auto focusWith = [](std::function<void(QJsonObject&)> change) {
        return [change](QJsonObject& o) {
            QJsonObject focus = toObject([] {
                                    GalleryStyle s;
                                    FocusOptions f;
                                    f.setSavedContentSize(FocusContentSize(1.1, {{GalleryModule::music, 1.3}}));
                                    s.setFocus(f);
                                    return s;
                                }())
                                    .value("focusOptions")
                                    .toObject();
            change(focus);
            o.insert("focusOptions", focus);
        };
    };
    const Case cases[] = {
        {"unknown layout text", [](QJsonObject& o) { o.insert("layout", "Stor rad"); }},
        {"missing textSize", [](QJsonObject& o) { o.remove("textSize"); }},
        {"null textSize", [](QJsonObject& o) { o.insert("textSize", QJsonValue::Null); }},
        {"iconSize as text", [](QJsonObject& o) { o.insert("iconSize", "76"); }},
        {"Boolean as number", [](QJsonObject& o) { o.insert("details", 0); }},
        {"missing swatch component",
         [](QJsonObject& o) {
             // QJsonObject hands out nested objects as copies. The edited tint has to be put back
             // into finish, and finish into the style; without both inserts the stored text would
             // stay readable.
             QJsonObject finish = o.value("finish").toObject();
             QJsonObject tint = finish.value("tint").toObject();
             tint.remove("blue");
             finish.insert("tint", tint);
             o.insert("finish", finish);
         }},
        {"unknown material",
         [](QJsonObject& o) {
             QJsonObject finish = o.value("finish").toObject();
             finish.insert("material", "Stål");
             o.insert("finish", finish);
         }},
        {"Fokus options without widgetGap", focusWith([](QJsonObject& f) { f.remove("widgetGap"); })},
        {"overrides of odd length",
         focusWith([](QJsonObject& f) {
             QJsonObject size = f.value("savedContentSize").toObject();
             // Overrides are stored as a flat list that alternates module name and factor. Three
             // entries leave "Samtaler" without a factor.
             size.insert("overrides", QJsonArray{"Musikk", 1.3, "Samtaler"});
             f.insert("savedContentSize", size);
         })},
        {"overrides with an unknown module",
         focusWith([](QJsonObject& f) {
             QJsonObject size = f.value("savedContentSize").toObject();
             // The pair is complete here, so the unknown name alone must cause the refusal.
             size.insert("overrides", QJsonArray{"Radio", 1.3});
             f.insert("savedContentSize", size);
         })},
        {"unknown caption rule", [](QJsonObject& o) { o.insert("gridNames", "Noen"); }},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps the faults from adding up and hiding one another.
        QJsonObject o = toObject(GalleryStyle());
        c.spoil(o);
        EXPECT_FALSE(fromObject(o)) << c.name;
    }
    // Text cut off in the middle is not JSON at all and must give nullopt as well.
    EXPECT_FALSE(decodeJson<GalleryStyle>("{\"layout\": "));
}

TEST(GalleryStyle, NullOptionalsAndUnknownKeysAreAccepted) {
    QJsonObject o = toObject(GalleryStyle());
    // Null in an optional key means absent. The same null in a required key such as textSize makes
    // the style unreadable, as the cases above show.
    o.insert("savedIconZoom", QJsonValue::Null);
    o.insert("focusOptions", QJsonValue::Null);
    // Unknown keys are skipped, so a style stored with additional fields can still be read.
    o.insert("futureField", 42);
    auto style = fromObject(o);
    ASSERT_TRUE(style);
    EXPECT_FALSE(style->savedIconZoom());
    EXPECT_FALSE(style->focusOptions);
}

TEST(GalleryStyle, MarkRadiusFallbackFollowsIconSize) {
    GalleryStyle s;
    // 0.26 x 100 is 26 and is held to 23, while 0.26 x 50 is 13 and stays as it is. A radius that
    // was set explicitly wins over both.
    s.setIconSize(100);
    EXPECT_DOUBLE_EQ(s.markRadius(), 23);
    s.setIconSize(50);
    EXPECT_DOUBLE_EQ(s.markRadius(), 13);
    s.setMarkRadius(5);
    EXPECT_DOUBLE_EQ(s.markRadius(), 5);
}

TEST(GalleryStyle, LinkedMarginsAndCaptionRules) {
    GalleryStyle s;
    s.setInset(14);
    // Unlinking copies the current inset, 14, into the separate value, so the panel does not jump.
    // Later inset changes leave the vertical margin alone until relinking drops the copy and the
    // margin follows 20.
    s.setLinkedMargins(false);
    EXPECT_EQ(s.separateVerticalInset(), 14);
    s.setInset(20);
    EXPECT_EQ(s.verticalInset(), 14);
    s.setLinkedMargins(true);
    EXPECT_FALSE(s.separateVerticalInset());
    EXPECT_EQ(s.verticalInset(), 20);

    s.layout = Layout::grid;
    EXPECT_EQ(s.displayedNames(), Names::all);
    // The setter writes the caption rule of the current layout. Grid has its own field, so names,
    // which the row layout reads, keeps its value.
    s.setDisplayedNames(Names::none);
    EXPECT_EQ(s.gridNames, Names::none);
    EXPECT_EQ(s.names, Names::selected);
    EXPECT_FALSE(s.showsName(true, true));
    s.layout = Layout::row;
    EXPECT_EQ(s.displayedNames(), Names::selected);
    // Under the rule "selected" the second argument decides: with the first one false in both
    // calls, the name shows for true and stays hidden for false.
    EXPECT_TRUE(s.showsName(false, true));
    EXPECT_FALSE(s.showsName(false, false));
    s.layout = Layout::gallery;
    EXPECT_EQ(s.displayedNames(), Names::all);
    s.layout = Layout::focus;
    // No caption rule has been stored for Fokus itself, so it falls back to names, the one the row
    // layout uses.
    s.names = Names::none;
    EXPECT_EQ(s.displayedNames(), Names::none);

    // The fallback for the caption gap depends on the layout: 2 for the compact row, 6 for the
    // gallery and 10 for the grid.
    EXPECT_EQ(GalleryStyle().captionGap(), 2);
    s.layout = Layout::gallery;
    EXPECT_EQ(s.captionGap(), 6);
    s.layout = Layout::grid;
    EXPECT_EQ(s.captionGap(), 10);
}

TEST(GalleryStyle, SwitchesWindowsByLayout) {
    GalleryStyle s;
    EXPECT_FALSE(s.switchesWindows());
    s.layout = Layout::gallery;
    EXPECT_TRUE(s.switchesWindows());
    s.layout = Layout::focus;
    EXPECT_FALSE(s.switchesWindows());
    FocusOptions f;
    f.perWindow = true;
    s.setFocus(f);
    EXPECT_TRUE(s.switchesWindows());
    // The per-window option is still set at this point. It counts for Fokus alone, so the grid
    // does not switch windows.
    s.layout = Layout::grid;
    EXPECT_FALSE(s.switchesWindows());
}

// Refusing at the setters protects saving: JSON has no notation for NaN or infinity, so one such
// value inside a style could not be stored.
TEST(GalleryStyle, NonFiniteNumbersAreRefusedAndTheStyleStaysEncodable) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
    for (double v : bad) {
        GalleryStyle s;
        s.setIconSize(v);
        s.setGap(v);
        s.setInset(v);
        s.setRadius(v);
        s.setTextSize(v);
        s.setIconInset(v);
        s.setMarkWidth(v);
        s.setVerticalInset(v);
        s.setCaptionGap(v);
        s.setIconZoom(v);
        s.setMarkRadius(v);
        s.finish.setTransparency(v);
        s.finish.setTintAmount(v);
        s.finish.setBorderWidth(v);
        s.finish.setBorderOpacity(v);
        s.finish.setSelectionAmount(v);
        s.finish.tint.setRed(v);
        s.finish.border.setGreen(v);
        s.finish.selection.setBlue(v);
        FocusOptions f;
        f.setClearance(v);
        f.setWidgetScale(v);
        f.setRowScale(v);
        f.setWidgetGap(v);
        FocusContentSize size;
        size.setShared(v);
        // A refused override must not leave an entry behind, since the expected content size below
        // has none.
        size.setOverride(GalleryModule::tabs, v);
        f.setSavedContentSize(size);
        s.setFocus(f);
        GalleryStyle expected;
        FocusOptions expectedFocus;
        // Setting options and a content size makes them present even though each number in them
        // was refused, so the expected style needs the same empty shells to compare equal.
        expectedFocus.setSavedContentSize(FocusContentSize());
        expected.setFocus(expectedFocus);
        EXPECT_EQ(s, expected);
        EXPECT_TRUE(encodeJson(s));
    }
    GalleryStyle s;
    s.setStoredIconInset(4);
    s.setStoredIconInset(std::nullopt);  // clearing is still possible
    EXPECT_FALSE(s.storedIconInset());
}

TEST(GalleryStyle, NonFiniteStoredNumberIsUnreadable) {
    QByteArray bytes = *encodeJson(GalleryStyle());
    // 1e999 is beyond the largest double, about 1.8e308. The replacement relies on the compact
    // text and on the default size of 76; if it found no match, the style would decode and the
    // test would fail.
    bytes.replace("\"iconSize\":76", "\"iconSize\":1e999");
    EXPECT_FALSE(decodeJson<GalleryStyle>(bytes));
}

// Finite but absurd stored numbers are read held to their bounds and saved back as they were.
TEST(GalleryStyle, StoredExtremesAreHeldWhenReadAndKeptWhenSaved) {
    using Read = std::function<double(const GalleryStyle&)>;
    struct Case {
        // Steps are separated by slashes and a number is an index into an array. In "overrides/1"
        // it points at the factor that follows the module name at index 0.
        const char* path;  // inside the stored style
        Read read;
        double low, high;  // the range it reads held to
        // Catches a bound that is slightly too wide, which the huge values cannot do: a zoom of
        // 10.5 must read as 10.
        double justOut;    // a value just outside that range
    };
    const auto tint = [](const GalleryStyle& s) { return s.finish.tint; };
    const auto border = [](const GalleryStyle& s) { return s.finish.border; };
    const auto selection = [](const GalleryStyle& s) { return s.finish.selection; };
    const auto content = [](const GalleryStyle& s) { return s.focus().contentSize(); };
    // A number added to the stored style needs a row here with its range. The override's reader
    // returns -1 when the entry is missing, which lies outside 0.75 to 1.75 and so cannot pass as
    // a held value.
    const Case cases[] = {
        {"iconSize", [](const GalleryStyle& s) { return s.iconSize(); }, 0, 2000, 2000.5},
        {"gap", [](const GalleryStyle& s) { return s.gap(); }, 0, 2000, 2000.5},
        {"inset", [](const GalleryStyle& s) { return s.inset(); }, 0, 2000, 2000.5},
        {"radius", [](const GalleryStyle& s) { return s.radius(); }, 0, 2000, 2000.5},
        {"textSize", [](const GalleryStyle& s) { return s.textSize(); }, 0, 500, 500.5},
        {"storedIconInset", [](const GalleryStyle& s) { return s.iconInset(); }, 0, 2000, 2000.5},
        {"savedMarkWidth", [](const GalleryStyle& s) { return s.markWidth(); }, 0, 2000, 2000.5},
        {"separateVerticalInset", [](const GalleryStyle& s) { return s.verticalInset(); }, 0, 2000, 2000.5},
        {"savedCaptionGap", [](const GalleryStyle& s) { return s.captionGap(); }, 0, 2000, 2000.5},
        {"savedIconZoom", [](const GalleryStyle& s) { return s.iconZoom(); }, 0, 10, 10.5},
        {"savedMarkRadius", [](const GalleryStyle& s) { return s.markRadius(); }, 0, 2000, 2000.5},
        {"finish/transparency", [](const GalleryStyle& s) { return s.finish.transparency(); }, 0, 1, 1.01},
        {"finish/tintAmount", [](const GalleryStyle& s) { return s.finish.tintAmount(); }, 0, 1, 1.01},
        {"finish/borderWidth", [](const GalleryStyle& s) { return s.finish.borderWidth(); }, 0, 2000, 2000.5},
        {"finish/borderOpacity", [](const GalleryStyle& s) { return s.finish.borderOpacity(); }, 0, 1, 1.01},
        {"finish/selectionAmount", [](const GalleryStyle& s) { return s.finish.selectionAmount(); }, 0, 1, 1.01},
        {"finish/tint/red", [&](const GalleryStyle& s) { return tint(s).red(); }, 0, 1, 1.01},
        {"finish/tint/green", [&](const GalleryStyle& s) { return tint(s).green(); }, 0, 1, -0.01},
        {"finish/tint/blue", [&](const GalleryStyle& s) { return tint(s).blue(); }, 0, 1, 1.01},
        {"finish/border/red", [&](const GalleryStyle& s) { return border(s).red(); }, 0, 1, -0.01},
        {"finish/border/green", [&](const GalleryStyle& s) { return border(s).green(); }, 0, 1, 1.01},
        {"finish/border/blue", [&](const GalleryStyle& s) { return border(s).blue(); }, 0, 1, -0.01},
        {"finish/selection/red", [&](const GalleryStyle& s) { return selection(s).red(); }, 0, 1, 1.01},
        {"finish/selection/green", [&](const GalleryStyle& s) { return selection(s).green(); }, 0, 1, -0.01},
        {"finish/selection/blue", [&](const GalleryStyle& s) { return selection(s).blue(); }, 0, 1, 1.01},
        {"focusOptions/clearance", [](const GalleryStyle& s) { return s.focus().clearance(); }, 0, 2000, 2000.5},
        {"focusOptions/widgetScale", [](const GalleryStyle& s) { return s.focus().widgetScale(); }, 0, 10, 10.5},
        {"focusOptions/rowScale", [](const GalleryStyle& s) { return s.focus().rowScale(); }, 0, 10, 10.5},
        {"focusOptions/widgetGap", [](const GalleryStyle& s) { return s.focus().widgetGap(); }, 0, 2000, 2000.5},
        {"focusOptions/savedContentSize/shared", [&](const GalleryStyle& s) { return content(s).shared(); }, 0.75, 1.75,
         0.74},
        {"focusOptions/savedContentSize/overrides/1",
         [&](const GalleryStyle& s) { return content(s).override(GalleryModule::music).value_or(-1); }, 0.75, 1.75,
         1.76},
    };
    // Sets the optional values so that their keys exist in the stored object. Otherwise some paths
    // would lead nowhere, and the getters would answer with fallbacks instead of stored numbers.
    GalleryStyle full;
    full.setIconInset(6);
    full.setMarkWidth(1.6);
    full.setVerticalInset(12);
    full.setCaptionGap(2);
    full.setIconZoom(1);
    full.setMarkRadius(20);
    FocusOptions focus;
    focus.setSavedContentSize(FocusContentSize(1, {{GalleryModule::music, 1.1}}));
    full.setFocus(focus);
    const QJsonObject base = toObject(full);
    for (const Case& c : cases) {
        // The two huge values hit the lower and upper bound. 1e-308 is a valid tiny number where
        // the range starts at 0 and must come through exactly; where it starts at 0.75 it is
        // raised to that.
        for (double stored : {-1e308, 1e308, 1e-308, c.justOut}) {
            const QJsonObject o = test::replacedAt(base, c.path, stored);
            const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
            const auto style = decodeJson<GalleryStyle>(bytes);
            ASSERT_TRUE(style) << c.path;
            EXPECT_EQ(c.read(*style), std::clamp(stored, c.low, c.high)) << c.path << " stored as " << stored;
            // Holding happens in the getters and not in the stored data, so reading and saving a
            // style does not rewrite its numbers. Comparing bytes works because both sides are
            // compact and list their keys in the same order.
            EXPECT_EQ(encodeJson(*style), bytes) << c.path << ": the stored value is saved as it was";
        }
    }
}

TEST(Swatch, ForegroundScheme) {
    // White and black ask for a scheme at 0.8 but not at 0.7, so a tint this weak leaves the
    // choice open. The grey case below shows that 0.75 is already enough.
    EXPECT_EQ(Swatch(1, 1, 1).foregroundScheme(0.8), ColorScheme::light);
    EXPECT_EQ(Swatch(0, 0, 0).foregroundScheme(0.8), ColorScheme::dark);
    EXPECT_EQ(Swatch(1, 1, 1).foregroundScheme(0.7), std::nullopt);
    EXPECT_EQ(Swatch(0, 0, 0).foregroundScheme(0.7), std::nullopt);
    // The two greys bracket the switch between light and dark: it lies somewhere between luminance
    // 0.171 and 0.214, well below the middle.
    EXPECT_EQ(Swatch(0.5, 0.5, 0.5).foregroundScheme(0.75), ColorScheme::light);  // L 0.214
    EXPECT_EQ(Swatch(0.45, 0.45, 0.45).foregroundScheme(1), ColorScheme::dark);   // L 0.171
    // Without the hold, the enormous negative red would swamp the sum and turn the answer to dark.
    EXPECT_EQ(Swatch(-1e308, 1, 0).foregroundScheme(0.8), ColorScheme::light);    // red held to 0: L 0.715
}

TEST(Swatch, Colour) {
    Swatch s(0.2, 0.4, 0.6);
    QColor c = s.color();
    EXPECT_NEAR(c.redF(), 0.2, 1e-6);
    EXPECT_EQ(c.alphaF(), 1.0);
    // Given as hue, saturation and value; the swatch must take the red, green and blue that this
    // stands for, which is pure red.
    s.setColor(QColor::fromHsvF(0, 1, 1));
    EXPECT_NEAR(s.red(), 1, 1e-6);
    EXPECT_NEAR(s.green(), 0, 1e-6);
    // An invalid QColor reads as black, so it has to be ignored explicitly. Red staying at 1 shows
    // that it was.
    s.setColor(QColor());
    EXPECT_NEAR(s.red(), 1, 1e-6);
}

TEST(CornerRule, WorkedExamples) {
    GalleryStyle s;
    // In the row layout the panel's corner is built outwards from the selection: 26.78 + 10 =
    // 36.78. The gallery starts from the section radius instead: 24 + 10 = 34.
    EXPECT_NEAR(s.selectionRadius(), 26.78, 0.005);
    EXPECT_DOUBLE_EQ(s.sectionRadius(), 24);
    EXPECT_NEAR(s.panelRadius(), 36.78, 0.005);
    s.layout = Layout::gallery;
    EXPECT_DOUBLE_EQ(s.panelRadius(), 34);

    GalleryStyle zoomed;
    // A larger zoom lowers the selection radius, here from 26.78 to 24.38.
    zoomed.setIconZoom(1.3);
    EXPECT_NEAR(zoomed.selectionRadius(), 24.38, 1e-9);

    GalleryStyle manual;
    manual.setAutomaticCorners(false);
    // With manual corners the given radius is the panel's own, and the section inside it loses the
    // inset: 36 - 12 = 24. The selection simply takes the mark radius.
    manual.setRadius(36);
    manual.setInset(12);
    EXPECT_DOUBLE_EQ(manual.sectionRadius(), 24);
    EXPECT_DOUBLE_EQ(manual.panelRadius(), 36);
    EXPECT_DOUBLE_EQ(manual.selectionRadius(), manual.markRadius());
    // 10 - 12 would be negative, so the section radius stops at its floor of 9.
    manual.setRadius(10);
    EXPECT_DOUBLE_EQ(manual.sectionRadius(), 9);

    GalleryStyle narrow;
    // The smaller margin counts: with a vertical inset of 6 the panel adds 5 to the selection
    // radius, not the 10 of the default style.
    narrow.setVerticalInset(6);
    EXPECT_NEAR(narrow.panelRadius(), narrow.selectionRadius() + 5, 1e-9);

    EXPECT_NEAR(GalleryStyle().macOSRow().panelRadius(), 71.78, 0.005);
}

TEST(SpacingPreset, AppliedByLayout) {
    GalleryStyle gallery;
    gallery.layout = Layout::gallery;
    // A preset is not one fixed set of numbers. The same compact preset gives a gap of 8 in the
    // gallery and 4 in the row, and the checks below show the same for caption gap and inset.
    EXPECT_EQ(applied(SpacingPreset::compact, gallery).gap(), 8);
    GalleryStyle row;
    EXPECT_EQ(applied(SpacingPreset::compact, row).gap(), 4);
    GalleryStyle grid;
    grid.layout = Layout::grid;
    EXPECT_EQ(applied(SpacingPreset::compact, grid).captionGap(), 8);
    EXPECT_EQ(applied(SpacingPreset::airy, grid).captionGap(), 9);
    EXPECT_EQ(applied(SpacingPreset::balanced, gallery).inset(), 16);
    EXPECT_EQ(applied(SpacingPreset::balanced, row).inset(), 14);

    GalleryStyle s;
    // Starts from values the preset has to override: the separate margin of 3 is dropped by
    // relinking and the zoom of 1.4 returns to 1. The finish is not part of a preset and must
    // survive.
    s.setVerticalInset(3);
    s.setIconZoom(1.4);
    s.finish = PanelFinish::builtins()[3].finish;
    const GalleryStyle large = applied(SpacingPreset::large, s);
    EXPECT_EQ(large.iconSize(), 104);
    EXPECT_EQ(large.storedIconInset(), 4);
    EXPECT_EQ(large.gap(), 10);
    EXPECT_TRUE(large.linkedMargins());
    EXPECT_EQ(large.savedCaptionGap(), 6);
    EXPECT_EQ(large.savedIconZoom(), 1);
    EXPECT_EQ(large.savedMarkRadius(), 27);
    EXPECT_EQ(large.radius(), 34);
    EXPECT_EQ(large.finish, s.finish);
    EXPECT_TRUE(large.automaticCorners());
    // The mark radius column is (icon + 2 x inset) x 0.24, rounded.
    for (SpacingPreset p : allCases<SpacingPreset>()) {
        const GalleryStyle a = applied(p, GalleryStyle());
        // For the large preset this is (104 + 2 x 4) x 0.24 = 26.88, rounded to 27. Going through
        // the cases of the enumeration means that a preset added there is checked too.
        EXPECT_EQ(a.markRadius(), std::round((a.iconSize() + 2 * a.iconInset()) * 0.24)) << rawValue(p).toStdString();
    }
}

TEST(MacOSRow, ReplacesTheListedFields) {
    GalleryStyle grid;
    grid.layout = Layout::grid;
    grid.details = true;
    grid.names = Names::all;
    // Returns a changed copy. Coming from the grid, the layout becomes a row and the caption rule
    // is reset, while details is not among the replaced fields and stays on.
    const GalleryStyle m = grid.macOSRow();
    EXPECT_EQ(m.layout, Layout::row);
    EXPECT_EQ(m.names, Names::selected);
    EXPECT_TRUE(m.details);
    EXPECT_EQ(m.iconSize(), 152);
    EXPECT_EQ(m.storedIconInset(), 0);
    EXPECT_TRUE(m.centersIcons());
    EXPECT_EQ(m.savedMarkWidth(), 0);
    EXPECT_EQ(m.inset(), 36);
    EXPECT_EQ(m.savedIconZoom(), 1.09);
    EXPECT_EQ(m.textSize(), 17);
    EXPECT_FALSE(m.showSettings());
    // The getter above reads the effective value; this checks that false is really stored. An
    // absent settings button reads as shown, so leaving the field empty would bring the button
    // back.
    EXPECT_EQ(m.settingsButton, false);
    EXPECT_EQ(m.savedRowTitle, false);
    EXPECT_EQ(m.finish.selection, Swatch(0.40, 0.58, 1.0));
    EXPECT_DOUBLE_EQ(m.finish.selectionAmount(), 0.62);
    EXPECT_EQ(m.finish.borderWidth(), 0);

    GalleryStyle focus;
    focus.layout = Layout::focus;
    focus.names = Names::all;
    // Fokus already uses a row, so its layout is kept. The caption rule goes into the field for
    // Fokus, and the names shared with the row layout stay untouched.
    const GalleryStyle f = focus.macOSRow();
    EXPECT_EQ(f.layout, Layout::focus);
    EXPECT_EQ(f.names, Names::all);
    EXPECT_EQ(f.focusNames, Names::selected);
}

TEST(StoredTexts, AreTheNorwegianNames) {
    // These texts are part of the stored form. A text the decoder does not know makes the whole
    // style unreadable, so renaming one would lock out styles that are already saved.
    EXPECT_EQ(rawValue(Layout::focus), "Fokus");
    EXPECT_EQ(rawValue(Names::selected), "Kun valgt");
    EXPECT_EQ(rawValue(PanelFinish::Material::plain), "Uten glass");
    EXPECT_EQ(rawValue(PanelFinish::Scheme::dark), "Mørk");
    EXPECT_EQ(rawValue(SpacingPreset::large), "Store ikoner");
    EXPECT_TRUE(usesRow(Layout::focus));
    EXPECT_FALSE(usesRow(Layout::gallery));
    // Frosted does not count as glass although it is a material other than "Uten glass", so the
    // test for glass is not simply a check against plain.
    EXPECT_TRUE(usesGlass(PanelFinish::Material::regular));
    EXPECT_FALSE(usesGlass(PanelFinish::Material::frosted));
}

}  // namespace
}  // namespace ovinta
