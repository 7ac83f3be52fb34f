#pragma once
// One module's on/off control on a settings page: a switch without a visible label, or the
// "Rediger kort (N)" button; it follows the library as it changes.
#include "settings/module_visibility.h"
#include "settings/settings_context.h"

#include <QWidget>

namespace ovinta {

class GlassButton;
class SwitchControl;

class ModuleVisibilityControl : public QWidget {
    Q_OBJECT
public:
    ModuleVisibilityControl(const SettingsContext& context, GalleryModule module, bool focus,
                            QWidget* parent = nullptr);

    const ModuleVisibility& visibility() const { return visibility_; }
    // Exactly one of them is shown.
    SwitchControl* switchControl() const { return switch_; }
    GlassButton* editButton() const { return edit_; }

private:
    void refresh();

    SettingsContext context_;
    ModuleVisibility visibility_;
    SwitchControl* switch_;
    GlassButton* edit_;
};

}  // namespace ovinta
