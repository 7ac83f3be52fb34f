// The tap's actions and the panel's commands. The Command-Tab session itself (opening, stepping,
// the show delay, choosing and activation) comes with the session's own code; until then only
// the actions that work without a running switcher are carried out.
#include "app/switcher.h"

#include "automation/automation_store.h"
#include "editor/gallery_editor.h"
#include "launcher/app_launcher.h"

namespace ovinta {

void Switcher::handle(const ShortcutFilter::Action& action, bool fromButton, Instant pressedAt) {
    using Kind = ShortcutFilter::Action::Kind;
    switch (action.kind) {
    case Kind::automation:
        automations_->trigger(action.rule);
        return;
    case Kind::launcher:
        toggleLauncher();
        if (!galleryEditor_)
            log([this] {
                auto* panel = launcher_->panel();
                return QStringLiteral("spotlight panel=") + reportBool(panel && panel->isVisible());
            });
        return;
    default:
        if (!running_) return;
        return;
    }
}

void Switcher::choose(int, Selection) {}

void Switcher::pointerChanged(int, bool, QPointF) {}

void Switcher::openPanelSettings() {}

void Switcher::quitSelectedApp() {}

void Switcher::finishGalleryEdit(bool) { galleryEditor_.reset(); }

void Switcher::verifyInstallation() {}

}  // namespace ovinta
