/*
 * Holds the launcher's settings, its hot key, its panel and the list of applications, and carries
 * out the result the user chooses. The constructor reads the settings, start() attaches a host and
 * registers the saved hot key, and present() rescans if due and shows the panel. binding_ is the
 * hot key the user wants and installed_ the one registered now; suspending or disabling clears
 * only the second, so the first can be registered again. Changes are announced through changed().
 */
#include "launcher/app_launcher.h"

#include "automation/automation_store.h"
#include "platform/bundle.h"
#include "platform/pasteboard.h"
#include "platform/platform_services.h"
#include "platform/user_defaults.h"
#include "platform/workspace.h"
#include "runtime/json_coding.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <QDir>
#include <QFileInfo>

namespace ovinta {

namespace {

const QString enabledKey = QStringLiteral("launcher.enabled");
const QString favoritesKey = QStringLiteral("launcher.favorites");
const QString rulesKey = QStringLiteral("launcher.rules");
const QString spotlightKey = QStringLiteral("launcher.spotlight");
const QString hotKeyKey = QStringLiteral("launcher.hotKey");

constexpr std::int64_t space = 49;
constexpr std::uint64_t command = 0x100000;

// The path with symbolic links resolved, as far as it exists.
QString resolvedPath(const QString& path) {
    // canonicalFilePath() is empty for a path that does not exist; the cleaned text then stands
    // in, so two paths can still be compared.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

}  // namespace

LauncherServices LauncherServices::of(const PlatformServices& p) {
    return {&p.workspace, &p.pasteboard, p.hotKeys, &p.events, p.applicationFolders, p.bundleResources,
            p.bundle.bundlePath()};
}

AppLauncher::AppLauncher(UserDefaults* defaults, Services services, PanelFactory makePanel, QObject* parent)
    : QObject(parent),
      defaults_(defaults),
      services_(std::move(services)),
      makePanel_(std::move(makePanel)),
      hotKey_(services_.hotKeys, services_.events) {
    // Without a store the launcher runs on default values and the initial shortcuts, and the
    // setters change memory only.
    if (!defaults_) {
        shortcuts_ = LauncherShortcut::initial();
        return;
    }
    enabled_ = defaults_->boolean(enabledKey, true);
    includeFavorites_ = defaults_->boolean(favoritesKey, true);
    includeRules_ = defaults_->boolean(rulesKey, true);
    replaceSpotlight_ = defaults_->boolean(spotlightKey, false);
    // Tells a hot key that was never saved from one that cannot be decoded. The flag makes the
    // next write or removal call keepUnreadable() first.
    if (defaults_->contains(hotKeyKey)) {
        if (auto data = defaults_->data(hotKeyKey))
            if (auto decoded = decodeJson<KeyBinding>(*data)) binding_ = *decoded;
        hotKeyUnreadable_ = !binding_;
    }
    shortcuts_ = LauncherShortcut::load(*defaults_, &shortcutsUnreadable_);
}

AppLauncher::~AppLauncher() { loading_.cancel(); }

void AppLauncher::setIncludeFavorites(bool on) {
    includeFavorites_ = on;
    if (defaults_) defaults_->set(favoritesKey, on);
    emit changed();
}

void AppLauncher::setIncludeRules(bool on) {
    includeRules_ = on;
    if (defaults_) defaults_->set(rulesKey, on);
    emit changed();
}

void AppLauncher::setShortcuts(std::vector<LauncherShortcut> shortcuts) {
    shortcuts_ = std::move(shortcuts);
    if (defaults_)
        if (auto bytes = LauncherShortcut::encode(shortcuts_)) {
            const QString key = QString::fromLatin1(LauncherShortcut::storageKey);
            // Has to run before set() replaces the old bytes. The exchange clears the flag, so it
            // happens once.
            if (std::exchange(shortcutsUnreadable_, false)) defaults_->keepUnreadable(key);
            defaults_->set(key, *bytes);
        }
    emit changed();
}

void AppLauncher::setSpotlightActive(bool active) {
    spotlightActive_ = active;
    emit changed();
}

void AppLauncher::setLoadFailed(bool failed) {
    loadFailed_ = failed;
    emit changed();
}

void AppLauncher::start(LauncherHost& host) {
    host_ = &host;
    hostLifetime_ = host.lifetime();
    // The closure can outlive the host, so it checks this guarded pointer before it uses the raw
    // one.
    QPointer<QObject> lifetime = hostLifetime_;
    LauncherHost* weakHost = &host;
    hotKey_.open = [lifetime, weakHost] {
        if (lifetime) weakHost->toggleLauncher();
    };
    suspended_ = false;
    if (enabled_) registerSaved();
}

void AppLauncher::present() {
    auto* h = host();
    if (!enabled_ || suspended_ || !h) return;
    // An earlier list stays in use while the scan runs; the panel does not wait for it.
    refresh(false);
    // Made on first use and kept for later calls. A factory may return null, hence the check
    // before presenting.
    if (!panel_) panel_ = makePanel_ ? makePanel_() : std::make_unique<LauncherPanel>();
    setLoadFailed(false);
    if (panel_) panel_->present(*this, h->library());
}

void AppLauncher::dismissPanel() {
    if (panel_) panel_->dismiss();
}

void AppLauncher::reservationChanged() {
    if (auto* h = host()) h->launcherReservationChanged();
}

void AppLauncher::setEnabled(bool on) {
    enabled_ = on;
    emit changed();
    // A key rule may have taken Command-Space while the launcher was off; the rule wins and the
    // replacement setting is turned off.
    if (on && spotlightConflict() && replaceSpotlight_) setSpotlight(false);
    if (auto* h = host()) h->updateBindings();
    if (defaults_) defaults_->set(enabledKey, on);
    if (on) {
        if (!suspended_) registerSaved();
    } else {
        dismissPanel();
        setLoadFailed(false);
        unregister();
        loading_.cancel();
        loading_ = {};
        // A cancelled scan returns without touching scanning_, so it is cleared here; otherwise
        // refresh() would refuse every later scan.
        scanning_ = false;
        emit changed();
    }
    reservationChanged();
}

void AppLauncher::setSpotlight(bool on) {
    if (on && spotlightConflict()) return;
    replaceSpotlight_ = on;
    if (defaults_) defaults_->set(spotlightKey, on);
    emit changed();
    auto* h = host();
    if (h) h->updateBindings();
    // Access is asked for only when the replacement is really in effect: a host, the launcher
    // enabled and the setting on.
    if (h && enabled_ && replaceSpotlight_ && !h->isTrustedNow()) h->requestAccess();
    reservationChanged();
}

bool AppLauncher::spotlightConflict() const {
    auto* h = host();
    if (!h) return false;
    // Only an enabled key rule with exactly Command and space counts; one that adds Shift does not
    // conflict.
    for (const auto& rule : h->automations().rules())
        if (rule.enabled && rule.trigger == AutomationRule::Trigger::key && rule.binding.key &&
            rule.binding.key->code == space && rule.binding.modifiers == command)
            return true;
    return false;
}

std::vector<LauncherButton> AppLauncher::buttons(const std::vector<AutomationRule>& rules) const {
    std::vector<LauncherButton> out;
    for (const auto& shortcut : shortcuts_)
        if (auto b = shortcut.button(*this, rules); b.available) out.push_back(std::move(b));
    return out;
}

std::vector<AutomationRule> AppLauncher::actions() const {
    auto* h = host();
    if (!includeRules_ || !h) return {};
    return h->automations().manualRules();
}

void AppLauncher::refresh(bool force) {
    if (!enabled_ || scanning_) return;
    // force skips the interval but not the two checks above. lastScan_ is set when a scan
    // finishes, so a cancelled one does not delay the next.
    if (!force && lastScan_ && mainExecutor().now() - *lastScan_ < rescanInterval) return;
    scanning_ = true;
    emit changed();
    ApplicationCatalog::Sources sources{services_.folders, services_.bundles, services_.ownBundlePath, QLocale()};
    loading_ = spawn(scan(QPointer<AppLauncher>(this), std::move(sources), scanner_));
}

Task<> AppLauncher::scan(QPointer<AppLauncher> self, ApplicationCatalog::Sources sources,
                         std::shared_ptr<SerialExecutor> executor) {
    // The launcher may be destroyed or the task cancelled while this is suspended, so both are
    // checked again after the wait before self is written. The shared executor pointer keeps the
    // executor alive meanwhile.
    TaskState* task = co_await currentTask();
    // Cancelled or gone before it started.
    if ((task && task->isCancelled()) || !self) co_return;
    auto items = co_await ApplicationCatalog::scan(std::move(sources), *executor);
    if ((task && task->isCancelled()) || !self) co_return;
    self->applications_ = std::move(items);
    self->lastScan_ = mainExecutor().now();
    self->scanning_ = false;
    emit self->changed();
}

std::optional<QString> AppLauncher::install(const KeyBinding& binding) {
    auto* h = host();
    if (!h) return L(QStringLiteral("Søket er ikke tilgjengelig."));
    // Checks come first, then registration, then saving, so a refused binding leaves the previous
    // one registered and stored. At start installed_ is empty and binding_ equals the argument, so
    // the key is registered but not written again. Returns the text to show, or nothing on
    // success.
    if (auto problem = hotKey_.problem(binding, h->switcherShortcuts(), h->automations().rules())) return problem;
    if (!installed_ || *installed_ != binding) {
        if (!hotKey_.registerBinding(binding))
            return L(QStringLiteral("Snarveien er i bruk eller kunne ikke registreres. Velg en annen."));
        installed_ = binding;
    }
    if (!binding_ || *binding_ != binding) {
        binding_ = binding;
        if (defaults_)
            if (auto bytes = encodeJson(binding)) {
                if (std::exchange(hotKeyUnreadable_, false)) defaults_->keepUnreadable(hotKeyKey);
                defaults_->set(hotKeyKey, *bytes);
            }
    }
    problem_.reset();
    emit changed();
    return std::nullopt;
}

std::optional<QString> AppLauncher::assign(const KeyBinding& binding) {
    const auto before = installed_;
    auto refused = install(binding);
    // The host hears of it only when the registered key really changed, not after a refusal or a
    // repeat of the same key.
    if (installed_ != before) reservationChanged();
    return refused;
}

void AppLauncher::removeHotKey() {
    unregister();
    // Unlike unregister(), this forgets the wanted key too, so resume() has nothing to bring back.
    binding_.reset();
    if (defaults_) {
        if (std::exchange(hotKeyUnreadable_, false)) defaults_->keepUnreadable(hotKeyKey);
        defaults_->remove(hotKeyKey);
    }
    emit changed();
    reservationChanged();
}

void AppLauncher::registerSaved() {
    if (!binding_) return;
    if (auto refused = install(*binding_)) {
        unregister();
        // Set after unregister(), which clears problem_. The saved binding stays, so a later
        // resume or enable tries it again.
        problem_ = refused;
        emit changed();
    }
}

void AppLauncher::unregister() {
    hotKey_.unregister();
    installed_.reset();
    problem_.reset();
    emit changed();
}

void AppLauncher::suspend() {
    suspended_ = true;
    dismissPanel();
    setLoadFailed(false);
    unregister();
}

void AppLauncher::resume() {
    suspended_ = false;
    if (enabled_) registerSaved();
}

void AppLauncher::choose(const LauncherResult& result) {
    bool done = false;
    if (auto* item = result.asItem()) {
        const QString path = item->url.toLocalFile();
        // The program itself: its settings, never a second copy.
        if (!services_.ownBundlePath.isEmpty() && resolvedPath(path) == resolvedPath(services_.ownBundlePath)) {
            dismissPanel();
            setLoadFailed(false);
            if (auto* h = host()) h->showSettingsFromLauncher(h->accessTrusted());
            return;
        }
        // The checks run left to right, so open() is reached only for a local file that exists.
        done = item->url.isLocalFile() && QFileInfo::exists(path) && services_.workspace &&
               services_.workspace->open(item->url);
        if (!done) {
            setLoadFailed(true);
            // A failed open may mean the list is out of date, so the scan is forced.
            refresh(true);
            return;
        }
    } else if (auto* text = result.asCalculation()) {
        if (services_.pasteboard) {
            services_.pasteboard->clearContents();
            done = services_.pasteboard->setString(*text);
        }
    } else if (auto* rule = result.asRule()) {
        auto* h = host();
        // includeRules_ is tested again because the setting can change after the result was
        // listed.
        done = includeRules_ && h && h->automations().runManually(*rule);
    }
    // On failure the panel is not dismissed, so the load-failed state can be shown.
    if (!done) {
        setLoadFailed(true);
        return;
    }
    dismissPanel();
    setLoadFailed(false);
}

}  // namespace ovinta
