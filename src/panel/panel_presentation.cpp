/*
 * Gathers the stored settings and display options into one plan for a row, then keeps a shown row
 * current through signals. Every plan comes from build(); the overloads choose the services and
 * add a session's or a preview's state. watch() starts the badge reader and the title task for one
 * row, and stopWatching() ends both. The generation counter ties a title reading to the row it was
 * started for, so a late result can't reach the next one.
 */
#include "panel/panel_presentation.h"

#include "model/strip_mode.h"
#include "panel/gallery_interaction.h"
#include "panel/gallery_items.h"
#include "panel/panel_host.h"
#include "platform/display_options.h"
#include "platform/user_defaults.h"
#include "windows/dock_badges.h"

namespace ovinta {

PanelPresentation::PanelPresentation(PanelServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // Either key sends both settings, read afresh at that moment. With `this` as context the
    // connection ends with this object.
    if (UserDefaults* defaults = services_.defaults)
        connect(defaults, &UserDefaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String(QuitHover::enabledKey) || key == QLatin1String(QuitHover::delayKey))
                emit quitSettingsChanged(quitSettings());
        });
}

// Ends the badge reader and the title task while the members they use still exist.
PanelPresentation::~PanelPresentation() { stopWatching(); }

namespace {

NavigableStrip::Environment stripEnvironment(const UserDefaults* defaults, const DisplayOptions* display) {
    const bool reduceMotion = display && display->reduceMotion();
    return defaults ? NavigableStrip::Environment::stored(*defaults, reduceMotion)
                    : NavigableStrip::Environment{reduceMotion, false};
}

QuitHover::Settings quitSettings(const UserDefaults* defaults) {
    return defaults ? QuitHover::Settings::stored(*defaults) : QuitHover::Settings{};
}

}  // namespace

PanelEnvironment PanelPresentation::environment() const { return PanelEnvironment::of(services_.display); }

NavigableStrip::Environment PanelPresentation::stripEnvironment() const {
    // Qualified because the member's own name hides the free function; unqualified, the call would
    // look up this member and not compile.
    return ovinta::stripEnvironment(services_.defaults, services_.display);
}

PanelFade::Timings PanelPresentation::fades() const {
    return PanelFade::timings(services_.defaults, services_.display && services_.display->reduceMotion());
}

QuitHover::Settings PanelPresentation::quitSettings() const { return ovinta::quitSettings(services_.defaults); }

PanelContentPlan PanelPresentation::build(const GalleryStyle& style, std::vector<GalleryItem> items, QSizeF available,
                                          const UserDefaults* defaults, const DisplayOptions* display) {
    PanelContentPlan plan;
    plan.style = style;
    // The boards come later; until their factory is there they show as the compact row.
    if (style.layout == GalleryStyle::Layout::gallery || style.layout == GalleryStyle::Layout::focus)
        plan.style.layout = GalleryStyle::Layout::row;
    const StripMode mode = defaults ? compactStripMode(*defaults) : StripMode::circular;
    // Placed after the layout change and before the items are moved away: it measures the layout
    // really shown and needs their count.
    plan.metrics = GalleryMetrics(plan.style, int(items.size()), available, mode);
    plan.environment = PanelEnvironment::of(display);
    plan.centerOnOpen = defaults && NavigableStrip::compactCenterOnOpen(*defaults);
    plan.strip = ovinta::stripEnvironment(defaults, display);
    // Without defaults the hover motion keeps its initial values, but Reduce Motion is still taken
    // from the display.
    if (defaults) plan.motion = IconHoverMotion::stored(*defaults, plan.environment.reduceMotion);
    else plan.motion.reduceMotion = plan.environment.reduceMotion;
    plan.quit = ovinta::quitSettings(defaults);
    plan.items = std::move(items);
    // Read from the style as given: a board shown as the row keeps its names.
    plan.windowTitles = readsRowTitles(style);
    return plan;
}

PanelContentPlan PanelPresentation::plan(const GalleryStyle& style, std::vector<GalleryItem> items,
                                         QSizeF available) const {
    return build(style, std::move(items), available, services_.defaults, services_.display);
}

PanelContentPlan PanelPresentation::preview(const GalleryStyle& style, std::vector<GalleryItem> items,
                                            QSizeF available) {
    // Null services make build() fall back to the default for each setting.
    PanelContentPlan plan = build(style, std::move(items), available, nullptr, nullptr);
    plan.preview = true;
    // Cleared afterwards because build() sets it from the style alone, which may ask for window
    // titles.
    plan.windowTitles = false;
    return plan;
}

PanelContentPlan PanelPresentation::plan(PanelHost& host, const std::vector<RunningApplicationPtr>& apps,
                                         const GalleryStyle& style, QSizeF available) const {
    PanelContentPlan p = plan(style, buildGalleryItems(apps, host.origin()), available);
    // The host's state as it is now; the plan is a snapshot and doesn't follow later changes.
    p.selection = host.interaction().value();
    p.autoSelect = host.selectOnRelease();
    p.confirmation = host.confirmationLabel();
    return p;
}

void PanelPresentation::watch(const PanelContentPlan& plan, std::vector<RunningApplicationPtr> apps) {
    // Comes first so that the earlier row's reader is gone and the generation passed to
    // readTitles() below is already the new row's.
    stopWatching();
    if (services_.accessibility && services_.workspace && services_.defaults) {
        badges_ = std::make_unique<DockBadges>(services_.accessibility, services_.workspace, services_.defaults, apps);
        DockBadges* b = badges_.get();
        // The raw pointer is fine to capture because the reader is also the sender, so the
        // connection ends with it. Connected before start() so that badges published while
        // starting aren't missed.
        connect(b, &DockBadges::badgesChanged, this, [this, b] { emit badgesChanged(b->badges()); });
        badges_->start();
    }
    // Titles need only Accessibility, so they can be read even when the badges lack one of their
    // services.
    if (services_.accessibility && plan.windowTitles) {
        std::vector<qint32> pids;
        // A null application adds 0 instead of being skipped, which keeps the process list in step
        // with `apps`.
        for (const auto& a : apps) pids.push_back(a ? a->processIdentifier() : 0);
        titles_ = spawn(readTitles(QPointer<PanelPresentation>(this), generation_,
                                   readRowTitles(*services_.accessibility, std::move(pids), plan.items)));
    }
}

void PanelPresentation::stopWatching() {
    // Cancelling alone may come too late for a reading that has already finished; the new number
    // makes readTitles() drop its result.
    ++generation_;
    titles_.cancel();
    titles_ = {};
    if (badges_) badges_->stop();
    badges_.reset();
}

// Static, with a guarded pointer, because the coroutine can outlive the object. Nothing of the
// object is touched until the reading is done and the pointer is checked.
Task<void> PanelPresentation::readTitles(QPointer<PanelPresentation> self, int generation,
                                         Task<std::optional<std::vector<GalleryItem>>> read) {
    auto titled = co_await std::move(read);
    // `self` is tested before its generation is read. A reading without a result publishes
    // nothing, so the row keeps the names it has.
    if (!titled || !self || self->generation_ != generation) co_return;
    emit self->itemsChanged(*titled);
}

}  // namespace ovinta
