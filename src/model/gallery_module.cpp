/*
 * Gives each board module its symbol name and title. The switch has no default, so compilers that
 * check enum switches can point out an unhandled module; a value outside the enum gets an empty
 * string.
 */
#include "model/gallery_module.h"

#include "runtime/localization.h"

namespace ovinta {

QString symbol(GalleryModule m) {
    switch (m) {
    case GalleryModule::music: return QStringLiteral("music.note");
    case GalleryModule::files: return QStringLiteral("folder");
    case GalleryModule::conversations: return QStringLiteral("bubble.left.and.bubble.right");
    case GalleryModule::tabs: return QStringLiteral("macwindow.on.rectangle");
    case GalleryModule::shortcuts: return QStringLiteral("square.grid.2x2");
    case GalleryModule::quit: return QStringLiteral("xmark.app");
    }
    return {};
}

QString title(GalleryModule m) { return displayTitle(m); }

}  // namespace ovinta
