/*
 * Decides when a tile's quit button shows and where it sits. A target, a change of settings or
 * both lead to restart(), which compares the process now pointed at with the one last waited for
 * and starts a timed wait only if they differ. When the wait ends, reveal() records the process,
 * and shows() compares that record with the current target. Listeners hear of it through changed()
 * and then ask again.
 */
#include "panel/quit_hover.h"

#include "platform/user_defaults.h"
#include "runtime/localization.h"
#include "windows/app_quit.h"

#include <algorithm>

namespace ovinta {

std::optional<QuitHover::Target> QuitHover::control(int index, const std::vector<RunningApplicationPtr>& apps,
                                                    qint32 ownPid, QObject* coordinator,
                                                    std::function<void(const AppQuit&)> showMenu) {
    if (index < 0 || index >= int(apps.size())) return std::nullopt;
    auto quit = AppQuit::make(apps[std::size_t(index)], ownPid);
    if (!quit) return std::nullopt;
    Target target;
    target.pid = quit->application()->processIdentifier();
    target.name = AppQuit::displayName(*quit->application());
    QPointer<QObject> weak(coordinator);
    // Holds its own copy of the quit control, so the action doesn't depend on the application
    // list. The weak pointer turns it into a no-op once the coordinator is gone.
    target.showMenu = [weak, quit = *quit, showMenu = std::move(showMenu)] {
        if (weak && showMenu) showMenu(quit);
    };
    return target;
}

QuitHover::Settings QuitHover::Settings::stored(const UserDefaults& defaults) {
    // std::min keeps a NaN, which never shows, as a negative delay does.
    return Settings{defaults.boolean(QString::fromLatin1(enabledKey), defaultEnabled),
                    std::min(defaults.number(QString::fromLatin1(delayKey), defaultDelay), longestDelay)};
}

QuitHover::QuitHover(GalleryStyle style, std::optional<double> windowHeight, bool thumbnail, Settings settings,
                     QObject* parent)
    : QObject(parent),
      style_(std::move(style)),
      windowHeight_(windowHeight),
      thumbnail_(thumbnail),
      enabled_(settings.enabled),
      delay_(settings.delay) {}

QuitHover::~QuitHover() { task_.cancel(); }

void QuitHover::setSettings(const Settings& settings) {
    // Set before setEnabled(), which may start a wait and must give it the new delay.
    delay_ = settings.delay;
    setEnabled(settings.enabled);
    emit changed();
}

void QuitHover::setTarget(std::optional<Target> target) {
    const bool had = target_.has_value();
    target_ = std::move(target);
    // A new target with the same process replaces name and action but neither hides the button nor
    // restarts its wait.
    restart();
    if (had || target_) emit changed();
}

void QuitHover::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    restart();
    emit changed();
}

// A wait under way keeps the delay it was given, but a change to 0 shows the button at once, since
// shows() tests for it.
void QuitHover::setDelay(double delay) {
    if (delay == delay_) return;
    delay_ = delay;
    emit changed();
}

bool QuitHover::shows() const {
    if (!enabled_ || !target_) return false;
    return delay_ == 0 || revealed_ == target_->pid;
}

// The wait restarts only when the tile's identity (the target's process, while the feature is
// on) changes.
void QuitHover::restart() {
    const std::optional<qint32> identity = enabled_ && target_ ? std::optional(target_->pid) : std::nullopt;
    if (identity == identity_) return;
    identity_ = identity;
    task_.cancel();
    task_ = {};
    revealed_.reset();
    // A delay of 0 is answered by shows() without a wait. Negative and NaN fail this test and
    // aren't 0 either, so the button stays hidden.
    if (identity && delay_ > 0) {
        task_ = spawn(wait(QPointer<QuitHover>(this), *identity, delay_));
    }
}

void QuitHover::reveal(qint32 pid) {
    // Drops a wait that ends after the pointer has moved to another process or the feature was
    // turned off.
    if (identity_ != pid) return;
    revealed_ = pid;
    emit changed();
}

Task<void> QuitHover::wait(QPointer<QuitHover> owner, qint32 pid, double delay) {
    const Duration wait = fromMilliseconds(delay);
    if (!co_await sleepFor(wait)) co_return;
    // Checked after the sleep because the tile may have been destroyed meanwhile.
    if (owner) owner->reveal(pid);
    co_return;
}

QString QuitHover::helpText(const QString& name) { return L(QStringLiteral("Avslutningsvalg for %@"), name); }

QRectF QuitHover::buttonFrame(QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    const double pad = 2 * style_.storedIconInset().value_or(6);
    const double icon = style_.iconSize();
    const bool grid = style_.layout == GalleryStyle::Layout::grid;
    // Height of the icon's area: as given for a window tile, the whole tile in a grid, otherwise
    // the icon and its padding.
    const double base = windowHeight_ ? *windowHeight_ : grid ? h : icon + pad;
    const double box = std::min(icon, std::max(base - pad, 0.0));
    const double zoom = style_.savedIconZoom().value_or(1);
    const double glyph = std::min(box, zoom * box * 0.8046875);
    // About a third of the drawn icon, held to 24..36 points so that it stays usable on small
    // icons and modest on large ones.
    const double r = std::clamp(glyph * 0.35, 24.0, 36.0);
    const double t = 0.18 * r;
    double right;
    double top;
    if (thumbnail_) {
        right = w - 5;
        top = 5;
    } else {
        const bool beside = grid && style_.displayedNames() != GalleryStyle::Names::none;
        // In a grid with names the icon sits in a leading column, so the corner is measured from
        // that column and not from the tile's middle.
        const double basis = beside ? icon + pad : w;
        // The button overhangs the icon's corner by t. Icon 64, no stored inset or zoom, tile 76
        // wide and no grid: glyph 51.5, r 24, t 4.32, right 68.07, top 7.93, so x is 44.07.
        right = basis / 2 + glyph / 2 + t;
        top = (base - glyph) / 2 - t;
    }
    // Keeps the button from passing the tile's right, left or top edge; in a tile narrower than
    // the button it starts at 0.
    const double x = std::max(std::min(w, right) - r, 0.0);
    const double y = std::max(top, 0.0);
    return QRectF(x, y, r, r);
}

}  // namespace ovinta
