#pragma once
// What the Fokus content-size control of one module shows for the edit as it stands: the value
// (the selected instance tile's own zoom, else the module's override, else the shared zoom; held
// to the zoom range), whether the tile has a size of its own ("Følg felles" enabled), and the
// texts; with the sizes it is laid out in (points).
#include "model/gallery_module.h"

#include <QLocale>
#include <QString>

namespace ovinta {

class GalleryEditor;

struct FocusContentSliderState {
    static constexpr double spacing = 7;
    static constexpr double sliderMinimumWidth = 146;
    static constexpr double sliderIdealWidth = 182;
    static constexpr double sliderMaximumWidth = 190;
    static constexpr double readoutWidth = 48;
    static constexpr double lower = 0.75;
    static constexpr double upper = 1.75;

    double value = 1;
    bool ownSize = false;
    QString readout;
    QString accessibleLabel;

    static FocusContentSliderState of(const GalleryEditor& editor, GalleryModule module,
                                      const QLocale& locale = QLocale());

    static QString sliderLabel();
    static QString followTitle();
    static QString followHelp();
    // The value for a point `x` along a track `width` wide with a knob `knob` across.
    static double valueAt(double x, double width, double knob);
    static double knobCentre(double value, double width, double knob);
};

}  // namespace ovinta
