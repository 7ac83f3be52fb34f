/*
 * Edits the switcher's keyboard options and runs the sheet that records a key. The options live in
 * the preferences: each setter copies them, changes one field and hands the copy to setOptions(),
 * and the preferences' changed signal is passed on as this model's own. For the sheet,
 * beginRecording() must come first; capture() then has record() judge each press and either keeps
 * the sheet open with a warning, stores the key or closes. Only the recording purpose and the
 * warning are held here.
 */
#include "settings/shortcut_controls.h"

#include "runtime/localization.h"
#include "settings/switcher_preferences.h"

namespace ovinta {

namespace {

constexpr std::int64_t escape = 53;
constexpr std::int64_t space = 49;
constexpr std::int64_t deleteKey = 51;
// Zero is a real key code, so a missing key has to be an empty optional and never code 0.
constexpr std::int64_t keyA = 0;
constexpr std::int64_t keyD = 2;
// Shift, Control, Option and Command.
constexpr std::uint64_t modifierMask = 0x1E0000;
// Not part of modifierMask: an event with this flag is not refused for it, but label() names the
// key by its code.
constexpr std::uint64_t functionKey = 0x800000;

bool isPair(std::int64_t code) {
    return code == keyA || code == keyD;
}

bool reservedKey(std::int64_t code, ShortcutControls::Purpose purpose) {
    if (code >= 123 && code <= 126) return true;           // arrows
    if (code == 36 || code == 48 || code == 76) return true;  // Return, Tab, keypad Enter
    // Q quits the marked application, comma is the other direction.
    return purpose == ShortcutControls::Purpose::back && (code == 12 || code == 43);
}

}  // namespace

QString ShortcutControls::label(const KeyEvent& event) {
    // Space and delete are named before the characters are looked at, since theirs would not make
    // a readable label. Other keys show their character in upper case, "d" as "D"; one without
    // characters and with code 96 becomes "Tast 96".
    if (event.keyCode == space) return QStringLiteral("Mellomrom");
    if (event.keyCode == deleteKey) return QStringLiteral("⌫");
    if (event.charactersIgnoringModifiers.isEmpty() || (event.flags & functionKey))
        return QStringLiteral("Tast ") + QString::number(event.keyCode);
    return event.charactersIgnoringModifiers.toUpper();
}

ShortcutControls::Recorded ShortcutControls::record(const KeyEvent& event, Purpose purpose,
                                                    const ShortcutOptions& options) {
    // Tested before the modifiers, so Escape closes the sheet even with Command or Shift held.
    if (event.keyCode == escape) return {Recorded::Kind::close, {}, options};
    if ((event.flags & modifierMask) || reservedKey(event.keyCode, purpose))
        return {Recorded::Kind::refuse, L(reserved), options};
    ShortcutOptions stored = options;
    const ShortcutOptions::Key key{event.keyCode, label(event)};
    if (purpose == Purpose::confirm) {
        // Only the confirm key needs this test: recording a back key switches the navigation to
        // custom below, which takes A and D out of use as the pair.
        if (isPair(event.keyCode) && options.back == ShortcutOptions::Back::pair)
            return {Recorded::Kind::refuse, L(pairInUse), options};
        stored.confirmKey = key;
    } else {
        stored.backKey = key;
        // The picker selects the new key.
        stored.back = ShortcutOptions::Back::custom;
    }
    return {Recorded::Kind::store, {}, stored};
}

QString ShortcutControls::heading(Purpose purpose) {
    return L(purpose == Purpose::back ? backHeading : confirmHeading);
}

ShortcutControls::ShortcutControls(SwitcherPreferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
    connect(&preferences_, &SwitcherPreferences::changed, this, &ShortcutControls::changed);
}

const ShortcutOptions& ShortcutControls::options() const { return preferences_.shortcuts(); }

void ShortcutControls::setOptions(ShortcutOptions options) {
    // Equal options are not written, so choosing the current value again causes no store and no
    // signal from here.
    if (options == preferences_.shortcuts()) return;
    preferences_.setShortcuts(std::move(options));
}

void ShortcutControls::setBack(ShortcutOptions::Back back) {
    ShortcutOptions o = options();
    o.back = back;
    setOptions(o);
}

void ShortcutControls::setReturnEnabled(bool on) {
    ShortcutOptions o = options();
    o.returnEnabled = on;
    setOptions(o);
}

void ShortcutControls::setCommandTap(ShortcutOptions::CommandTap tap) {
    ShortcutOptions o = options();
    o.commandTap = tap;
    setOptions(o);
}

void ShortcutControls::clearConfirmKey() {
    ShortcutOptions o = options();
    o.confirmKey.reset();
    setOptions(o);
}

bool ShortcutControls::autoSelect() const { return preferences_.selectOnRelease(); }

void ShortcutControls::setAutoSelect(bool on) {
    if (on != autoSelect()) preferences_.setSelectOnRelease(on);
}

std::vector<ShortcutControls::BackItem> ShortcutControls::backItems() const {
    const ShortcutOptions& o = options();
    std::vector<BackItem> items;
    for (ShortcutOptions::Back b : allCases<ShortcutOptions::Back>()) {
        if (b == ShortcutOptions::Back::custom) {
            if (o.backKey) items.push_back({b, QStringLiteral("⌘ + ") + o.backKey->displayLabel(), true});
            continue;
        }
        // The counterpart of the refusal in record(): with D (code 2) as the confirm key, the A /
        // D item is listed but disabled, so the two uses cannot be combined from either side.
        const bool enabled = !(b == ShortcutOptions::Back::pair && o.confirmKey && isPair(o.confirmKey->code));
        items.push_back({b, displayTitle(b), enabled});
    }
    return items;
}

QString ShortcutControls::confirmFooter() const { return L(autoSelect() ? releaseFooter : waitFooter); }

std::optional<QString> ShortcutControls::confirmKeyCaption() const {
    if (const auto& key = options().confirmKey) return key->displayLabel();
    return std::nullopt;
}

QStringList ShortcutControls::commandTapCaptions() {
    QStringList captions;
    for (auto tap : allCases<ShortcutOptions::CommandTap>()) captions << displayTitle(tap);
    return captions;
}

void ShortcutControls::beginRecording(Purpose purpose) {
    // A refusal from an earlier recording would otherwise still show when the sheet opens.
    warning_.clear();
    recording_ = purpose;
    emit changed();
}

void ShortcutControls::cancelRecording() {
    if (!recording_) return;
    recording_.reset();
    emit changed();
}

void ShortcutControls::capture(const KeyEvent& event) {
    // A key held down counts once, and events outside a recording are ignored.
    if (!recording_ || !event.keyDown || event.isRepeat) return;
    const Recorded r = record(event, *recording_, options());
    switch (r.kind) {
    case Recorded::Kind::refuse:
        // recording_ stays set, so the sheet remains open for another try.
        warning_ = r.warning;
        emit changed();
        return;
    case Recorded::Kind::store:
        // Ended before the options are stored, so that whoever hears the preferences change
        // already finds the recording over.
        recording_.reset();
        setOptions(r.options);
        // Needed even after setOptions(): recording the same key again leaves the options equal
        // and sends nothing, yet the sheet must close. When the options did change, listeners may
        // hear the signal twice.
        emit changed();
        return;
    case Recorded::Kind::close:
        cancelRecording();
        return;
    }
}

}  // namespace ovinta
