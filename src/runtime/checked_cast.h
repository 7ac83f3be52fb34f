#pragma once
// Floating point to integer without undefined behaviour. A plain conversion of a value the target
// cannot hold (NaN, an infinity, 1e100 to int) is undefined; every such conversion in the program
// goes through checkedCast instead:
// - a value inside the target's range is truncated toward zero, as the built-in conversion does;
// - a value below or above the range (infinities included) gives the target's lowest or highest;
// - NaN gives `nan` (0 unless stated).
// Round first where rounding is meant: checkedCast<int>(std::round(x)), std::ceil, std::floor.
#include <concepts>
#include <limits>

namespace ovinta {

template <std::integral T, std::floating_point F>
    requires(!std::same_as<T, bool>)
constexpr T checkedCast(F value, T nan = T(0)) {
    if (value != value) return nan;
    // Both ends are exact in F: the lowest is 0 or minus a power of two, and one past the highest
    // is a power of two.
    constexpr F lowest = F(std::numeric_limits<T>::min());
    constexpr F beyond = F(2) * F(std::numeric_limits<T>::max() / 2 + 1);
    if (value < lowest) return std::numeric_limits<T>::min();
    if (value >= beyond) return std::numeric_limits<T>::max();
    return T(value);
}

}  // namespace ovinta
