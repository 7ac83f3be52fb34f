/*
 * Works out which content size the slider shows for the selected tile, and maps between pointer
 * positions and sizes. A size of the tile's own goes before the shared one. The value follows the
 * editor's selection, while the module passed in only names the slider for accessibility, so the
 * caller should keep the two in step.
 */
#include "editor/focus_content_slider_state.h"

#include "editor/dimming_control_plan.h"
#include "editor/gallery_editor.h"
#include "model/focus_options.h"
#include "runtime/localization.h"

#include <algorithm>
#include <cmath>

namespace ovinta {

FocusContentSliderState FocusContentSliderState::of(const GalleryEditor& editor, GalleryModule module,
                                                    const QLocale& locale) {
    FocusContentSliderState s;
    const FocusContentSize& content = editor.content();
    const GalleryArrangement::Tile* tile =
        editor.selection().isWindows() ? nullptr : editor.layout().tile(editor.selection());
    std::optional<double> own;
    // An instance tile carries its scale itself; other tiles look up the override of their module.
    if (tile && tile->id.kind() == GalleryArrangement::Block::Kind::instance) {
        own = tile->contentScale();
    } else if (tile) {
        if (auto m = tile->module()) own = content.override(*m);
    }
    // Recorded before the fallback, so an own size equal to the shared one still counts as own.
    s.ownSize = own.has_value();
    s.value = FocusContentSize::heldZoom(own.value_or(content.shared()));
    s.readout = DimmingControlPlan::percentText(s.value, locale);
    s.accessibleLabel = L("Innhold i ") + ovinta::title(module);
    return s;
}

QString FocusContentSliderState::sliderLabel() { return L("Innhold"); }
QString FocusContentSliderState::followTitle() { return L("Følg felles"); }
QString FocusContentSliderState::followHelp() { return L("Bruk felles innholdsstørrelse for denne modulen"); }

double FocusContentSliderState::valueAt(double x, double width, double knob) {
    const double travel = width - knob;
    if (!(travel > 0) || !std::isfinite(x)) return lower;
    // With width 120 and knob 20, x = 60 gives 50 / 100 and so the middle of the range.
    return lower + std::clamp((x - knob / 2) / travel, 0.0, 1.0) * (upper - lower);
}

double FocusContentSliderState::knobCentre(double value, double width, double knob) {
    const double travel = std::max(0.0, width - knob);
    return knob / 2 + std::clamp((value - lower) / (upper - lower), 0.0, 1.0) * travel;
}

}  // namespace ovinta
