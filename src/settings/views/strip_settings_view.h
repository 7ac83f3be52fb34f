#pragma once
// The "Når raden er full" section of the behaviour page: the two mode pickers, the compact row's
// start while it is endless, the pointer switch with its two-line label, and the comparison of
// A and B in a disclosure group. Drawn from StripSettings.
#include "settings/strip_settings.h"

#include <QWidget>

#include <functional>

namespace ovinta {

class DisclosureGroup;
class DisplayOptions;
class FormRow;
class FormSection;
class SegmentedPicker;
class StripComparisonView;
class SwitchControl;

class StripSettingsView : public QWidget {
    Q_OBJECT
public:
    StripSettingsView(UserDefaults& defaults, SwitcherPreferences& preferences, DisplayOptions* displayOptions,
                      QWidget* parent = nullptr);

    StripSettings& model() { return model_; }
    FormSection* section() const { return section_; }
    SegmentedPicker* galleryPicker() const { return gallery_; }
    SegmentedPicker* compactPicker() const { return compact_; }
    FormRow* startRow() const { return startRow_; }
    SegmentedPicker* startPicker() const { return start_; }
    FormRow* centerPointerRow() const { return centerPointerRow_; }
    SwitchControl* centerPointerSwitch() const { return centerPointer_; }
    DisclosureGroup* comparisonGroup() const { return group_; }
    // Made when the group first opens, anew each time it opens again.
    StripComparisonView* comparison() const { return comparison_; }

private:
    void refresh();
    SegmentedPicker* picker(const QString& title, std::function<void(StripMode)> set);

    StripSettings model_;
    DisplayOptions* displayOptions_;
    FormSection* section_;
    SegmentedPicker* gallery_;
    SegmentedPicker* compact_;
    FormRow* startRow_;
    SegmentedPicker* start_;
    FormRow* centerPointerRow_;
    SwitchControl* centerPointer_;
    DisclosureGroup* group_;
    StripComparisonView* comparison_ = nullptr;
};

}  // namespace ovinta
