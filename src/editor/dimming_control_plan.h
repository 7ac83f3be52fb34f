#pragma once
// What the toolbar's dimming control shows for a dimming state: the switch "Demp bakgrunn", a
// slider over 0...100 at the effective strength, and the effective strength as a whole
// percentage in the locale's form; with the sizes it is laid out in (points).
#include <QLocale>
#include <QString>

namespace ovinta {

class EditorDimming;

struct DimmingControlPlan {
    static constexpr double spacing = 9;
    static constexpr double height = 22;
    static constexpr double switchWidth = 38;
    static constexpr double labelGap = 6;  // between the switch's label and the switch
    static constexpr double sliderMinimumWidth = 92;
    static constexpr double sliderIdealWidth = 130;
    static constexpr double sliderMaximumWidth = 150;
    static constexpr double sliderKnob = 20;
    static constexpr double readoutWidth = 47;
    static constexpr double sliderUpper = 100;

    bool on = true;
    double sliderValue = 0;  // 0...100
    QString readout;         // "45 %"
    QString accessibilityValue;

    static DimmingControlPlan of(const EditorDimming& dimming, const QLocale& locale = QLocale());

    static QString title();
    static QString help();
    // The slider's label, not shown but read out.
    static QString sliderLabel();
    // A fraction (0.45) as a whole percentage in the locale.
    static QString percentText(double fraction, const QLocale& locale);
    // The slider's value for a point `x` along a track `width` wide (the knob's centre follows
    // the point, held at the ends).
    static double sliderValueAt(double x, double width);
    // The knob's centre along the track for a value.
    static double knobCentre(double value, double width);
};

}  // namespace ovinta
