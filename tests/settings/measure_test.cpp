// The number of a MeasureControl: snapping to the step, holding to the range, the shown text in
// the user's locale, typed text read in the fixed notation, and the slider's stops.
#include "settings/measure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ovinta {
namespace {

// The values are the number, the low and high end, the step, the percentage flag, the unit and the
// locale. The default of 120 lies below the low end of 150, so it is no value that snapping could
// produce.
Measure delay(double value = 120) {
    return Measure{value, 150, 1500, 10, false, QStringLiteral("ms"), QLocale::c()};
}
// A percentage is stored as a share from 0 to 1 and shown and typed in hundredths: 0.3 shows as
// 30.
Measure percent(double value = 0.3) {
    return Measure{value, 0, 1, 0.01, true, {}, QLocale::c()};
}

TEST(MeasureTest, TypedTextIsReadWholeInTheFixedNotation) {
    struct Case {
        const char* name;
        Measure measure;
        const char* text;
        std::optional<double> stored;  // none: the value stays
    };
    // With a step of 0.5, "1,26" is 2.52 steps, which rounds to 3 and gives 1.5. "12" and "-3" are
    // held to the ends, 10 and 0.
    const Measure half{1, 0, 10, 0.5, false, {}, QLocale::c()};
    // Comma and point both work as the decimal sign, whatever the locale. Hexadecimal floats are
    // read too: 0x1p2 is 1 × 2², so 4. One character that does not belong rejects the whole text,
    // so "20ms" is not taken as 20.
    const Case cases[] = {
        {"decimal comma", half, "1,5", 1.5},
        {"snapped to the nearest step", half, "1,26", 1.5},
        {"a point too", half, "2.75", 3.0},
        {"above the range", half, "12", 10.0},
        {"below the range", half, "-3", 0.0},
        {"a plus sign", half, "+4", 4.0},
        {"an exponent", half, "5e-1", 0.5},
        {"hexadecimal", half, "0x1p2", 4.0},
        {"percentage", percent(), "45", 0.45},
        {"percentage exactly as typed", percent(), "95", 0.95},
        {"leading blank", delay(), " 20", std::nullopt},
        {"a unit", delay(), "20ms", std::nullopt},
        {"a percent sign", percent(), "20%", std::nullopt},
        {"letters", delay(), "abc", std::nullopt},
        {"a grouping blank", delay(), "1 500", std::nullopt},
        {"a grouping no-break space", delay(), "1\u00A0500", std::nullopt},
        {"infinity", delay(), "inf", std::nullopt},
        {"not a number", delay(), "nan", std::nullopt},
        {"two signs", half, "+-3", std::nullopt},
        {"empty", half, "", std::nullopt},
        {"a sign alone", half, "-", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stored = c.measure.commit(QString::fromUtf8(c.text));
        ASSERT_EQ(stored.has_value(), c.stored.has_value());
        if (stored) EXPECT_EQ(*stored, *c.stored);
    }
}

// 95 × 0.01 is 0.9500000000000001; the stored value equals the literal.
TEST(MeasureTest, SnappingWritesTheStepsMultiplesExactly) {
    const Measure p = percent();
    // adjusted() takes the stored share, not the percentage shown. EXPECT_EQ on doubles is exact,
    // so a result that is off in its last bit fails.
    for (int k = 0; k <= 100; ++k) EXPECT_EQ(*p.adjusted(k / 100.0), k / 100.0) << k;
    // This is about 95.5 steps of 0.01, which goes up to 96.
    EXPECT_EQ(*p.adjusted(0.955), 0.96);
    EXPECT_EQ(*delay().adjusted(155), 160);  // halves away from zero
    EXPECT_EQ(*delay().adjusted(1e9), 1500);
    EXPECT_FALSE(delay().adjusted(std::nan("")));
    // Infinity is refused and not held to the high end, unlike the large but finite 1e9 above.
    EXPECT_FALSE(delay().adjusted(INFINITY));
}

TEST(MeasureTest, ShownInTheLocaleWithUpToTwoFractionDigits) {
    const QLocale nb(QLocale::NorwegianBokmal);
    EXPECT_EQ((Measure{12.5, 0, 100, 0.5, false, {}, nb}).display(), "12,5");
    // The grouping sign in this locale is a no-break space, not a plain one.
    EXPECT_EQ((Measure{1500, 150, 1500, 10, false, {}, nb}).display(), QStringLiteral("1\u00A0500"));
    EXPECT_EQ((Measure{0.45, 0, 1, 0.01, true, {}, nb}).display(), "45");
    // Two digits are the limit even where the step of 0.001 would allow a third.
    EXPECT_EQ((Measure{1.0 / 3, 0, 1, 0.001, false, {}, QLocale::c()}).display(), "0.33");
    EXPECT_EQ((Measure{2, 0, 10, 1, false, {}, QLocale::c()}).display(), "2");
    // The field shows what was stored, typed back unchanged.
    const Measure nbDelay{1500, 150, 1500, 10, false, {}, nb};
    // The shown text contains the no-break space, which commit() does not accept in a number. It
    // returns none, and none means that 1500 stays.
    EXPECT_FALSE(nbDelay.commit(nbDelay.display()));
}

TEST(MeasureTest, AccessibilityValueIsTheNumberAndItsUnit) {
    // The number is read out as it stands: 120 is not raised to the low end of 150.
    EXPECT_EQ(delay(120).accessibilityValue(), "120 ms");
    // No unit was given here; the percent sign follows from the percentage flag.
    EXPECT_EQ(percent(0.45).accessibilityValue(), "45 %");
}

TEST(MeasureTest, SliderStopsAreTheMultiplesAndBothEnds) {
    const Measure d = delay(150);
    // From 150 to 1500 there are 135 steps of 10, and the starting stop makes 136, so the last
    // position is 135.
    ASSERT_EQ(d.positionCount(), 136);
    EXPECT_EQ(d.positionValue(0), 150);
    EXPECT_EQ(d.positionValue(1), 160);
    EXPECT_EQ(d.positionValue(135), 1500);
    // Ends that are no multiple are stops of their own.
    const Measure odd{1, 1, 30, 4, false, {}, QLocale::c()};
    std::vector<double> stops;
    for (int i = 0; i < odd.positionCount(); ++i) stops.push_back(odd.positionValue(i));
    EXPECT_EQ(stops, (std::vector<double>{1, 4, 8, 12, 16, 20, 24, 28, 30}));
    // 13 is no stop, so the nearest one, 12, gives the position: fourth in the list, index 3.
    EXPECT_EQ((Measure{13, 1, 30, 4, false, {}, QLocale::c()}).position(), 3);
}

// Whichever way it changes, a step of 10 over 150 … 1500 writes only multiples of 10.
TEST(MeasureTest, EveryWayOfWritingStaysOnTheStep) {
    Measure m = delay(150);
    auto onStep = [](double v) { return std::fmod(v, 10) == 0 && v >= 150 && v <= 1500; };
    for (int i = 0; i < m.positionCount(); ++i) EXPECT_TRUE(onStep(*m.adjusted(m.positionValue(i))));
    for (int i = 0; i < 200; ++i) {
        // The first call goes down from 150 and so tries the low end. After that, each seven calls
        // gain five steps, enough within 200 calls to cover the 135 steps up and push against
        // 1500.
        m.value = *m.stepped(i % 7 == 0 ? -1 : +1);
        EXPECT_TRUE(onStep(m.value)) << m.value;
    }
    // 151 snaps down to 150, "1499,9" up to 1500 and 733.3 to 730, while 149 and 100000 are held
    // to the ends.
    for (const char* typed : {"151", "1499,9", "733.3", "149", "100000"}) EXPECT_TRUE(onStep(*m.commit(QString::fromUtf8(typed))));
}

}  // namespace
}  // namespace ovinta
