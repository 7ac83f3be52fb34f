// The background dimming: what it reads, what the switch and the slider store and push.
#include "editor/editor_dimming.h"
#include "platform/sim/memory_defaults.h"

#include <gtest/gtest.h>

#include <memory>

namespace ovinta::test {
namespace {

// Taking the keys from EditorDimming means the tests seed and read the same entries it uses.
const QString percent = EditorDimming::percentKey();
const QString enabled = EditorDimming::enabledKey();

TEST(EditorDimming, ReadsTheStoredSettingsWithTheirFallbacks) {
    struct Case {
        const char* name;
        DefaultsDictionary stored;
        int strength;
        bool on;
    };
    // Strengths from 1 to 100 are taken as stored. Outside that the fallback of 45 applies, so 150
    // reads as 45 and not as 100. Text is not converted for either setting: "false" leaves the
    // dimming on.
    const Case cases[] = {
        {"nothing stored", {}, 45, true},
        {"0", {{percent, qint64(0)}}, 45, true},
        {"150", {{percent, qint64(150)}}, 45, true},
        {"1", {{percent, qint64(1)}}, 1, true},
        {"100 and off", {{percent, qint64(100)}, {enabled, false}}, 100, false},
        {"a text for the switch", {{enabled, QStringLiteral("false")}}, 45, true},
        {"a text for the strength", {{percent, QStringLiteral("60")}}, 45, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDefaults defaults(c.stored);
        EditorDimming d(defaults);
        EXPECT_EQ(d.strength(), c.strength);
        EXPECT_EQ(d.enabled(), c.on);
        EXPECT_DOUBLE_EQ(d.alpha(), c.on ? c.strength / 100.0 : 0);
        // Reading must not write the fallbacks back, so the store still has just the keys it was
        // seeded with.
        EXPECT_EQ(defaults.keys(), MemoryDefaults(c.stored).keys());
    }
}

struct Pushed {
    std::vector<double> alphas;
    // The callback keeps a pointer to this object, which must stay in place as long as the
    // callback can run.
    std::function<void(double)> record() {
        return [this](double a) { alphas.push_back(a); };
    }
};

TEST(EditorDimming, TheSliderStoresRoundedStrengthsAndSwitchesAtZero) {
    struct Case {
        const char* name;
        qint64 storedStrength;
        bool startsOn;
        double slider;
        int strength;
        bool on;
        // Empty here or in storedEnabled means that the seeded value is expected to remain.
        std::optional<qint64> storedPercent;  // written by the move
        std::optional<bool> storedEnabled;
        std::vector<double> pushed;
    };
    // Zero or less switches off but keeps the strength of 60 for later. A positive value while off
    // switches on, with one push even when both settings change. 60.4 rounds to the 60 already
    // there, so nothing is stored or pushed.
    const Case cases[] = {
        {"37.6 while on", 45, true, 37.6, 38, true, 38, std::nullopt, {0.38}},
        {"0 at 60", 60, true, 0, 60, false, std::nullopt, false, {0}},
        {"negative at 60", 60, true, -4, 60, false, std::nullopt, false, {0}},
        {"20 while off", 60, false, 20, 20, true, 20, true, {0.2}},
        {"0 while off", 60, false, 0, 60, false, std::nullopt, std::nullopt, {}},
        {"the strength it has", 60, true, 60.4, 60, true, std::nullopt, std::nullopt, {}},
        {"the strength it has while off", 60, false, 60, 60, true, 60, true, {0.6}},
        {"above 100", 60, true, 180, 100, true, 100, std::nullopt, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryDefaults defaults({{percent, c.storedStrength}, {enabled, c.startsOn}});
        EditorDimming d(defaults);
        Pushed pushed;
        d.onChange = pushed.record();
        d.adjust(c.slider);
        EXPECT_EQ(d.strength(), c.strength);
        EXPECT_EQ(d.enabled(), c.on);
        EXPECT_EQ(pushed.alphas, c.pushed);
        EXPECT_EQ(defaults.integer(percent, 0), c.storedPercent.value_or(c.storedStrength));
        // The fallback is the opposite of the seeded switch, so where the switch should be
        // unchanged a missing entry fails the check.
        EXPECT_EQ(defaults.boolean(enabled, !c.startsOn), c.storedEnabled.value_or(c.startsOn));
    }
}

// Sliding to 0 pushes 0 and switches off, so the next setEnabled(false) has nothing to do.
// Switching on pushes 60 / 100 = 0.6, and repeating it pushes nothing: four calls, two pushes.
TEST(EditorDimming, SwitchingOnAgainRestoresTheRememberedStrength) {
    MemoryDefaults defaults({{percent, qint64(60)}});
    EditorDimming d(defaults);
    Pushed pushed;
    d.setOnChange(pushed.record());
    d.adjust(0);
    EXPECT_EQ(d.effectiveStrength(), 0);
    d.setEnabled(false);
    d.setEnabled(true);
    d.setEnabled(true);
    EXPECT_EQ(pushed.alphas, (std::vector<double>{0, 0.6}));
    EXPECT_EQ(defaults.integer(percent, 0), 60);
    EXPECT_EQ(defaults.boolean(enabled), true);
}

}  // namespace
}  // namespace ovinta::test
