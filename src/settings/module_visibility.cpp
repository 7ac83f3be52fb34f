/*
 * Derives a module's row from the gallery's arrangement for one focus: whether it is on, its
 * title, and whether it leads to card editing. Changes go to the library, and nothing is cached
 * here.
 */
#include "settings/module_visibility.h"

#include "model/gallery_configuration.h"
#include "model/gallery_library.h"
#include "runtime/localization.h"
#include "settings/settings_context.h"

namespace ovinta {

ModuleVisibility::State ModuleVisibility::state(const GalleryConfiguration& config) const {
    const GalleryArrangement layout(config, focus);
    State s;
    bool ownSettings = false;
    for (const GalleryArrangement::Tile& tile : layout.tiles) {
        // Windows tiles never count, even when their module matches.
        if (tile.id.isWindows() || tile.module() != module) continue;
        if (!s.first) s.first = tile.id;
        ++s.tiles;
        ownSettings = ownSettings || tile.card || tile.contentScale();
    }
    // A single tile without a card or content scale keeps the module's own title; two tiles give
    // "Rediger kort (2)".
    s.editsCards = s.tiles > 1 || (s.tiles == 1 && ownSettings);
    s.on = GalleryLibrary::includes(config, module, focus);
    s.title = s.editsCards ? QStringLiteral("Rediger kort (%1)").arg(s.tiles) : displayTitle(module);
    return s;
}

ModuleVisibility::State ModuleVisibility::state(const GalleryLibrary& library) const {
    return state(library.config());
}

void ModuleVisibility::setOn(GalleryLibrary& library, bool on) const {
    library.inclusion(module, focus).set(on);
}

void ModuleVisibility::editCards(const SettingsContext& context) const {
    // The state is computed afresh, so the gallery opens at the current first tile, or with none
    // if no tile matches.
    if (context.editGallery) context.editGallery(focus, state(context.library).first);
}

}  // namespace ovinta
