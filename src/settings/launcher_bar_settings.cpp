/*
 * Presents the launcher's quick choices and reveal settings to a settings page and carries its
 * edits back. Reads go to the launcher, library, automation store and defaults at each call, and
 * their change signals are merged into one. List edits copy the launcher's shortcuts, alter the
 * copy and assign it whole, so the launcher is never left with a half-made list. Positions passed
 * in are offsets in the full list, hidden entries included.
 */
#include "settings/launcher_bar_settings.h"

#include "automation/automation_store.h"
#include "launcher/app_launcher.h"
#include "launcher/launch_item.h"
#include "model/gallery_library.h"
#include "platform/display_options.h"
#include "platform/user_defaults.h"
#include "runtime/localization.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
QString key(const char* name) { return QString::fromLatin1(name); }
}  // namespace

LauncherBarSettings::LauncherBarSettings(AppLauncher& launcher, GalleryLibrary& library, AutomationStore& automations,
                                         UserDefaults& defaults, DisplayOptions* displayOptions, QObject* parent)
    : QObject(parent),
      launcher_(launcher),
      library_(library),
      automations_(automations),
      defaults_(defaults),
      displayOptions_(displayOptions) {
    connect(&launcher_, &AppLauncher::changed, this, &LauncherBarSettings::changed);
    connect(&library_, &GalleryLibrary::configChanged, this, &LauncherBarSettings::changed);
    connect(&automations_, &AutomationStore::rulesChanged, this, &LauncherBarSettings::changed);
    connect(&automations_, &AutomationStore::pausedChanged, this, &LauncherBarSettings::changed);
    connect(&automations_, &AutomationStore::problemsChanged, this, &LauncherBarSettings::changed);
    // The defaults report every key, so only those the reveal settings recognise are passed on.
    connect(&defaults_, &UserDefaults::changed, this, [this](const QString& changedKey) {
        if (LauncherMotion::isKey(changedKey)) emit changed();
    });
    if (displayOptions_) connect(displayOptions_, &DisplayOptions::reduceMotionChanged, this, &LauncherBarSettings::changed);
}

LauncherMotion LauncherBarSettings::motion() const {
    return LauncherMotion::read(defaults_, displayOptions_ && displayOptions_->reduceMotion());
}

void LauncherBarSettings::setStyle(LauncherMotion::Style style) { defaults_.set(key(LauncherMotion::styleKey), rawValue(style)); }
void LauncherBarSettings::setShowHints(bool on) { defaults_.set(key(LauncherMotion::hintsKey), on); }
void LauncherBarSettings::setAnimate(bool on) { defaults_.set(key(LauncherMotion::animateKey), on); }

// NaN has to be turned away first, because clamp would let it through. Finite values are pulled
// into the range: 50 is stored as 180 and 1000 as 900.
void LauncherBarSettings::setDuration(double ms) {
    if (!std::isfinite(ms)) return;
    defaults_.set(key(LauncherMotion::durationKey), std::clamp(ms, shortest, longest));
}

// The duration matters only when something will move, so it takes both the animation switch and
// Reduce Motion being off.
bool LauncherBarSettings::showsDuration() const {
    const LauncherMotion m = motion();
    return m.enabled && !m.reduceMotion;
}

QString LauncherBarSettings::motionFooterText() const {
    return L(motion().reduceMotion ? reducedFooter : motionFooter);
}

std::vector<AutomationRule> LauncherBarSettings::rules() const { return automations_.manualRules(); }

// The manual rules are fetched once, so each button is judged against the same set.
std::vector<LauncherButton> LauncherBarSettings::buttons() const {
    const auto manual = rules();
    std::vector<LauncherButton> out;
    for (const auto& shortcut : launcher_.shortcuts()) out.push_back(shortcut.button(launcher_, manual));
    return out;
}

std::vector<LauncherButton> LauncherBarSettings::visibleButtons() const { return launcher_.buttons(rules()); }

// Keeps two counts: offset numbers every entry, while key numbers the available ones only. With
// three entries and the second unavailable, the offsets are 0, 1, 2, the keys 0, none, 1, and the
// statuses "⌘1", "Skjult", "⌘2". The edits take the offset, never the key.
std::vector<LauncherBarSettings::Row> LauncherBarSettings::rows() const {
    std::vector<Row> out;
    const auto all = buttons();
    int visible = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Row row;
        row.button = all[i];
        row.offset = int(i);
        if (all[i].available) {
            // The key counts from zero and the shown digit from one, hence the added 1 below.
            row.key = visible++;
            row.status = QStringLiteral("⌘%1").arg(*row.key + 1);
        } else {
            row.status = L(hidden);
        }
        row.canMoveUp = i > 0;
        row.canMoveDown = i + 1 < all.size();
        out.push_back(std::move(row));
    }
    return out;
}

// Offers only what is not yet a quick choice, comparing complete shortcuts for equality. A full
// list disables the menu but its sections are still filled in.
LauncherBarSettings::Menu LauncherBarSettings::menu() const {
    Menu m;
    const auto& list = launcher_.shortcuts();
    const auto listed = [&list](const LauncherShortcut& s) { return std::find(list.begin(), list.end(), s) != list.end(); };
    m.enabled = int(list.size()) < LauncherShortcut::maximumCount;
    const auto manual = rules();
    for (LauncherScope scope : allCases<LauncherScope>()) {
        const auto shortcut = LauncherShortcut::filter(scope);
        if (listed(shortcut)) continue;
        // A filter that is unavailable stays in the menu, marked as not enabled, whereas one
        // already listed is left out.
        m.filters.push_back({scope, displayTitle(scope), symbolOf(scope), shortcut.button(launcher_, manual).available});
    }
    // Files from the gallery, and rules below, appear only if the launcher includes that kind at
    // all; otherwise their section stays empty.
    if (launcher_.includeFavorites())
        for (const QUrl& url : library_.config().launcherItems())
            if (!listed(LauncherShortcut::file(url))) m.gallery.push_back({url, LaunchItem::of(url).name});
    if (launcher_.includeRules())
        for (const auto& rule : manual)
            if (!listed(LauncherShortcut::rule(rule.id))) m.rules.push_back({rule.id, rule.title()});
    return m;
}

QString LauncherBarSettings::counter() const {
    return QStringLiteral("%1 av %2").arg(launcher_.shortcuts().size()).arg(LauncherShortcut::maximumCount);
}

// Both refusals come before the assignment, so a rejected shortcut never reaches the launcher.
// With eight entries even a new one returns false.
bool LauncherBarSettings::append(const LauncherShortcut& shortcut) {
    auto list = launcher_.shortcuts();
    if (int(list.size()) >= LauncherShortcut::maximumCount) return false;
    if (std::find(list.begin(), list.end(), shortcut) != list.end()) return false;
    list.push_back(shortcut);
    launcher_.setShortcuts(std::move(list));
    return true;
}

// The range test is what makes the moves harmless at the ends: moveUp(0) asks for 0 and -1, and
// moveDown on the last entry asks for one past it, and both return without a change. It must run
// on the signed values, since -1 cast to size_t becomes a huge index.
void LauncherBarSettings::swap(int a, int b) {
    auto list = launcher_.shortcuts();
    if (a < 0 || b < 0 || a >= int(list.size()) || b >= int(list.size())) return;
    std::swap(list[std::size_t(a)], list[std::size_t(b)]);
    launcher_.setShortcuts(std::move(list));
}

void LauncherBarSettings::moveUp(int offset) { swap(offset, offset - 1); }
void LauncherBarSettings::moveDown(int offset) { swap(offset, offset + 1); }

// Erasing from a copy keeps the argument valid during the search even if it refers to an entry of
// the launcher's own list. The list is assigned even when nothing matched.
void LauncherBarSettings::remove(const LauncherShortcut& shortcut) {
    auto list = launcher_.shortcuts();
    std::erase(list, shortcut);
    launcher_.setShortcuts(std::move(list));
}

FileChooserRequest LauncherBarSettings::chooserRequest() {
    FileChooserRequest request;
    request.kind = FileChooserRequest::Kind::filesAndFolders;
    request.multiple = false;
    request.prompt = L(choosePrompt);
    return request;
}

// An empty answer means the panel was cancelled. The request allows a single item, so the first is
// the whole choice, and append() still applies its limit and duplicate checks.
void LauncherBarSettings::choose(FileChooser& chooser) {
    const QList<QUrl> chosen = chooser.choose(chooserRequest());
    if (!chosen.isEmpty()) append(LauncherShortcut::file(chosen.front()));
}

}  // namespace ovinta
