/*
 * Ties the repeat settings to form controls. The controls write to the model, its changed signal
 * runs refresh, and refresh reads every shown value back from the model.
 */
#include "settings/views/tab_repeat_settings_view.h"

#include "runtime/localization.h"
#include "settings/views/form_section.h"
#include "settings/views/measure_control.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/switch_control.h"

#include <QVBoxLayout>

namespace ovinta {

TabRepeatSettingsView::TabRepeatSettingsView(UserDefaults& defaults, QWidget* parent)
    : QWidget(parent), model_(defaults) {
    using S = TabRepeatSettings;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);

    hold_ = new FormSection(L(S::holdHeader), this);
    mode_ = new SegmentedPicker(S::modeCaptions());
    mode_->setAccessibleName(L(S::modeTitle));
    hold_->addRow(L(S::modeTitle), mode_);
    // Both sliders get a reading and a writing function over the model instead of a value, so
    // refresh can update them without passing anything.
    delay_ = new MeasureControl(L(S::delayTitle), {[this] { return model_.delay(); }, [this](double v) { model_.setDelay(v); }},
                                150, 1500, 10, false, QStringLiteral("ms"));
    rate_ = new MeasureControl(L(S::rateTitle), {[this] { return model_.rate(); }, [this](double v) { model_.setRate(v); }},
                               1, 30, 1);
    hold_->addRow(delay_);
    hold_->addRow(rate_);
    layout->addWidget(hold_);

    arrowsSection_ = new FormSection(L(S::arrowsHeader), this);
    arrows_ = new SwitchControl;
    arrows_->setAccessibleName(L(S::arrowsTitle));
    arrowsSection_->addRow(L(S::arrowsTitle), arrows_);
    arrowsSection_->setFooter(L(S::arrowsFooter));
    layout->addWidget(arrowsSection_);

    // The segment's index picks the mode from allCases, and refresh casts the mode back to an
    // index. The enum's values must therefore run from 0 in the order of allCases and
    // modeCaptions.
    connect(mode_, &SegmentedPicker::activated, this,
            [this](int index) { model_.setMode(allCases<TabRepeat::Mode>()[std::size_t(index)]); });
    // setChecked does not send clicked, so refresh does not write the value back.
    connect(arrows_, &QAbstractButton::clicked, this, [this](bool on) { model_.setArrows(on); });
    connect(&model_, &TabRepeatSettings::changed, this, &TabRepeatSettingsView::refresh);
    refresh();
}

void TabRepeatSettingsView::refresh() {
    mode_->setCurrentIndex(int(model_.mode()));
    // The sliders stay in the section and are only hidden, so a change of mode rebuilds no rows.
    delay_->setRowHidden(!model_.showsSliders());
    rate_->setRowHidden(!model_.showsSliders());
    delay_->refresh();
    rate_->refresh();
    hold_->setFooter(model_.footer());
    arrows_->setChecked(model_.arrows());
}

}  // namespace ovinta
