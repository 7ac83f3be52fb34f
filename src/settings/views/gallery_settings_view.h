#pragma once
// The "Galleri" page: the layout section, the editor row, the window order, the "Vinduer"
// section with its permission hint, the module rows, the shared lists of files and application
// shortcuts, the closing text and the "Rutenettet er fullt" alert. Drawn from GallerySettings;
// each control is bound to one of its values.
#include "settings/gallery_settings.h"

#include "settings/views/form_page.h"
#include "settings/views/settings_alert.h"

#include <QPointer>

#include <map>

class QLabel;

namespace ovinta {

class DisclosureGroup;
class FormRow;
class FormSection;
class GlassButton;
class ModuleVisibilityControl;
class PopUpPicker;
class SegmentedPicker;
class SwitchControl;
class SymbolLabel;

class GallerySettingsView : public FormPage {
    Q_OBJECT
public:
    explicit GallerySettingsView(const SettingsContext& context, QWidget* parent = nullptr);

    GallerySettings& model() { return model_; }
    // "Fokus" with "Rediger Fokus …", and "Appbytteren bruker …" with "Bruk Galleri".
    FormSection* focusSection() const { return focus_; }
    FormSection* layoutSection() const { return layout_; }
    FormRow* focusRow() const { return focusRow_; }
    GlassButton* editFocusButton() const { return editFocus_; }
    QLabel* focusNote() const { return focusNote_; }
    FormRow* usesRow() const { return usesRow_; }
    GlassButton* useGalleryButton() const { return useGallery_; }
    FormSection* editorSection() const { return editor_; }
    SymbolLabel* editorLabel() const { return editorLabel_; }
    GlassButton* editGalleryButton() const { return editGallery_; }
    FormSection* navigationSection() const { return navigation_; }
    PopUpPicker* orderPicker() const { return order_; }
    FormSection* windowsSection() const { return windows_; }
    SegmentedPicker* labelPicker() const { return label_; }
    SwitchControl* thumbnailsSwitch() const { return thumbnails_; }
    FormRow* retentionRow() const { return retentionRow_; }
    PopUpPicker* retentionPicker() const { return retention_; }
    QWidget* permissionHint() const { return hint_; }
    GlassButton* checkAccessButton() const { return checkAccess_; }
    FormSection* contentSection() const { return content_; }
    QWidget* moduleRow(GalleryModule module) const { return moduleRows_.at(module); }
    ModuleVisibilityControl* moduleControl(GalleryModule module) const { return moduleControls_.at(module); }
    GlassButton* musicSourceButton() const { return musicSource_; }
    FormSection* listSection(GalleryModule module) const { return lists_.at(module).section; }
    DisclosureGroup* listGroup(GalleryModule module) const { return lists_.at(module).group; }
    GlassButton* addButton(GalleryModule module) const { return lists_.at(module).add; }
    // The item rows of a list as now shown.
    QList<QWidget*> itemRows(GalleryModule module) const;
    QLabel* closingText() const { return closing_; }
    // The "Rutenettet er fullt" alert while it shows.
    SettingsAlert* fullAlert() const { return alert_; }

private:
    struct List {
        FormSection* section = nullptr;
        DisclosureGroup* group = nullptr;
        QWidget* items = nullptr;
        GlassButton* add = nullptr;
    };

    void refresh();
    void refreshList(GalleryModule module);
    QWidget* itemRow(const QUrl& item, GalleryModule module);
    void followAlert();

    SettingsContext context_;
    GallerySettings model_;
    FormSection* focus_;
    FormSection* layout_;
    FormRow* focusRow_;
    GlassButton* editFocus_;
    QLabel* focusNote_;
    FormRow* usesRow_;
    GlassButton* useGallery_;
    FormSection* editor_;
    SymbolLabel* editorLabel_;
    GlassButton* editGallery_;
    FormSection* navigation_;
    PopUpPicker* order_;
    FormSection* windows_;
    SegmentedPicker* label_;
    SwitchControl* thumbnails_;
    FormRow* retentionRow_;
    PopUpPicker* retention_;
    QWidget* hint_;
    GlassButton* checkAccess_;
    FormSection* content_;
    std::map<GalleryModule, QWidget*> moduleRows_;
    std::map<GalleryModule, ModuleVisibilityControl*> moduleControls_;
    GlassButton* musicSource_ = nullptr;
    std::map<GalleryModule, List> lists_;
    std::map<GalleryModule, QList<QUrl>> shownItems_;
    QLabel* closing_;
    QPointer<SettingsAlert> alert_;
};

}  // namespace ovinta
