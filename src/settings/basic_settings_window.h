#pragma once
// The settings window before its views: keeps the window state and does what the About page
// does each time it is shown, storing that the introduction was seen ("brand.ovinta
// .introduction.v1"), except in report mode.
#include "settings/settings_context.h"
#include "settings/settings_window.h"

#include <QObject>

namespace ovinta {

class BasicSettingsWindow final : public QObject, public SettingsWindow {
    Q_OBJECT
public:
    explicit BasicSettingsWindow(const SettingsContext& context);

    void present() override;

    // The About page was shown: the introduction counts as seen unless reporting.
    static void aboutShown(UserDefaults& defaults, bool reporting);

private:
    void pageChanged();

    SettingsContext context_;
};

}  // namespace ovinta
