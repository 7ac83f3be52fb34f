#include "runtime/checked_cast.h"
#include "runtime/checked_geometry.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ovinta {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

template <typename T>
constexpr T lo = std::numeric_limits<T>::min();
template <typename T>
constexpr T hi = std::numeric_limits<T>::max();

// Run under UBSan: each of these is undefined behaviour as a plain conversion.
TEST(CheckedCast, HoldsEveryDoubleToTheTargetsRange) {
    struct Case {
        double value;
        int asInt;
        qint64 asInt64;
        std::uint32_t asUnsigned;
    };
    const Case cases[] = {
        {0.0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {2.9, 2, 2, 2},
        {-2.9, -2, -2, 0},
        {2147483647.9, hi<int>, 2147483647, 2147483647u},
        {2147483648.0, hi<int>, 2147483648, 2147483648u},
        {-2147483648.9, lo<int>, -2147483648, 0},
        {-2147483649.0, lo<int>, -2147483649, 0},
        {4294967296.0, hi<int>, 4294967296, hi<std::uint32_t>},
        {0x1p63, hi<int>, hi<qint64>, hi<std::uint32_t>},
        {-0x1p63, lo<int>, lo<qint64>, 0},
        {1e100, hi<int>, hi<qint64>, hi<std::uint32_t>},
        {-1e100, lo<int>, lo<qint64>, 0},
        {1e308, hi<int>, hi<qint64>, hi<std::uint32_t>},
        {inf, hi<int>, hi<qint64>, hi<std::uint32_t>},
        {-inf, lo<int>, lo<qint64>, 0},
        {1e-308, 0, 0, 0},
        {nan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkedCast<int>(c.value), c.asInt) << c.value;
        EXPECT_EQ(checkedCast<qint64>(c.value), c.asInt64) << c.value;
        EXPECT_EQ(checkedCast<std::uint32_t>(c.value), c.asUnsigned) << c.value;
    }
    // The largest double below 2^63 still converts exactly.
    EXPECT_EQ(checkedCast<qint64>(std::nextafter(0x1p63, 0.0)), qint64(0x7FFFFFFFFFFFFC00));
    EXPECT_EQ(checkedCast<std::uint64_t>(0x1p64), hi<std::uint64_t>);
    EXPECT_EQ(checkedCast<std::int8_t>(float(300)), hi<std::int8_t>);
    EXPECT_EQ(checkedCast<std::int16_t>(float(-1e30)), lo<std::int16_t>);
}

TEST(CheckedCast, NotANumberGivesTheStatedFallback) {
    EXPECT_EQ(checkedCast<int>(nan, 7), 7);
    EXPECT_EQ(checkedCast<qint64>(-nan, -1), -1);
    EXPECT_EQ(checkedCast<int>(2.5, 7), 2) << "the fallback is for NaN alone";
}

// Where Qt's own rounding is defined, the checked forms give the same pixels.
TEST(CheckedGeometry, RoundsAsQtDoesInItsRange) {
    for (double v : {0.0, 0.49, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, -0.49, 1919.999, -7.25, 1e6 + 0.5}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(checkedPoint(QPointF(v, -v)), QPointF(v, -v).toPoint());
        EXPECT_EQ(checkedSize(QSizeF(v, v * 3)), QSizeF(v, v * 3).toSize());
        EXPECT_EQ(checkedRect(QRectF(v, -v, 10.5 + v, 3.25)), QRectF(v, -v, 10.5 + v, 3.25).toRect());
        EXPECT_EQ(checkedPoint(QPointF(QPoint(7, -3)) * (v + 1)), QPoint(7, -3) * (v + 1));
    }
}

TEST(CheckedGeometry, HugeAndNonFiniteCoordinatesAreHeld) {
    EXPECT_EQ(checkedPoint(QPointF(1e308, -inf)), QPoint(hi<int>, lo<int>));
    EXPECT_EQ(checkedPoint(QPointF(nan, 2.5)), QPoint(0, 3));
    EXPECT_EQ(checkedSize(QSizeF(inf, -1e300)), QSize(hi<int>, lo<int>));
    const QRect r = checkedRect(QRectF(-1e308, 0, inf, nan));
    EXPECT_EQ(r.left(), lo<int>);
    EXPECT_EQ(r.top(), 0);
    EXPECT_EQ(r.width(), hi<int>);
    EXPECT_EQ(r.height(), 0);
    const QRect far = checkedRect(QRectF(1e308, 1e308, 1e308, 4));
    EXPECT_EQ(far.topLeft(), QPoint(hi<int>, hi<int>));
    EXPECT_EQ(far.bottomRight(), QPoint(hi<int>, hi<int>));
}

}  // namespace
}  // namespace ovinta
