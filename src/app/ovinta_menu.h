#pragma once
// The menu of the menu-bar item: its entries follow the coordinator, its launcher and its update
// wrapper, and are rebuilt whenever one of them changes. content() is the pure rule (entries,
// titles, enabled states); OvintaMenu binds it to a status item and carries out the commands.
#include "platform/status_item.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace ovinta {

class Switcher;

class OvintaMenu : public QObject {
    Q_OBJECT
public:
    enum class Command { none, search, about, checkForUpdates, settings, toggleSwitcher, access, quit };

    // What the entries depend on.
    struct State {
        bool launcherEnabled = false;
        bool hasUpdater = false;  // the update wrapper has a started updater
        bool canCheck = false;
        bool switcherEnabled = false;
        bool running = false;
        bool trusted = false;
        bool operator==(const State&) const = default;
    };
    struct Entry {
        Command command = Command::none;
        QString title;  // localised
        bool enabled = true;
        bool checked = false;  // the switcher toggle's state
        bool separator = false;
        StatusMenuKey key{QString(), 0};
        bool operator==(const Entry&) const = default;
    };

    static std::vector<Entry> content(const State& state);
    static State state(Switcher& switcher);

    OvintaMenu(Switcher& switcher, std::shared_ptr<StatusItem> item, QObject* parent = nullptr);

    // Carries out an entry's command, as choosing it in the menu does.
    void perform(Command command);
    void rebuild();

private:
    QPointer<Switcher> switcher_;
    std::shared_ptr<StatusItem> item_;
};

}  // namespace ovinta
