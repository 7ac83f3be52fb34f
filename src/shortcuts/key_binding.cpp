/*
 * Answers questions about one key combination without changing it: how it is written, whether the
 * right Command key is held, whether it may be chosen and whether it collides with another. The
 * modifiers are compared as device-independent bits, while the side of Command is read from the
 * device bits of an event.
 */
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

// With both Command keys down, neither left nor right fits. The choice of either fits without
// looking at the device bits.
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

// The first rule that applies gives the message, so the order matters: the missing key is ruled
// out before its code is read. Shift does not count as a modifier here: ⇧K is refused, while ⇧⌘K
// goes on to the later checks.
std::optional<QString> KeyBinding::conflict(const ShortcutOptions& options, bool iso) const {
    if (!key) return L(QStringLiteral("Velg en tast."));
    if (!(modifiers & (EventFlags::control | EventFlags::option | EventFlags::command)))
        return L(QStringLiteral("Velg minst én av ⌘, ⌥ og ⌃ sammen med tasten."));
    const std::int64_t code = key->code;
    const std::uint64_t held = modifiers & EventFlags::modifiers;
    if (code == KeyCode::escape && held == (EventFlags::command | EventFlags::option))
        return L(QStringLiteral("Snarveien er reservert av macOS. Velg en annen kombinasjon."));
    if (code == KeyCode::tab && (modifiers == EventFlags::command || modifiers == (EventFlags::command | EventFlags::shift)))
        return L(QStringLiteral("Denne kombinasjonen brukes til å bytte app."));
    // The remaining checks concern keys of the open switcher, so a global binding is done here.
    if (scope == Scope::global) return std::nullopt;
    if (modifiers == EventFlags::command &&
        (code == KeyCode::q || code == KeyCode::comma || options.extraStep(code, true, iso)))
        return L(QStringLiteral("Denne kombinasjonen brukes allerede i appbytteren."));
    // The filter handles navigation keys after letting Control and Option combinations pass, so ⌥←
    // is free while ⇧⌘← is refused below.
    if (modifiers & (EventFlags::control | EventFlags::option)) return std::nullopt;
    // The range test relies on the four arrow codes being consecutive, from left to up.
    const bool navigation = (code >= KeyCode::leftArrow && code <= KeyCode::upArrow) || code == KeyCode::returnKey ||
                            code == KeyCode::escape || code == KeyCode::keypadEnter;
    if (navigation) return L(QStringLiteral("Denne tasten brukes til navigering i appbytteren."));
    return std::nullopt;
}

// Keys are compared by code, not label, and a different scope is enough to keep two bindings
// apart. The side matters with Command alone: left and right do not overlap, but either overlaps
// both.
bool KeyBinding::overlaps(const KeyBinding& other) const {
    if (bool(key) != bool(other.key)) return false;
    if (key && key->code != other.key->code) return false;
    if (modifiers != other.modifiers || scope != other.scope) return false;
    if (!(modifiers & EventFlags::command)) return true;
    return side == CommandSide::either || other.side == CommandSide::either || side == other.side;
}

}  // namespace ovinta
