#pragma once
// The settings window before its views: keeps the window state and does what the About page
// does each time it is shown, storing that the introduction was seen ("brand.ovinta
// .introduction.v1"), except in report mode.
#include "settings/settings_window.h"

#include <QObject>
#include <QPointer>

namespace ovinta {

class Switcher;
class UserDefaults;

class BasicSettingsWindow final : public QObject, public SettingsWindow {
    Q_OBJECT
public:
    BasicSettingsWindow(Switcher& switcher, UserDefaults& defaults, bool reporting);

    void present() override;

    // The About page was shown: the introduction counts as seen unless reporting.
    static void aboutShown(UserDefaults& defaults, bool reporting);

private:
    void pageChanged();

    QPointer<Switcher> switcher_;
    UserDefaults& defaults_;
    bool reporting_;
};

}  // namespace ovinta
