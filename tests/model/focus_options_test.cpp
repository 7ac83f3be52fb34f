// The Fokus options and content sizes: defaults, stored form and non-finite numbers.
#include "model/focus_options.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace ovinta {
namespace {

// A default object has no saved content size, yet contentSize() still yields a usable value:
// shared scale 1.0 and no overrides. NonFiniteNumbersAreRefused compares against the same
// defaults, so a changed default shows up here first.
TEST(FocusOptions, Defaults) {
    const FocusOptions o;
    EXPECT_FALSE(o.perWindow);
    EXPECT_FALSE(o.unified);
    EXPECT_EQ(o.clearance(), 64);
    EXPECT_DOUBLE_EQ(o.widgetScale(), 0.8);
    EXPECT_DOUBLE_EQ(o.rowScale(), 1.12);
    EXPECT_EQ(o.widgetGap(), 14);
    EXPECT_FALSE(o.savedContentSize());
    EXPECT_EQ(o.contentSize(), FocusContentSize());
    EXPECT_EQ(o.contentSize().shared(), 1.0);
    EXPECT_TRUE(o.contentSize().overrides().empty());
}

TEST(FocusOptions, StoredForm) {
    FocusOptions o;
    o.unified = true;
    o.setSavedContentSize(FocusContentSize(1.1, {{GalleryModule::music, 1.3}}));
    const QJsonObject json = toJsonValue(o)->toObject();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical and not in order
    // of declaration.
    EXPECT_EQ(QStringList(json.keys()),
              (QStringList{"clearance", "perWindow", "rowScale", "savedContentSize", "unified", "widgetGap", "widgetScale"}));
    // Overrides are stored as one flat array of alternating module name and scale, not as an
    // object keyed by name.
    EXPECT_EQ(json.value("savedContentSize").toObject().value("overrides").toArray(), (QJsonArray{"Musikk", 1.3}));
    EXPECT_EQ(fromJsonValue<FocusOptions>(json), o);
    EXPECT_FALSE(toJsonValue(FocusOptions())->toObject().contains("savedContentSize"));
    EXPECT_EQ(toJsonValue(FocusContentSize())->toObject().value("overrides"), QJsonValue(QJsonArray{}));

    // A missing number rejects the whole object, while a missing savedContentSize is a normal
    // state and reads back as nullopt.
    QJsonObject noGap = json;
    noGap.remove("widgetGap");
    EXPECT_FALSE(fromJsonValue<FocusOptions>(noGap));
    QJsonObject noSize = json;
    noSize.remove("savedContentSize");
    EXPECT_EQ(fromJsonValue<FocusOptions>(noSize)->savedContentSize(), std::nullopt);
}

// The flat array is read in pairs. A repeated module keeps its last value, so Musikk 1.1 followed
// by 1.4 gives 1.4. An odd element, an unknown module name or a swapped pair fails the whole
// decode instead of dropping that entry.
TEST(FocusContentSize, Overrides) {
    struct Case {
        const char* json;
        std::optional<FocusContentSize> expected;
    };
    const Case cases[] = {
        {R"({"shared":1,"overrides":[]})", FocusContentSize(1)},
        {R"({"shared":1.2,"overrides":["Samtaler",0.9,"Musikk",1.25]})",
         FocusContentSize(1.2, {{GalleryModule::conversations, 0.9}, {GalleryModule::music, 1.25}})},
        {R"({"shared":1,"overrides":["Musikk",1.1,"Musikk",1.4]})", FocusContentSize(1, {{GalleryModule::music, 1.4}})},
        {R"({"shared":1,"overrides":["Musikk",1.1,"Samtaler"]})", std::nullopt},
        {R"({"shared":1,"overrides":["Radio",1.1]})", std::nullopt},
        {R"({"shared":1,"overrides":{"Musikk":1.1}})", std::nullopt},
        {R"({"shared":1,"overrides":[1.1,"Musikk"]})", std::nullopt},
        {R"({"overrides":[]})", std::nullopt},
        {R"({"shared":1})", std::nullopt},
        {R"({"shared":"1","overrides":[]})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeJson<FocusContentSize>(c.json), c.expected) << c.json;
}

// Setters ignore NaN and both infinities and keep the value they had. The constructor has no
// earlier value, so its shared scale falls back to 1.0 and the infinite override for tabs is
// dropped, while the finite 0.9 beside it stays.
TEST(FocusOptions, NonFiniteNumbersAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    FocusOptions o;
    o.setClearance(nan);
    o.setWidgetScale(inf);
    o.setRowScale(-inf);
    o.setWidgetGap(nan);
    EXPECT_EQ(o, FocusOptions());
    FocusContentSize size(nan, {{GalleryModule::tabs, inf}, {GalleryModule::quit, 0.9}});
    EXPECT_EQ(size.shared(), 1.0);
    EXPECT_EQ(size.override(GalleryModule::tabs), std::nullopt);
    EXPECT_EQ(size.override(GalleryModule::quit), 0.9);
    // A refused number is not a way to clear an override: 0.9 survives the NaN, and only
    // removeOverride takes it out.
    size.setOverride(GalleryModule::quit, nan);
    EXPECT_EQ(size.override(GalleryModule::quit), 0.9);
    size.removeOverride(GalleryModule::quit);
    EXPECT_TRUE(size.overrides().empty());
}

}  // namespace
}  // namespace ovinta
