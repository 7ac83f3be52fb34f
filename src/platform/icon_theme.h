#pragma once
// The freedesktop icon theme every drawn icon comes from (Adwaita from Debian's packages, under
// /usr/share/icons), set up once before the first look-up. Needs a GUI application.
namespace ovinta {

struct IconTheme {
    static void ensure();
};

}  // namespace ovinta
