#include "settings/views/settings_look.h"

#include "panel/system_font.h"

namespace ovinta::SettingsLook {

QFont font(double size, bool bold) {
    QFont f = SystemFont::font(size, bold ? SystemFont::Weight::semibold : SystemFont::Weight::regular);
    return f;
}

QFont digits(double size) {
    return SystemFont::monospaced(size);
}

}  // namespace ovinta::SettingsLook
