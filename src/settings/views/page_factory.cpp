#include "settings/views/page_factory.h"

#include "runtime/localization.h"
#include "settings/settings_catalog.h"
#include "settings/views/automation_settings_view.h"
#include "settings/views/content_unavailable_view.h"

namespace ovinta {

PageFactory PageFactory::standard() {
    PageFactory factory;
    factory.set(SettingsPage::rules, &AutomationSettingsView::make);
    return factory;
}

QWidget* PageFactory::make(const PageArguments& arguments) const {
    if (auto it = builders_.find(arguments.page); it != builders_.end() && it->second)
        if (QWidget* view = it->second(arguments)) return view;
    return placeholder(arguments.page);
}

QWidget* PageFactory::placeholder(SettingsPage page) {
    auto* view = new ContentUnavailableView(symbol(page), displayTitle(page));
    view->setObjectName(QStringLiteral("pagePlaceholder"));
    return view;
}

}  // namespace ovinta
