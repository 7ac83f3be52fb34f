#pragma once
// The on/off control of one module on the "Galleri" board or in the "Fokus" layout. A switch
// bound to the library's inclusion, until the module sits on several tiles or on one with
// settings of its own: a switch would throw those away, so it becomes a button that opens the
// board editor on the module's first tile instead.
#include "model/gallery_arrangement.h"
#include "model/gallery_module.h"

#include <QString>

#include <optional>

namespace ovinta {

class GalleryConfiguration;
class GalleryLibrary;
struct SettingsContext;

struct ModuleVisibility {
    GalleryModule module = GalleryModule::music;
    // True: the "Fokus" layout; false: the "Galleri" board.
    bool focus = false;

    struct State {
        // False: the switch.
        bool editsCards = false;
        // The switch's reading.
        bool on = false;
        // The module's tiles, copies included.
        int tiles = 0;
        // The first of them, which the editor selects.
        std::optional<GalleryArrangement::Block> first;
        // "Rediger kort (N)" for the button; the module's name (the switch's hidden label).
        QString title;
    };

    // What the control shows for a configuration.
    State state(const GalleryConfiguration& config) const;
    State state(const GalleryLibrary& library) const;
    // The switch: places the module or removes all its tiles (a full grid raises the library's
    // layout problem and changes nothing).
    void setOn(GalleryLibrary& library, bool on) const;
    // The button: opens the board editor from the settings on the module's first tile.
    void editCards(const SettingsContext& context) const;
};

}  // namespace ovinta
