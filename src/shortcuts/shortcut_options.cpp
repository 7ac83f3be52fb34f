/*
 * Interprets the switcher's key options and keeps them in the user defaults as JSON. The filter
 * asks extraStep and accepts what a key means; the label methods describe the same choices for
 * display. Loading falls back to default options, and storing sets aside an unreadable entry
 * before replacing it.
 */
#include "shortcuts/shortcut_options.h"

#include "platform/input_event.h"
#include "platform/user_defaults.h"
#include "runtime/json_coding.h"
#include "runtime/localization.h"

#include <QStringList>

namespace ovinta {

QString ShortcutOptions::Key::displayLabel() const {
    if (code == KeyCode::space) return L(QStringLiteral("Mellomrom"));
    // A label of the generic form, such as "Tast 42" for code 42, is rebuilt in the current
    // language. Other labels are shown as stored.
    if (label == QStringLiteral("Tast %1").arg(code)) return L(QStringLiteral("Tast %lld"), qint64(code));
    return label;
}

// Gives -1 for back, 1 for forward, or none. The section and grave codes trade places on ISO
// keyboards: aboveTab is section there and grave elsewhere, and nextToZ is the reverse. The pair
// works without Command, the other choices with it.
std::optional<int> ShortcutOptions::extraStep(std::int64_t key, bool command, bool iso) const {
    switch (back) {
    case Back::aboveTab:
        if (command && key == (iso ? KeyCode::section : KeyCode::grave)) return -1;
        return std::nullopt;
    case Back::nextToZ:
        if (command && key == (iso ? KeyCode::grave : KeyCode::section)) return -1;
        return std::nullopt;
    case Back::pair:
        if (command) return std::nullopt;
        if (key == KeyCode::a) return -1;
        if (key == KeyCode::d) return 1;
        return std::nullopt;
    case Back::custom:
        if (command && backKey && key == backKey->code) return -1;
        return std::nullopt;
    case Back::disabled:
        return std::nullopt;
    }
    return std::nullopt;
}

// Return and a Command tap together give "↩ / ⌘"; with no key enabled, clicking is the way left.
QString ShortcutOptions::confirmationLabel() const {
    QStringList parts;
    if (returnEnabled) parts << QStringLiteral("↩");
    if (commandTap != CommandTap::disabled) parts << QStringLiteral("⌘");
    if (confirmKey) parts << confirmKey->displayLabel();
    if (parts.isEmpty()) return L(QStringLiteral("Klikk"));
    return parts.join(QStringLiteral(" / "));
}

bool accepts(ShortcutOptions::CommandTap tap, std::int64_t key) {
    switch (tap) {
    case ShortcutOptions::CommandTap::either: return key == KeyCode::leftCommand || key == KeyCode::rightCommand;
    case ShortcutOptions::CommandTap::left: return key == KeyCode::leftCommand;
    case ShortcutOptions::CommandTap::right: return key == KeyCode::rightCommand;
    case ShortcutOptions::CommandTap::disabled: return false;
    }
    return false;
}

namespace {
const QString storedKey = QStringLiteral("shortcutOptions");
}

// A missing entry and one that fails to decode both give the default options.
ShortcutOptions ShortcutOptions::stored(const UserDefaults& defaults) {
    auto bytes = defaults.data(storedKey);
    if (!bytes) return {};
    return decodeJson<ShortcutOptions>(*bytes).value_or(ShortcutOptions{});
}

void ShortcutOptions::store(UserDefaults& defaults) const {
    if (defaults.contains(storedKey)) {
        auto bytes = defaults.data(storedKey);
        // This must come before the write below, which would overwrite the unreadable data.
        if (!bytes || !decodeJson<ShortcutOptions>(*bytes)) defaults.keepUnreadable(storedKey);
    }
    if (auto bytes = encodeJson(*this))
        defaults.set(storedKey, *bytes);
    else
        defaults.remove(storedKey);
}

}  // namespace ovinta
