/*
 * Builds a form section with one row per adjustment that the profile's lid style offers, and keeps
 * the rows in step with the profile. The constructor picks a control for each entry's kind and
 * sends edits to `page_.adjust`; `refresh()` copies the current values back. `entries_` and
 * `rows_` run in parallel, so index i must mean the same adjustment in both. The set of rows is
 * fixed by the style read at construction.
 */
#include "settings/views/lid_adjustments_view.h"

#include "lid/lid_controls.h"
#include "runtime/localization.h"
#include "settings/lid_settings.h"
#include "settings/views/form_row.h"
#include "settings/views/measure_control.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/switch_control.h"

namespace ovinta {

LidAdjustmentsView::LidAdjustmentsView(LidSettings& page, bool movement, QWidget* parent)
    : FormSection({}, parent), page_(page), style_(page.profile().style) {
    setObjectName(QStringLiteral("lidAdjustments"));
    entries_ = LidAdjustments::rows(style_, movement);
    for (const LidAdjustmentRow& entry : entries_) {
        using Kind = LidAdjustmentRow::Kind;
        const QString title = entry.shownTitle();
        switch (entry.kind) {
        case Kind::slider: {
            // The slider carries its own title and reads its value through the getter. `rows_`
            // stores the control itself here, whereas the other kinds store the `FormRow` around
            // it. The lambdas copy `entry`, so they don't refer to the loop variable.
            auto* control = new MeasureControl(
                title,
                {[this, entry] { return std::get<double>(LidAdjustments::value(page_.profile().controls(), entry.field)); },
                 [this, entry](double v) { page_.adjust(entry, v); }},
                entry.lower, entry.upper, entry.step, entry.percentage, entry.unit);
            addRow(control);
            rows_.push_back(control);
            break;
        }
        case Kind::toggle: {
            auto* control = new SwitchControl;
            control->setAccessibleName(title);
            // `clicked` stays silent when `refresh()` calls `setChecked`, so only user clicks
            // reach `adjust`.
            connect(control, &QAbstractButton::clicked, this, [this, entry](bool on) { page_.adjust(entry, on); });
            rows_.push_back(addRow(title, control));
            break;
        }
        case Kind::edgePicker: {
            auto* picker = new PopUpPicker;
            picker->setAccessibleName(title);
            // The index is looked up in `cases`, so the items must keep that order; `refresh()`
            // fills them in the same one.
            connect(picker, &PopUpPicker::activated, this, [this, entry](int i) {
                page_.adjust(entry, EnumNumbers<LidEdge>::cases[i]);
            });
            rows_.push_back(addRow(title, picker));
            break;
        }
        case Kind::curvePicker: {
            // Segment names are set once, in `allCases` order, which the handler below uses to
            // turn an index back into a curve.
            QStringList names;
            for (LidCurve c : allCases<LidCurve>()) names << displayTitle(c);
            auto* picker = new SegmentedPicker(names);
            picker->setAccessibleName(title);
            connect(picker, &SegmentedPicker::activated, this, [this, entry](int i) {
                page_.adjust(entry, allCases<LidCurve>()[std::size_t(i)]);
            });
            rows_.push_back(addRow(title, picker));
            break;
        }
        }
    }
    if (const auto note = LidAdjustments::footer(style_, movement)) setFooter(L(*note));
    // Also gives the edge picker its items, which the constructor leaves empty.
    refresh();
}

// Works from a single snapshot of the controls. The casts are unchecked and follow `kind`, so they
// must match what the constructor stored; `std::get` likewise needs the field's type to fit the
// kind.
void LidAdjustmentsView::refresh() {
    const LidControls controls = page_.profile().controls();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto value = LidAdjustments::value(controls, entries_[i].field);
        QWidget* row = rows_[i];
        switch (entries_[i].kind) {
        // Ignores `value`, as the slider fetches its own through the getter.
        case LidAdjustmentRow::Kind::slider: static_cast<MeasureControl*>(row)->refresh(); break;
        case LidAdjustmentRow::Kind::toggle:
            static_cast<SwitchControl*>(static_cast<FormRow*>(row)->content())->setChecked(std::get<bool>(value));
            break;
        case LidAdjustmentRow::Kind::edgePicker: {
            std::vector<PopUpPicker::Item> items;
            int current = 0;
            for (std::size_t k = 0; k < std::size(EnumNumbers<LidEdge>::cases); ++k) {
                const LidEdge e = EnumNumbers<LidEdge>::cases[k];
                items.push_back({title(e)});
                // The position in `cases` becomes the selected item: a value equal to `cases[2]`
                // gives 2.
                if (e == std::get<LidEdge>(value)) current = int(k);
            }
            static_cast<PopUpPicker*>(static_cast<FormRow*>(row)->content())->setItems(items, current);
            break;
        }
        case LidAdjustmentRow::Kind::curvePicker: {
            const auto curves = allCases<LidCurve>();
            // The distance from the start is the segment index, so the third curve gives 2.
            const auto at = std::find(curves.begin(), curves.end(), std::get<LidCurve>(value));
            static_cast<SegmentedPicker*>(static_cast<FormRow*>(row)->content())
                ->setCurrentIndex(int(at - curves.begin()));
            break;
        }
        }
    }
}

}  // namespace ovinta
