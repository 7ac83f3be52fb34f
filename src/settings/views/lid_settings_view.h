#pragma once
// The "Skjermlokk" page: the preview stage, the navigation row (tabs, the direction picker while
// separate, the separate and reset buttons), the screen-access hint, and the tab's content (the
// style grid and adjustments, the movement rows, or the "Lokk" form). Drawn from LidSettings;
// it rebuilds the tab's content when the tab, the layout, the style or the direction changes.
#include "settings/lid_settings.h"
#include "settings/settings_context.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace ovinta {

class FormPage;
class FormRow;
class FormSection;
class GlassButton;
class LidAdjustmentsView;
class LidStageView;
class LidStylesView;
class MeasureControl;
class SegmentedPicker;

class LidSettingsView final : public QWidget {
    Q_OBJECT
public:
    explicit LidSettingsView(const SettingsContext& context, QWidget* parent = nullptr);
    ~LidSettingsView() override;

    LidSettings& model() { return *model_; }
    LidStageView* stageView() const { return stage_; }
    SegmentedPicker* tabPicker() const { return tabs_; }
    SegmentedPicker* directionPicker() const { return direction_; }
    GlassButton* separateButton() const { return separate_; }
    GlassButton* resetButton() const { return reset_; }
    QPushButton* hintButton() const { return hint_; }
    // The grid above the form (wide effect tab), or inside it, or none.
    LidStylesView* styles() const { return styles_; }
    bool stylesAboveForm() const { return stylesAbove_; }
    LidAdjustmentsView* adjustments() const { return adjustments_; }
    FormPage* form() const { return form_; }
    // The "Lokk" tab's rows; none on the other tabs.
    MeasureControl* startRow() const { return startRow_; }
    QLabel* sensorLabel() const { return sensor_; }
    QLabel* lastTestLabel() const { return lastTest_; }
    SegmentedPicker* holdPicker() const { return hold_; }
    MeasureControl* pauseRow() const { return pauseRow_; }
    FormSection* startSection() const { return startSection_; }
    FormSection* durationSection() const { return duration_; }
    QPushButton* accessButton() const { return access_; }
    QLabel* detailsLabel() const { return details_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    // Rebuilds the tab's content when what it is made for changed.
    void rebuild(bool force = false);
    void buildSetup();

    SettingsContext context_;
    std::unique_ptr<LidSettings> model_;
    QVBoxLayout* layout_;
    LidStageView* stage_;
    SegmentedPicker* tabs_;
    SegmentedPicker* direction_;
    GlassButton* separate_;
    GlassButton* reset_;
    QPushButton* hint_;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    FormPage* form_ = nullptr;
    LidStylesView* styles_ = nullptr;
    bool stylesAbove_ = false;
    LidAdjustmentsView* adjustments_ = nullptr;
    MeasureControl* startRow_ = nullptr;
    QLabel* sensor_ = nullptr;
    QLabel* lastTest_ = nullptr;
    SegmentedPicker* hold_ = nullptr;
    MeasureControl* pauseRow_ = nullptr;
    FormSection* startSection_ = nullptr;
    FormSection* duration_ = nullptr;
    QPushButton* access_ = nullptr;
    QLabel* details_ = nullptr;
    // What the content was built for.
    struct Built {
        LidSettings::Tab tab;
        bool wide;
        LidStyle style;
        LidDirection editing;
        bool operator==(const Built&) const = default;
    };
    std::optional<Built> built_;
};

// The lid page's toolbar control: "Følg lokket" with its switch, and the test on the display.
class LidToolbarView final : public QWidget {
    Q_OBJECT
public:
    explicit LidToolbarView(LidController& controller, QWidget* parent = nullptr);
    QAbstractButton* followSwitch() const { return follow_; }
    GlassButton* testButton() const { return test_; }
    QSize sizeHint() const override;

private:
    void refresh();

    LidController& controller_;
    QAbstractButton* follow_;
    GlassButton* test_;
};

}  // namespace ovinta
