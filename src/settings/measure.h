#pragma once
// The number a MeasureControl edits, and every rule of how it is shown, snapped, typed and slid:
// the slider, the stepper and the field all write through adjusted(), so every value written is a
// whole multiple of the step or one of the range's ends.
//
//     Measure m{0.45, 0, 1, 0.01, true};
//     m.display();          // "45"
//     m.commit(u"95");      // 0.95 exactly
//     m.commit(u"95 %");    // none: the value stays
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

namespace ovinta {

struct Measure {
    double value = 0;
    double lower = 0;
    double upper = 1;
    double step = 1;
    // The stored fraction (0.45) is shown and typed as a percentage (45).
    bool percentage = false;
    // Shown after the field when not a percentage ("ms").
    QString unit;
    // The user's locale formats the shown number; typing always reads the fixed notation.
    QLocale locale;

    // The value (times 100 for a percentage) in the locale, with 0 to 2 fraction digits and the
    // locale's grouping of thousands.
    QString display() const;
    // "%" for a percentage, else the unit.
    QString unitText() const;
    // The slider's accessibility value: the shown number, a blank and the unit text.
    QString accessibilityValue() const;

    // What writing `v` stores: snapped to the nearest multiple of the step (halves away from
    // zero), then held to the range. Non-finite input gives none.
    std::optional<double> adjusted(double v) const;
    // What typing `text` and committing it stores, or none when the value stays: a decimal comma
    // is read as a point, and the whole text must be one finite number in the fixed notation (no
    // blanks, units, percent signs or grouping).
    std::optional<double> commit(QStringView text) const;
    // The stepper's two buttons.
    std::optional<double> stepped(int direction) const { return adjusted(value + direction * step); }

    // The slider's stops, in order: the step's multiples inside the range plus both ends.
    int positionCount() const;
    double positionValue(int index) const;
    // The stop nearest to the value.
    int position() const;

private:
    bool stepUsable() const;
    double multiple(double k) const;
    // The first and last multiples of the step inside the range.
    double firstMultiple() const;
    double lastMultiple() const;
};

}  // namespace ovinta
