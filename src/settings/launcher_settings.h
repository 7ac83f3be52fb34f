#pragma once
// The search and launcher page ("Søk og appstarter") as a plain model: the launcher's switches,
// the application count and its rescan, the Command-Space takeover with its hint, and the
// launcher's own global shortcut: the draft being recorded, whether it can be saved, the refusal
// of the last save, and its removal. Every change goes through the launcher controller. The page
// is shown by appear() and left by disappear(); while shown, a change of the launcher's `enabled`
// rescans under the controller's throttle.
//
// Main thread only.
#include "shortcuts/key_binding.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace ovinta {

class AppLauncher;

class LauncherSettings final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto enableTitle = "Bruk Søk og appstarter";
    static constexpr auto enableFooter =
        "Finn apper fra menylinjen, eller skriv et regnestykke. Retur åpner treffet eller kopierer svaret. Esc lukker søket.";
    static constexpr auto favoritesTitle = "Søk også i filer, mapper og apper fra Galleriet";
    static constexpr auto rulesTitle = "Vis aktive automatiseringsregler";
    static constexpr auto countTitle = "Apper på denne Macen";
    static constexpr auto refreshTitle = "Oppdater";
    static constexpr auto openTitle = "Søk i Ovinta …";
    static constexpr auto spotlightTitle = "Bruk Ovinta i stedet for Spotlight med ⌘Mellomrom";
    static constexpr auto spotlightFooter =
        "Gjelder mens Ovinta kjører. Slå av for å gi tastene tilbake til Spotlight. Søket kan brukes uten ⌘Tab.";
    static constexpr auto conflictText = "En aktiv regel bruker ⌘Mellomrom. Endre den først.";
    static constexpr auto activateTitle = "Aktiver ⌘Mellomrom …";
    static constexpr auto shortcutHeader = "Global snarvei";
    static constexpr auto shortcutFooter = "Du kan lagre en egen snarvei uavhengig av ⌘Mellomrom.";
    static constexpr auto activeTitle = "Aktiv snarvei";
    static constexpr auto none = "Ingen";
    static constexpr auto saveTitle = "Lagre snarvei";
    static constexpr auto removeTitle = "Fjern snarvei";

    // What the page asks of the coordinator and the access state; any may be empty.
    struct Access {
        std::function<void()> toggleLauncher;
        // Whether the process is trusted for Accessibility now, asked at the click.
        std::function<bool()> trusted;
        std::function<void()> requestAccess;
        std::function<void()> refreshAccess;
        std::function<void(bool)> recordingShortcut;
    };

    // ⌘ without a key, global, either Command key.
    static KeyBinding defaultBinding() { return KeyBinding{}; }

    LauncherSettings(AppLauncher& launcher, Access access, QObject* parent = nullptr);

    AppLauncher& launcher() const { return launcher_; }
    const Access& access() const { return access_; }

    // The page came on screen: the draft starts from the saved binding, then a rescan.
    void appear();
    void disappear() { shown_ = false; }

    // --- Block 1 ---
    // Blocks 2 to 4 and the rest of block 1 show only while the launcher is on.
    bool showsAll() const;
    void setEnabled(bool on);
    void setIncludeFavorites(bool on);
    void setIncludeRules(bool on);
    // The count while no scan runs; none shows the progress indicator.
    std::optional<int> applicationCount() const;
    bool canRefresh() const;
    void refresh();
    void open();

    // --- Block 3 ---
    bool spotlightToggleEnabled() const;
    void setSpotlight(bool on);
    bool showsConflict() const;
    bool showsActivate() const;
    // Re-reads the permission when it is granted, else asks for it.
    void activate();

    // --- Block 4 ---
    // The installed hot key's label, "Ingen" (localised) when none is installed.
    QString activeShortcut() const;
    const KeyBinding& draft() const { return draft_; }
    // Every change of the draft clears the page's refusal.
    void setDraft(const KeyBinding& draft);
    bool recording() const { return recording_; }
    void setRecording(bool recording);
    const std::optional<QString>& problem() const { return problem_; }
    // The page's refusal, or else the controller's problem.
    std::optional<QString> shownProblem() const;
    bool canSave() const;
    void save();
    bool showsRemove() const;
    bool canRemove() const { return !recording_; }
    void remove();

signals:
    void changed();

private:
    void launcherChanged();

    AppLauncher& launcher_;
    Access access_;
    KeyBinding draft_ = defaultBinding();
    bool recording_ = false;
    std::optional<QString> problem_;
    bool shown_ = false;
    bool enabled_ = false;
};

}  // namespace ovinta
