/*
 * Builds two form sections over one model and keeps them in step with it. A control writes to the
 * model, the model's changed signal runs refresh, and refresh reads the shown values back, so the
 * controls follow the model rather than each other.
 */
#include "settings/views/icon_hover_settings_view.h"

#include "runtime/localization.h"
#include "settings/views/form_section.h"
#include "settings/views/measure_control.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/switch_control.h"

#include <QVBoxLayout>

namespace ovinta {

IconHoverSettingsView::IconHoverSettingsView(UserDefaults& defaults, DisplayOptions* displayOptions, QWidget* parent)
    : QWidget(parent), model_(defaults, displayOptions) {
    using S = IconHoverSettings;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);

    modules_ = new FormSection(L(S::modulesHeader), this);
    hover_ = new SegmentedPicker(S::widgetHoverCaptions());
    hover_->setAccessibleName(L(S::widgetHoverTitle));
    modules_->addRow(L(S::widgetHoverTitle), hover_);
    modules_->setFooter(L(S::modulesFooter));
    layout->addWidget(modules_);

    motion_ = new FormSection(L(S::motionHeader), this);
    enabled_ = new SwitchControl;
    enabled_->setAccessibleName(L(S::enabledTitle));
    motion_->addRow(L(S::enabledTitle), enabled_);
    // The row reads and writes the model through two callbacks, which is why refresh only has to
    // tell it to look again. The range is 0 to 300 ms in steps of 5.
    duration_ = new MeasureControl(L(S::durationTitle),
                                   {[this] { return model_.motion().duration; }, [this](double v) { model_.setDuration(v); }},
                                   0, 300, 5, false, QStringLiteral("ms"));
    magnification_ = new MeasureControl(
        L(S::magnificationTitle),
        {[this] { return model_.motion().magnification; }, [this](double v) { model_.setMagnification(v); }}, 0.01,
        0.18, 0.01, true);
    motion_->addRow(duration_);
    motion_->addRow(magnification_);
    layout->addWidget(motion_);

    // The index is a place in allCases, while refresh casts the enum value back to an index. The
    // captions, allCases and the enum values must therefore keep one order, counted from 0.
    connect(hover_, &SegmentedPicker::activated, this,
            [this](int index) { model_.setWidgetHover(allCases<WidgetHover>()[std::size_t(index)]); });
    // setChecked does not emit clicked, so refresh can set the switch without writing back to the
    // model.
    connect(enabled_, &QAbstractButton::clicked, this, [this](bool on) { model_.setEnabled(on); });
    connect(&model_, &IconHoverSettings::changed, this, &IconHoverSettingsView::refresh);
    // Comes last because it touches the controls made above.
    refresh();
}

void IconHoverSettingsView::refresh() {
    hover_->setCurrentIndex(int(model_.widgetHover()));
    enabled_->setChecked(model_.motion().enabled);
    duration_->setRowHidden(!model_.showsSliders());
    magnification_->setRowHidden(!model_.showsSliders());
    duration_->refresh();
    magnification_->refresh();
    motion_->setFooter(model_.motionFooter());
}

}  // namespace ovinta
