#pragma once
// Setters of stored numbers keep their old value when given one that is not finite: a single NaN
// would make every later save of the value fail.
#include <cmath>
#include <optional>

namespace ovinta {

inline void assignFinite(double& field, double value) {
    if (std::isfinite(value)) field = value;
}

// None clears the field; a non-finite number leaves it as it was.
inline void assignFinite(std::optional<double>& field, std::optional<double> value) {
    if (!value)
        field.reset();
    else if (std::isfinite(*value))
        field = value;
}

}  // namespace ovinta
