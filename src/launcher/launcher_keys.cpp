/*
 * Maps a key press to a launcher action without keeping any state: what it needs to know of the
 * panel comes in through State. Quick choices are tried first, then the keys without Control,
 * Option or Command, then the editing keys; whatever matches none of them passes.
 */
#include "launcher/launcher_keys.h"

#include <optional>

namespace ovinta {

namespace {

using Kind = LauncherKeyAction::Kind;

// An optional sign and ASCII digits only, as an integer parse takes them.
std::optional<long long> integer(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text = text.mid(1);
    // Eighteen digits always fit a long long, so the loop cannot overflow.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

}  // namespace

LauncherKeyAction LauncherKeys::action(const InputEvent& event, QStringView characters, const State& state) {
    if (event.type != InputEventType::keyDown) return {};
    const std::uint64_t modifiers = event.flags & EventFlags::modifiers;

    if (modifiers == EventFlags::command && !state.composing) {
        const auto number = integer(characters);
        // With five buttons Command-3 gives index 2, while Command-7 falls through to the checks
        // below.
        if (number && *number >= 1 && *number <= state.buttons) {
            if (event.autorepeat) return {Kind::swallow};
            return {Kind::quickChoice, int(*number - 1)};
        }
    }

    // Shift is not tested, so Shift-Return still chooses.
    if (!(modifiers & (EventFlags::control | EventFlags::option | EventFlags::command))) {
        // While text is being composed, Return, Escape and the arrows belong to the input method.
        if (state.composing) return {};
        switch (event.keyCode) {
        case returnKey:
        case enter: return {event.autorepeat ? Kind::swallow : Kind::choose};
        case escape: return {Kind::dismiss};
        case down: return {Kind::step, 1};
        case up: return {Kind::step, -1};
        default: return {};
        }
    }

    if (modifiers == EventFlags::command && state.editing) {
        if (characters == u"a") return {Kind::selectAll};
        if (characters == u"c") return {Kind::copy};
        if (characters == u"v") return {Kind::paste};
        if (characters == u"x") return {Kind::cut};
        if (characters == u"z") return {Kind::undo};
    }
    return {};
}

}  // namespace ovinta
