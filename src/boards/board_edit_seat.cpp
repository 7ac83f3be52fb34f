/*
 * Connects an open layout edit to its board host: how the edit ends and when the catalog's tabs
 * follow it.
 */
#include "boards/board_edit_seat.h"

#include "windows/window_catalog.h"

namespace ovinta {

std::function<void(bool)> BoardEditSeat::finishing(BoardHostRef host) {
    return [host](bool save) {
        // Looked up only when the edit ends, so a late finish after the host's lifetime object is
        // gone does nothing.
        if (BoardHost* h = host.get()) h->finishGalleryEdit(save);
    };
}

bool BoardEditSeat::editsTabs(BoardHost& host) {
    BoardEditor* editor = host.galleryEditor();
    return editor && editor->layout().modules().count(GalleryModule::tabs) > 0;
}

void BoardEditSeat::followTabs(BoardHost& host, WindowCatalog& catalog, bool& shown) {
    const bool tabs = editsTabs(host);
    if (tabs == shown) return;
    shown = tabs;
    catalog.setTabs(tabs, host.apps());
}

}  // namespace ovinta
