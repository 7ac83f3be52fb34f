#pragma once
// The quick-choice sections of the launcher's page as a plain model: the bar's reveal settings
// read live from the four "launcher." keys with the system's Reduce Motion, and the quick-choice
// list with its rows, the add menu, the counter and the edits that assign the whole new list to
// the launcher. The derived lists are computed afresh on every change of the launcher, the
// gallery library, the automation store, the reveal keys and Reduce Motion.
//
// Main thread only.
#include "launcher/launcher_motion.h"
#include "launcher/launcher_shortcut.h"
#include "platform/file_chooser.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <vector>

namespace ovinta {

class AppLauncher;
class AutomationStore;
class DisplayOptions;
class GalleryLibrary;
class UserDefaults;

class LauncherBarSettings final : public QObject {
    Q_OBJECT
public:
    // Texts (Norwegian keys, localised when shown).
    static constexpr auto motionHeader = "Når pekeren beveger seg";
    static constexpr auto reducedFooter = "Redusert bevegelse er på i macOS. Hurtigvalgene vises med én gang.";
    static constexpr auto motionFooter =
        "Søket starter med et tomt felt. Beveg pekeren for å vise hurtigvalg. Skriv eller trykk ↓ for å se treff.";
    static constexpr auto styleTitle = "Uttrykk";
    static constexpr auto hintsTitle = "Vis navn og hurtigtast i det tomme feltet";
    static constexpr auto animateTitle = "Animer hurtigvalg";
    static constexpr auto durationTitle = "Varighet";
    static constexpr auto choicesHeader = "Hurtigvalg";
    static constexpr auto choicesFooter = "Velg filtre eller fest apper, mapper, filer og regler. Bruk ⌘ og tallet for å "
                                          "velge direkte i søket. Regler krever bekreftelse.";
    static constexpr auto hidden = "Skjult";
    static constexpr auto moveUpTitle = "Flytt opp";
    static constexpr auto moveDownTitle = "Flytt ned";
    static constexpr auto removeTitle = "Fjern hurtigvalg";
    static constexpr auto addTitle = "Legg til hurtigvalg";
    static constexpr auto filtersTitle = "Filtre";
    static constexpr auto galleryTitle = "Fra Galleriet";
    static constexpr auto rulesTitle = "Automatiseringer";
    static constexpr auto chooseTitle = "App, fil eller mappe …";
    static constexpr auto choosePrompt = "Legg til";

    // The reveal duration's range and step, in ms.
    static constexpr double shortest = 180;
    static constexpr double longest = 900;
    static constexpr double durationStep = 10;

    LauncherBarSettings(AppLauncher& launcher, GalleryLibrary& library, AutomationStore& automations,
                        UserDefaults& defaults, DisplayOptions* displayOptions, QObject* parent = nullptr);

    // --- Section "Når pekeren beveger seg" ---
    // The live reveal settings, Reduce Motion included.
    LauncherMotion motion() const;
    void setStyle(LauncherMotion::Style style);
    void setShowHints(bool on);
    void setAnimate(bool on);
    void setDuration(double ms);
    bool showsDuration() const;
    QString motionFooterText() const;

    // --- Section "Hurtigvalg" ---
    // The rules that may be run by hand.
    std::vector<AutomationRule> rules() const;
    // Every quick choice's button, in list order.
    std::vector<LauncherButton> buttons() const;
    // Those that are available: the bar's buttons, the k-th chosen with ⌘(k+1).
    std::vector<LauncherButton> visibleButtons() const;

    struct Row {
        LauncherButton button;
        int offset = 0;
        // Its index among the visible buttons.
        std::optional<int> key;
        // "⌘k" or "Skjult" (localised).
        QString status;
        bool canMoveUp = false;
        bool canMoveDown = false;
    };
    std::vector<Row> rows() const;

    struct FilterItem {
        LauncherScope scope;
        QString title;
        QString symbol;
        bool enabled = true;
    };
    struct FileItem {
        QUrl url;
        QString title;
    };
    struct RuleItem {
        QUuid id;
        QString title;
    };
    // The add menu; an empty list is an absent section.
    struct Menu {
        bool enabled = true;
        std::vector<FilterItem> filters;
        std::vector<FileItem> gallery;
        std::vector<RuleItem> rules;
    };
    Menu menu() const;
    // "N av 8".
    QString counter() const;

    // Adds one quick choice; nothing beyond eight or for one already listed. True when added.
    bool append(const LauncherShortcut& shortcut);
    void moveUp(int offset);
    void moveDown(int offset);
    // Removes every entry equal to it.
    void remove(const LauncherShortcut& shortcut);
    // The open panel's request for "App, fil eller mappe …".
    static FileChooserRequest chooserRequest();
    // Runs the open panel and appends what was chosen; cancelling changes nothing.
    void choose(FileChooser& chooser);

signals:
    // After any change the page reflects.
    void changed();

private:
    void swap(int a, int b);

    AppLauncher& launcher_;
    GalleryLibrary& library_;
    AutomationStore& automations_;
    UserDefaults& defaults_;
    DisplayOptions* displayOptions_;
};

}  // namespace ovinta
