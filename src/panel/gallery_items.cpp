/*
 * Builds a session's tiles in application order, then lets a row replace their names with window
 * titles. The titles are read by one child task per application, all writing into one shared list
 * that is handed back only after every child has finished.
 */
#include "panel/gallery_items.h"

#include "runtime/localization.h"
#include "windows/window_access.h"

#include <memory>

namespace ovinta {

std::vector<GalleryItem> buildGalleryItems(const std::vector<RunningApplicationPtr>& apps, qint32 origin) {
    std::vector<GalleryItem> items;
    items.reserve(apps.size());
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const auto& app = apps[i];
        GalleryItem item;
        // A null application still gets a tile, so tile positions keep matching the application
        // list.
        if (app) {
            item.icon = app->icon();
            const auto name = app->localizedName();
            item.name = name ? *name : QStringLiteral("App");
            if (app->processIdentifier() == origin) item.detail = L(QStringLiteral("Aktiv nå"));
        } else {
            item.name = QStringLiteral("App");
        }
        if (!item.detail && i == 1) item.detail = L(QStringLiteral("Forrige app"));
        items.push_back(std::move(item));
    }
    return items;
}

bool readsRowTitles(const GalleryStyle& style) {
    // An unset title option counts as off.
    return style.layout == GalleryStyle::Layout::row && style.savedRowTitle.value_or(false) &&
           style.names != GalleryStyle::Names::none;
}

namespace {
struct TitleWork {
    std::vector<GalleryItem> items;
};

Task<void> readOne(std::shared_ptr<WindowAccess> access, qint32 pid, std::size_t index, std::shared_ptr<TitleWork> work) {
    auto title = co_await access->focusedTitle(pid);
    // Each reader writes only the name at its own index, so the order in which they finish does
    // not matter.
    if (title && !title->isEmpty() && index < work->items.size()) work->items[index].name = *title;
}
}  // namespace

// The lists are taken by value to survive suspension; accessibility is a reference and must
// outlive the task.
Task<std::optional<std::vector<GalleryItem>>> readRowTitles(Accessibility& accessibility, std::vector<qint32> pids,
                                                            std::vector<GalleryItem> items) {
    if (pids.size() != items.size()) co_return std::nullopt;
    auto work = std::make_shared<TitleWork>();
    work->items = std::move(items);
    TaskState* self = co_await currentTask();
    {
        TaskGroup group(self);
        for (std::size_t i = 0; i < pids.size(); ++i) group.add(readOne(WindowAccess::make(accessibility), pids[i], i, work));
        co_await group.waitAll();
    }
    // Checked after the wait, so a cancelled run returns nothing rather than a partly renamed
    // list.
    if (self && self->isCancelled()) co_return std::nullopt;
    co_return std::move(work->items);
}

}  // namespace ovinta
