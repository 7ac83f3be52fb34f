/*
 * Keeps a table from settings page to builder function and makes a page view on request.
 * standard() fills the table, and make() runs the will-make hook, then the page's builder, and
 * falls back to placeholder() when no view comes of it. The hook and the look pages' builders hold
 * the same memory object, so the order of hook before builder decides what a new look page still
 * remembers.
 */
#include "settings/views/page_factory.h"

#include "runtime/localization.h"
#include "settings/settings_catalog.h"
#include "settings/style_form_page.h"
#include "settings/views/about_ovinta_view.h"
#include "settings/views/behavior_settings_view.h"
#include "settings/views/automation_settings_view.h"
#include "settings/views/content_unavailable_view.h"
#include "settings/views/gallery_settings_view.h"
#include "settings/views/lid_settings_view.h"
#include "settings/views/music_settings_view.h"
#include "settings/views/launcher_settings_view.h"
#include "settings/views/shortcut_controls_view.h"
#include "settings/views/style_controls.h"
#include "settings/views/theme_library_view.h"
#include "settings/views/update_settings_view.h"

namespace ovinta {

PageFactory PageFactory::standard() {
    PageFactory pages;
    pages.set(SettingsPage::behavior, [](const PageArguments& a) { return new BehaviorSettingsView(a.context); });
    pages.set(SettingsPage::keys, [](const PageArguments& a) { return new ShortcutControlsView(a.context.preferences); });
    pages.set(SettingsPage::updates, [](const PageArguments& a) { return new UpdateSettingsView(a.context); });
    pages.set(SettingsPage::about,
              [](const PageArguments& a) { return new AboutOvintaView(a.context, a.aboutDestination, a.resume); });
    pages.set(SettingsPage::rules, &AutomationSettingsView::make);
    pages.set(SettingsPage::lid, [](const PageArguments& a) { return new LidSettingsView(a.context); });
    // The four look pages are one form; they share the style from before the first preset,
    // which any other page forgets.
    auto memory = std::make_shared<StyleForm::Memory>();
    // A move from theme to edge keeps priorDimensions, since styleFormPage() knows both pages. A
    // move from theme to music and then to edge finds it reset, because the hook ran for music in
    // between.
    pages.setWillMake([memory](SettingsPage page) {
        if (!styleFormPage(page)) memory->priorDimensions.reset();
    });
    for (SettingsPage page : {SettingsPage::layout, SettingsPage::theme, SettingsPage::edge, SettingsPage::labels})
        pages.set(page, [memory](const PageArguments& a) -> QWidget* {
            // The result of styleFormPage() is dereferenced unchecked, so a page added to this
            // loop must be one that it maps.
            return StyleControls::make(a.context, *styleFormPage(a.page), memory);
        });
    pages.set(SettingsPage::music, [](const PageArguments& a) { return new MusicSettingsView(a.context); });
    pages.set(SettingsPage::launcher, &LauncherSettingsView::make);
    pages.set(SettingsPage::gallery, [](const PageArguments& a) { return new GallerySettingsView(a.context); });
    pages.set(SettingsPage::themes,
              [](const PageArguments& a) { return new ThemeLibraryView(a.context.looks, a.context.workspace); });
    return pages;
}

QWidget* PageFactory::make(const PageArguments& arguments) const {
    if (willMake_) willMake_(arguments.page);
    // A page with no entry, an entry holding an empty function or a builder that returns null all
    // end at the placeholder. The test of it->second matters because calling an empty
    // std::function throws.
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
