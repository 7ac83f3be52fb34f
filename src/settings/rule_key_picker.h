#pragma once
// The key recorder of the rule editor and the launcher's page, as plain state: it edits the
// host's binding and recording flag through two-way bindings, records the next key press through
// a local key-down monitor, and tells the coordinator when a recording starts and ends so that
// the tap and the launcher's hot key stand aside. What each row shows is decided here; the key
// step is a pure function of the binding and the event. It stores nothing; the host saves.
//
// Main thread only.
#include "platform/key_event.h"
#include "shortcuts/key_binding.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ovinta {

class LocalKeyMonitors;

class RuleKeyPicker {
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto scopeTitle = "Gjelder";
    static constexpr auto keyTitle = "Snarvei";
    static constexpr auto waiting = "Trykk en tast …";
    static constexpr auto keyHelp = "Trykk kombinasjonen eller bare hovedtasten. Du kan velge tilleggstastene under.";
    static constexpr auto modifiersTitle = "Tilleggstaster";
    static constexpr auto sideTitle = "⌘-tast";
    static constexpr auto saveWarning = "Denne kombinasjonen erstatter Lagre for valgt ⌘-tast.";
    static constexpr auto warningSymbol = "exclamationmark.triangle";

    // The four flags the recorder reads and writes; Caps Lock, Fn and the keypad bit never count.
    static constexpr std::uint64_t modifierMask = 0x1E0000;
    static constexpr std::uint64_t command = 0x100000;
    static constexpr std::int64_t escape = 53;
    static constexpr std::int64_t sKey = 1;

    struct Toggle {
        const char* title;
        std::uint64_t flag;
        // Also the accessibility label.
        const char* help;
    };
    static constexpr std::array<Toggle, 4> toggles{{
        {"⌃", 0x40000, "Control"},
        {"⌥", 0x80000, "Tilvalg"},
        {"⇧", 0x20000, "Skift"},
        {"⌘", 0x100000, "Kommando"},
    }};

    // What one key-down does to a recording.
    struct Step {
        enum class Kind { ignore, end, record };
        Kind kind = Kind::ignore;
        // The binding with the key in place (record).
        KeyBinding binding;
        bool operator==(const Step&) const = default;
    };
    // Auto-repeats are ignored, Escape ends without a change; any other key becomes the key, with
    // the held modifiers replacing the binding's when there are any.
    static Step step(const KeyBinding& binding, const KeyEvent& event);
    // The key's label: the table's symbols and words, else what it types without modifiers in
    // upper case; "Tast N" when that is empty or a control or format character.
    static QString label(const KeyEvent& event);
    // The combination that replaces Save: a global Command-S.
    static bool replacesSave(const KeyBinding& binding);

    struct Bindings {
        std::function<KeyBinding()> binding;
        std::function<void(const KeyBinding&)> setBinding;
        std::function<bool()> recording;
        std::function<void(bool)> setRecording;
        // The coordinator's recordingShortcut; may be empty.
        std::function<void(bool)> recordingShortcut;
    };

    RuleKeyPicker(Bindings bindings, bool globalOnly);
    ~RuleKeyPicker();
    RuleKeyPicker(const RuleKeyPicker&) = delete;
    RuleKeyPicker& operator=(const RuleKeyPicker&) = delete;

    // Where the next begin() installs its monitor; none: no monitor is installed.
    void setMonitors(LocalKeyMonitors* monitors);
    bool globalOnly() const { return globalOnly_; }
    bool monitoring() const { return token_.has_value(); }

    // --- What the rows show ---
    bool showsScope() const { return !globalOnly_; }
    bool showsSide() const { return !globalOnly_ && (binding().modifiers & command) != 0; }
    bool showsWarning() const { return replacesSave(binding()); }
    // Localised.
    QString buttonTitle() const;
    bool hasModifier(std::uint64_t flag) const { return (binding().modifiers & flag) != 0; }

    // --- Edits and the lifecycle ---
    // The "Snarvei" button: ends a running recording, else begins one.
    void press();
    void begin();
    // Safe at any time; always tells the coordinator the recording is over.
    void end();
    // The monitor's handler.
    void keyDown(const KeyEvent& event);
    void setModifier(std::uint64_t flag, bool on);
    // Ignored under globalOnly.
    void setScope(KeyBinding::Scope scope);
    void setSide(KeyBinding::CommandSide side);

    // The host's binding and flag as they are now.
    KeyBinding binding() const { return bindings_.binding(); }
    bool recording() const { return bindings_.recording(); }

private:

    Bindings bindings_;
    bool globalOnly_;
    QPointer<LocalKeyMonitors> monitors_;
    std::optional<std::uint64_t> token_;
};

}  // namespace ovinta
