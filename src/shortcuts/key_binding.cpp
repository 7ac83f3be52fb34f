#include "shortcuts/key_binding.h"

#include "platform/input_event.h"
#include "runtime/localization.h"

namespace ovinta {

QString KeyBinding::label() const {
    if (!key) return QStringLiteral("Velg tast …");
    QString text;
    if ((modifiers & EventFlags::command) && side != CommandSide::either)
        text += displayTitle(side) + QLatin1Char(' ');
    if (modifiers & EventFlags::control) text += QStringLiteral("⌃");
    if (modifiers & EventFlags::option) text += QStringLiteral("⌥");
    if (modifiers & EventFlags::shift) text += QStringLiteral("⇧");
    if (modifiers & EventFlags::command) text += QStringLiteral("⌘");
    return text + key->displayLabel();
}

bool KeyBinding::fitsCommandSide(std::uint64_t flags) const {
    bool left = flags & EventFlags::leftCommandDevice;
    bool right = flags & EventFlags::rightCommandDevice;
    switch (side) {
    case CommandSide::either: return true;
    case CommandSide::left: return left && !right;
    case CommandSide::right: return right && !left;
    }
    return false;
}

}  // namespace ovinta
