#pragma once
// The status block under the settings sidebar as a plain value: the switcher's state in one line
// with its symbol, and the one button that moves the user on from that state. Made from the
// three published flags; the click is decided by the state it was made in.
#include <QString>

#include <functional>

namespace ovinta {

class SwitcherAccess;

struct SwitcherStatus {
    enum class Action { showNow, retry, enable };
    enum class Style { prominentGlass, standard, glass };

    // Texts (Norwegian keys, localised when shown).
    static constexpr auto running = "⌘Tab i Ovinta";
    static constexpr auto macOS = "⌘Tab i macOS";
    static constexpr auto inactive = "⌘Tab inaktiv";
    static constexpr auto needsAccess = "Tilgang kreves";
    static constexpr auto menuLabel = "Appmeny";
    static constexpr auto quitItem = "Avslutt Ovinta";
    static constexpr auto toggleTitle = "Bruk Ovinta for ⌘Tab";
    static constexpr auto showNowTitle = "Vis nå";
    static constexpr auto retryTitle = "Prøv igjen";
    static constexpr auto grantTitle = "Gi tilgang …";

    // Localised.
    QString status;
    // "checkmark.circle.fill" in green while running, else "command" in the secondary colour.
    QString symbol;
    bool green = false;
    Action action = Action::enable;
    QString buttonTitle;
    // Empty: no symbol.
    QString buttonSymbol;
    Style style = Style::glass;
    bool fullWidth = false;

    static SwitcherStatus make(bool running, bool switcherEnabled, bool trusted);
    static SwitcherStatus make(const SwitcherAccess& access);

    // The button's click. Not running: the system is asked now whether the process is trusted (a
    // permission granted in System Settings counts before the switcher noticed it).
    void click(SwitcherAccess& access, const std::function<void()>& showNow) const;

    bool operator==(const SwitcherStatus&) const = default;
};

}  // namespace ovinta
