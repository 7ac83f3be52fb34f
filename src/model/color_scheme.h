#pragma once
// The colour scheme that content asks for: light or dark.

namespace ovinta {

enum class ColorScheme { light, dark };

}  // namespace ovinta
