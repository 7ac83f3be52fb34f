#pragma once
// The "Oppdateringer" page: the application with its version and the check button, the last
// check, the two automatic settings with their footer, and what is new with the maker's links.
// Drawn from UpdateSettings.
#include "settings/update_settings.h"

#include "settings/views/form_page.h"

class QLabel;

namespace ovinta {

class FormRow;
class FormSection;
class GlassButton;
class SwitchControl;

class UpdateSettingsView : public FormPage {
    Q_OBJECT
public:
    explicit UpdateSettingsView(const SettingsContext& context, QWidget* parent = nullptr);

    UpdateSettings& model() { return model_; }
    QLabel* versionLabel() const { return version_; }
    GlassButton* checkButton() const { return check_; }
    QLabel* lastCheckValue() const { return lastCheck_; }
    FormSection* settingsSection() const { return settings_; }
    SwitchControl* checksSwitch() const { return checks_; }
    SwitchControl* installsSwitch() const { return installs_; }
    FormSection* newSection() const { return new_; }
    // None when there is no "Changes.txt" to show.
    QLabel* changesLabel() const { return changes_; }
    QLabel* changelogLink() const { return changelog_; }
    QLabel* releasesLink() const { return releases_; }

private:
    void refresh();

    UpdateSettings model_;
    QLabel* version_;
    GlassButton* check_;
    QLabel* lastCheck_;
    FormSection* settings_;
    SwitchControl* checks_;
    SwitchControl* installs_;
    FormSection* new_;
    QLabel* changes_ = nullptr;
    QLabel* changelog_;
    QLabel* releases_;
};

}  // namespace ovinta
