#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovinta {
namespace {

// Durations made from stored or computed seconds: exact where they fit, the longest of their
// sign where they do not, none for NaN (a plain conversion of the last three is undefined).
TEST(ClockDurations, FromSecondsAndMillisecondsHoldEveryDouble) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr auto longest = Duration::max();
    constexpr auto shortest = Duration::min();
    struct Case {
        double value;
        Duration fromSeconds;
        Duration fromMilliseconds;
    };
    const Case cases[] = {
        {0.0, Duration(0), Duration(0)},
        {1.5, Duration(1'500'000'000), Duration(1'500'000)},
        {-0.25, Duration(-250'000'000), Duration(-250'000)},
        {0.0000015, Duration(1500), Duration(1)},
        {9.3e9, longest, Duration(9'300'000'000'000'000)},
        {1e308, longest, longest},
        {-1e308, shortest, shortest},
        {inf, longest, longest},
        {-inf, shortest, shortest},
        {std::nan(""), Duration(0), Duration(0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromSeconds(c.value), c.fromSeconds) << c.value;
        EXPECT_EQ(fromMilliseconds(c.value), c.fromMilliseconds) << c.value;
    }
}

}  // namespace
}  // namespace ovinta
