/*
 * Builds one form section for how strips behave and ties it to model_. User choices go to the
 * model's setters, and its changed signal runs refresh, which reads the values back into the
 * controls and hides or disables rows that do not apply. The demonstration is separate from this
 * loop: it is created when its group opens and takes nothing from the model.
 */
#include "settings/views/strip_settings_view.h"

#include "platform/display_options.h"
#include "runtime/localization.h"
#include "settings/views/disclosure_group.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/strip_comparison_view.h"
#include "settings/views/switch_control.h"

#include <QVBoxLayout>

namespace ovinta {

// displayOptions may be null and is not owned; it is kept and read again whenever the
// demonstration opens.
StripSettingsView::StripSettingsView(UserDefaults& defaults, SwitcherPreferences& preferences,
                                     DisplayOptions* displayOptions, QWidget* parent)
    : QWidget(parent), model_(defaults, preferences), displayOptions_(displayOptions) {
    using S = StripSettings;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Must exist before the calls to picker below, which add their rows to it.
    section_ = new FormSection(L(S::header), this);
    section_->setFooter(L(S::footer));
    gallery_ = picker(L(S::galleryTitle), [this](StripMode m) { model_.setGallery(m); });
    compact_ = picker(L(S::compactTitle), [this](StripMode m) { model_.setCompact(m); });

    start_ = new SegmentedPicker(S::startCaptions());
    start_->setAccessibleName(L(S::startTitle));
    start_->setToolTip(L(S::startHelp));
    startRow_ = section_->addRow(L(S::startTitle), start_);
    startRow_->setToolTip(L(S::startHelp));
    // Segment 1 means centred and segment 0 does not; refresh maps the value back in the same way.
    connect(start_, &SegmentedPicker::activated, this, [this](int index) { model_.setCenterOnOpen(index == 1); });

    centerPointer_ = new SwitchControl;
    centerPointer_->setAccessibleName(L(S::centerPointerTitle));
    centerPointerRow_ = section_->addRow(L(S::centerPointerTitle), centerPointer_);
    connect(centerPointer_, &QAbstractButton::clicked, this, [this](bool on) { model_.setCenterPointer(on); });

    group_ = new DisclosureGroup(L(S::comparisonTitle));
    section_->addRow(group_);
    // The demonstration starts on window 3 every time it is shown.
    connect(group_, &DisclosureGroup::expandedChanged, this, [this](bool expanded) {
        if (!expanded) return;
        // Collapsing leaves the old view in place, so it is deleted at the next opening. The
        // pointer is replaced right after, which keeps it from dangling.
        delete comparison_;
        // The motion option is read at this opening; without display options motion is not
        // reduced.
        comparison_ = new StripComparisonView(displayOptions_ && displayOptions_->reduceMotion());
        group_->addContent(comparison_);
    });
    layout->addWidget(section_);

    connect(&model_, &StripSettings::changed, this, &StripSettingsView::refresh);
    refresh();
}

// Makes a mode picker, adds its row to section_ and moves the setter into the connection, which
// keeps it as long as the picker and this view both live.
SegmentedPicker* StripSettingsView::picker(const QString& title, std::function<void(StripMode)> set) {
    auto* p = new SegmentedPicker(StripSettings::modeCaptions());
    p->setAccessibleName(title);
    section_->addRow(title, p);
    // The index selects from allCases, while refresh casts the mode to an index. The enum values,
    // allCases and the captions must therefore share one order that starts at 0.
    connect(p, &SegmentedPicker::activated, this,
            [set = std::move(set)](int index) { set(allCases<StripMode>()[std::size_t(index)]); });
    return p;
}

void StripSettingsView::refresh() {
    gallery_->setCurrentIndex(int(model_.gallery()));
    compact_->setCurrentIndex(int(model_.compact()));
    // The start picker is still updated while its row is hidden, so it shows the right value when
    // the row returns.
    startRow_->setRowHidden(!model_.showsStart());
    start_->setCurrentIndex(model_.centerOnOpen() ? 1 : 0);
    centerPointer_->setChecked(model_.centerPointer());
    centerPointerRow_->setSubtitle(model_.centerPointerNote());
    // Disables the row as a whole; the switch keeps showing the stored value.
    centerPointerRow_->setEnabled(model_.centerPointerEnabled());
}

}  // namespace ovinta
