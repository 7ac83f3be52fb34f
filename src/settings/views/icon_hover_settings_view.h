#pragma once
// The icon-hover sections of the behaviour page: "Moduler i Fokus og Galleri" with the widget
// hover picker, and "Ikonbevegelse" with the magnification switch, its two sliders while on and
// the footer. Drawn from IconHoverSettings.
#include "settings/icon_hover_settings.h"

#include <QWidget>

namespace ovinta {

class FormRow;
class FormSection;
class MeasureControl;
class SegmentedPicker;
class SwitchControl;

class IconHoverSettingsView : public QWidget {
    Q_OBJECT
public:
    IconHoverSettingsView(UserDefaults& defaults, DisplayOptions* displayOptions, QWidget* parent = nullptr);

    IconHoverSettings& model() { return model_; }
    FormSection* modulesSection() const { return modules_; }
    FormSection* motionSection() const { return motion_; }
    SegmentedPicker* widgetHoverPicker() const { return hover_; }
    SwitchControl* enabledSwitch() const { return enabled_; }
    MeasureControl* durationRow() const { return duration_; }
    MeasureControl* magnificationRow() const { return magnification_; }

private:
    void refresh();

    IconHoverSettings model_;
    FormSection* modules_;
    FormSection* motion_;
    SegmentedPicker* hover_;
    SwitchControl* enabled_;
    MeasureControl* duration_;
    MeasureControl* magnification_;
};

}  // namespace ovinta
