#pragma once
// What the switcher panel shows, decided from the stored settings and the display options: the
// row's PanelContentPlan at every prepare, and while the row is on screen its Dock badges (read
// once a second) and window titles (read once), published as updates for the row to apply.
//
// Each setting keeps the moment it has always been read at: the plan's settings when the plan is
// built; the hover quit button's settings followed as they change (quitSettingsChanged); the
// strip's Reduce Motion and "navigation.centerPointer" at every selection change
// (stripEnvironment()); the fades' durations at every fade (fades()). Main thread only.
#include "model/gallery_style.h"
#include "panel/gallery_item.h"
#include "panel/navigable_strip.h"
#include "panel/panel_content_plan.h"
#include "panel/panel_environment.h"
#include "panel/panel_fade.h"
#include "panel/panel_services.h"
#include "panel/quit_hover.h"
#include "platform/running_application.h"
#include "runtime/task.h"
#include "windows/app_badge.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>
#include <vector>

namespace ovinta {

class DisplayOptions;
class DockBadges;
class PanelHost;
class UserDefaults;

class PanelPresentation final : public QObject {
    Q_OBJECT
public:
    // Any service may be missing: no defaults gives every setting its default, no display
    // options the default environment, no Accessibility (or Workspace) no badges and no titles.
    explicit PanelPresentation(PanelServices services, QObject* parent = nullptr);
    ~PanelPresentation() override;

    // The row or grid of `style` with these tiles in `available` points; a "Galleri" or "Fokus"
    // style shows as the compact row (the boards draw themselves).
    PanelContentPlan plan(const GalleryStyle& style, std::vector<GalleryItem> items, QSizeF available) const;
    // The session's row: the tiles of `apps` (the host's applications), the host's selection and
    // confirmation.
    PanelContentPlan plan(PanelHost& host, const std::vector<RunningApplicationPtr>& apps, const GalleryStyle& style,
                          QSizeF available) const;
    // A preview of `style` with these sample items: every stored setting at its default, the
    // default display environment, no pointer tracking and no window titles.
    static PanelContentPlan preview(const GalleryStyle& style, std::vector<GalleryItem> items, QSizeF available);
    // The plan from these settings, with none of a session's state: what a row embedded in a
    // board is drawn from. Either service may be missing.
    static PanelContentPlan build(const GalleryStyle& style, std::vector<GalleryItem> items, QSizeF available,
                                  const UserDefaults* defaults, const DisplayOptions* display);

    // Read now.
    PanelEnvironment environment() const;
    NavigableStrip::Environment stripEnvironment() const;
    PanelFade::Timings fades() const;
    QuitHover::Settings quitSettings() const;

    // The row of `plan`, showing `apps`, went on screen: starts the Dock badges and, when the
    // plan names its tiles by window title, the titles. Ends what an earlier row started.
    void watch(const PanelContentPlan& plan, std::vector<RunningApplicationPtr> apps);
    // The row left the panel (dropped, or handed to the fade-out): nothing more is published for it.
    void stopWatching();

    // While watching: the badge reader (none without its services) and the title task.
    const DockBadges* badges() const { return badges_.get(); }
    const TaskHandle<void>& titleTask() const { return titles_; }

signals:
    void badgesChanged(const ovinta::AppBadges& badges);
    // The row's items with their window titles as names.
    void itemsChanged(const std::vector<ovinta::GalleryItem>& items);
    // Emitted on every write of either setting, also of an equal value.
    void quitSettingsChanged(const ovinta::QuitHover::Settings& settings);

private:
    static Task<void> readTitles(QPointer<PanelPresentation> self, int generation,
                                 Task<std::optional<std::vector<GalleryItem>>> read);

    PanelServices services_;
    std::unique_ptr<DockBadges> badges_;
    TaskHandle<void> titles_;
    // Counts the rows watched, so that a late title reading of an earlier one is dropped.
    int generation_ = 0;
};

}  // namespace ovinta
