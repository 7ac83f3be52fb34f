#pragma once
// The settings window before its views. Presenting it activates the program, as the real window
// does, but shows nothing: it answers that no window is visible, key, on the active space or
// exposed. Once presented it does what the About page does each time it is shown, storing that
// the introduction was seen ("brand.ovinta.introduction.v1"), except in report mode.
#include "settings/settings_context.h"
#include "settings/settings_window.h"

#include <QObject>

namespace ovinta {

class BasicSettingsWindow final : public QObject, public SettingsWindow {
    Q_OBJECT
public:
    explicit BasicSettingsWindow(const SettingsContext& context);

    void present() override;
    bool isVisible() const override { return false; }
    bool isKey() const override { return false; }
    bool isOnActiveSpace() const override { return false; }
    bool isExposed() const override { return false; }

    // The About page was shown: the introduction counts as seen unless reporting.
    static void aboutShown(UserDefaults& defaults, bool reporting);

private:
    void pageChanged();

    SettingsContext context_;
};

}  // namespace ovinta
