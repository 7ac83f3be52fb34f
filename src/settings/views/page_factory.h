#pragma once
// Builds the page view for a settings page, anew for every change of page (and for every visit
// of the About page). The pages' own issues register their builders here; a page without one
// shows its localised title and symbol as a content-unavailable view.
#include "settings/settings_context.h"
#include "settings/settings_page.h"

#include <functional>
#include <map>

class QWidget;

namespace ovinta {

// What a page view is given: the context with the model objects it edits, and, for the About
// page, where it returns to and the action that returns there.
struct PageArguments {
    const SettingsContext& context;
    SettingsPage page;
    SettingsPage aboutDestination;
    std::function<void()> resume;
};

class PageFactory {
public:
    using Builder = std::function<QWidget*(const PageArguments&)>;

    // With every page registered so far.
    static PageFactory standard();

    void set(SettingsPage page, Builder builder) { builders_[page] = std::move(builder); }
    bool has(SettingsPage page) const { return builders_.count(page) > 0; }
    // A new page view; the caller takes it.
    QWidget* make(const PageArguments& arguments) const;
    // Told of every page about to be built, before its builder runs.
    void setWillMake(std::function<void(SettingsPage)> willMake) { willMake_ = std::move(willMake); }

    // The stand-in of a page that is not built yet.
    static QWidget* placeholder(SettingsPage page);

private:
    std::map<SettingsPage, Builder> builders_;
    std::function<void(SettingsPage)> willMake_;
};

}  // namespace ovinta
