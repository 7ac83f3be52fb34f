// The two diagnostics that write only to the report log: the self-check of "--verify" and the
// probe of the panel's window a quarter of a second after a session event.
#include "app/switcher.h"

#include "app/ovinta_brand.h"
#include "automation/automation_store.h"
#include "model/gallery_arrangement.h"
#include "model/gallery_library.h"
#include "music/music_access.h"
#include "panel/switcher_panel.h"
#include "platform/bundle.h"
#include "platform/screen_capture.h"
#include "runtime/main_executor.h"

namespace ovinta {

using namespace std::chrono_literals;

// Writes the identity and permission lines first, then starts one reading for each desktop player
// that is running, but only when the music module is in use. Each reading is a task of its own, so
// its line is written when that player has answered.
void Switcher::verifyInstallation() {
    const QString name = env_.platform.bundle.infoText(QString::fromLatin1(Bundle::nameKey)).value_or(QString());
    log([name] {
        return QStringLiteral("identity name=%1 menuTemplate=%2 logo=%3 motion=%4")
            .arg(name, reportBool(OvintaBrand::menuBar().isTemplate), reportBool(OvintaBrand::signature().has_value()),
                 reportBool(OvintaBrand::motion().has_value()));
    });
    log([this] {
        const auto& config = library_->config();
        const bool screen = env_.platform.screenCapture.preflightAccess();
        return QStringLiteral("permissions screen=%1 rules=%2 folders=%3 shortcuts=%4")
            .arg(reportBool(screen))
            .arg(automations_->ruleCount())
            .arg(qint64(config.files.size()))
            .arg(qint64(config.apps.size()));
    });
    const auto& config = library_->config();
    // A copy, so adding the modules of the Fokus arrangement leaves the stored configuration as it
    // is. Music counts as in use when either the gallery or that arrangement has it.
    GalleryModuleSet inUse = config.modules;
    if (config.focusArrangement)
        for (GalleryModule module : config.focusArrangement->modules()) inUse.insert(module);
    if (!inUse.contains(GalleryModule::music)) return;
    for (DesktopPlayer player : desktopPlayers)
        if (const auto pid = musicAccess_->running(player))
            spawn(readPlayer(QPointer<Switcher>(this), musicAccess_.get(), player, *pid));
}

// Works through a guarded pointer, because the switcher may be destroyed while the reading is
// awaited. The check after the await drops the line in that case.
Task<void> Switcher::readPlayer(QPointer<Switcher> owner, MusicAccess* access, DesktopPlayer player, qint32 pid) {
    const PlayerReading reading = co_await access->read(player, pid);
    if (!owner) co_return;
    // An idle player counts as readable: it answered, just without a track.
    const bool readable = reading.kind == PlayerReading::Kind::track || reading.kind == PlayerReading::Kind::idle;
    owner->log([player, readable] {
        return QStringLiteral("media player=%1 readable=%2").arg(rawValue(player), reportBool(readable));
    });
}

void Switcher::inspectPanel() {
    if (!reporting_) return;
    spawn(probePanel(QPointer<Switcher>(this), generation_));
}

// The generation is the one current when the probe was requested. If the counter has moved on
// during the wait, the panel belongs to a later state and the line is dropped.
Task<void> Switcher::probePanel(QPointer<Switcher> owner, qint64 generation) {
    co_await sleepFor(panelProbeDelay);  // an interrupted sleep probes all the same
    if (!owner || owner->generation_ != generation) co_return;
    owner->log([s = owner.data()] {
        const auto window = s->panelWindowState();
        const bool revealed = s->panelVisible();
        // Without a window state the panel's own flag decides alone. With one, both must agree: a
        // revealed panel whose window is off screen is reported as visible=false.
        const bool visible = revealed && (!window || window->onScreen);
        return QStringLiteral("panel visible=%1 key=%2 onActiveSpace=%3 keptFocus=%4 space=%5")
            .arg(reportBool(visible), reportBool(window && window->key),
                 reportBool(window ? window->onActiveSpace : revealed), reportBool(s->frontPid() == s->origin_))
            .arg(s->spaces_);
    });
}

std::optional<PanelWindowState> Switcher::panelWindowState() const {
    // An empty result means that the window's state is unknown, not that the window is hidden.
    if (!panel_ || !env_.panelWindow) return std::nullopt;
    return env_.panelWindow(*panel_);
}

}  // namespace ovinta
