/*
 * Builds the behaviour page as a column of form sections and keeps it in step with a
 * BehaviorSettings model. The constructor creates the rows once, in page order, and wires their
 * controls to the model, to SwitcherPreferences or to the access object. refresh() carries values
 * the other way: it runs at the end of construction and again on the model's changed signal, and
 * it shows, hides, disables or fills existing rows without creating new ones. The embedded
 * auto-repeat, icon hover and strip views get their stores from the context and are left alone by
 * refresh().
 */
#include "settings/views/behavior_settings_view.h"

#include "runtime/localization.h"
#include "settings/switcher_access.h"
#include "settings/switcher_preferences.h"
#include "settings/views/form_page.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/icon_hover_settings_view.h"
#include "settings/views/login_item_control_view.h"
#include "settings/views/measure_control.h"
#include "settings/views/settings_look.h"
#include "settings/views/strip_settings_view.h"
#include "settings/views/switch_control.h"
#include "settings/views/switcher_toggle.h"
#include "settings/views/tab_repeat_settings_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ovinta {

namespace {

// The control is also the connection's context object, so the connection ends with it. clicked
// fires for a user's press but not for setChecked(), which lets refresh() set the switch without
// writing the value back.
FormRow* switchRow(FormSection* section, const QString& title, std::function<void(bool)> set) {
    auto* control = new SwitchControl;
    control->setAccessibleName(title);
    QObject::connect(control, &QAbstractButton::clicked, control, std::move(set));
    return section->addRow(title, control);
}

// The cast is unchecked: the row must come from switchRow(), whose content is a SwitchControl.
void setSwitch(FormRow* row, bool on) {
    static_cast<SwitchControl*>(row->content())->setChecked(on);
}

}  // namespace

// model_ is built from the member context_, not from the parameter, so context_ has to stay
// declared before model_ in the class.
BehaviorSettingsView::BehaviorSettingsView(const SettingsContext& context, QWidget* parent)
    : FormPage(parent), context_(context), model_(context_) {
    using B = BehaviorSettings;
    setObjectName(QStringLiteral("behaviorPage"));

    // 1. The switcher and start at login.
    FormSection* start = addSection(L(B::startHeader));
    toggle_ = new SwitcherToggle(context_.access);
    start->addRow(toggle_);
    login_ = new LoginItemControlView(context_.login);
    start->addRow(login_);
    start->setFooter(L(B::startFooter));

    // 2. The permission, while it is missing.
    access_ = addSection(L(B::accessHeader));
    accessButton_ = new GlassButton(GlassButton::Kind::glass);
    accessButton_->setText(L(B::accessButton));
    access_->addRow(L(B::accessTitle), accessButton_)->setSubtitle(L(B::accessNote));
    connect(accessButton_, &QAbstractButton::clicked, &context_.access, &SwitcherAccess::requestAccess);

    // 3. How a choice is made.
    FormSection* choose = addSection(L(B::switchHeader));
    // The lambdas capture the preferences object behind this reference, not the local name, so
    // they stay usable after the constructor returns. These two switches write past the model,
    // while showQuit_ goes through it.
    SwitcherPreferences& preferences = context_.preferences;
    selectOnRelease_ = switchRow(choose, L(B::selectOnReleaseTitle),
                                 [&preferences](bool on) { preferences.setSelectOnRelease(on); });
    pointerSelects_ = switchRow(choose, L(B::pointerSelectsTitle),
                                [&preferences](bool on) { preferences.setPointerSelects(on); });
    showQuit_ = switchRow(choose, L(B::showQuitTitle), [this](bool on) { model_.setShowQuit(on); });
    showQuit_->setSubtitle(L(B::showQuitNote));
    // The control receives a getter and a setter on the model instead of a value, so refresh() can
    // update it without passing the number.
    quitDelay_ = new MeasureControl(L(B::quitDelayTitle),
                                    {[this] { return model_.quitDelay(); }, [this](double v) { model_.setQuitDelay(v); }},
                                    0, 600, 10, false, QStringLiteral("ms"));
    choose->addRow(quitDelay_);

    // 4. Showing and hiding the panel.
    opening_ = addSection(L(B::openingHeader));
    presentationDelay_ = new MeasureControl(
        L(B::presentationDelayTitle),
        {[this] { return model_.presentationDelay(); }, [this](double v) { model_.setPresentationDelay(v); }}, 0, 350,
        10, false, QStringLiteral("ms"));
    opening_->addRow(presentationDelay_);
    // Added as a note so that no hairline separates it from the delay row above; refresh() shows
    // and hides the two together.
    note_ = new QLabel(L(B::presentationDelayNote));
    note_->setWordWrap(true);
    note_->setFont(SettingsLook::font(12));
    note_->setContentsMargins(12, 0, 12, 9);
    SettingsLook::setTextColor(note_, SettingsLook::secondaryText);
    opening_->addNote(note_);
    fadeIn_ = new MeasureControl(L(B::fadeInTitle), {[this] { return model_.fadeIn(); }, [this](double v) { model_.setFadeIn(v); }},
                                 0, 400, 5, false, QStringLiteral("ms"));
    fadeOut_ = new MeasureControl(L(B::fadeOutTitle),
                                  {[this] { return model_.fadeOut(); }, [this](double v) { model_.setFadeOut(v); }}, 0, 400,
                                  5, false, QStringLiteral("ms"));
    opening_->addRow(fadeIn_);
    opening_->addRow(fadeOut_);

    // 5. Auto-repeat, then 6. how icons and module widgets answer the pointer.
    tabRepeat_ = new TabRepeatSettingsView(context_.defaults);
    add(tabRepeat_);
    iconHover_ = new IconHoverSettingsView(context_.defaults, context_.displayOptions);
    add(iconHover_);
    // 7. How the scrolling rows follow the selection.
    strip_ = new StripSettingsView(context_.defaults, context_.preferences, context_.displayOptions);
    add(strip_);

    // 8. The keys, read only.
    FormSection* keys = addSection(L(B::navigationHeader));
    keys->addRow(L(B::openTitle), valueLabel(QStringLiteral("⌘Tab")));
    keys->addRow(L(B::backTitle), valueLabel(QStringLiteral("⇧⌘Tab")));
    // Created empty because the text comes from the model; refresh() fills it, like the status
    // value below.
    confirmation_ = valueLabel(QString());
    keys->addRow(L(B::confirmTitle), confirmation_);
    keys->addRow(L(B::cancelTitle), valueLabel(QStringLiteral("Esc")));
    customize_ = new GlassButton(GlassButton::Kind::glass);
    customize_->setText(L(B::customizeButton));
    auto* customizeRow = new QWidget;
    auto* customizeLayout = new QHBoxLayout(customizeRow);
    customizeLayout->setContentsMargins(12, 8, 12, 8);
    customizeLayout->addWidget(customize_);
    customizeLayout->addStretch(1);
    keys->addRow(customizeRow);
    connect(customize_, &QAbstractButton::clicked, &model_, &BehaviorSettings::customizeShortcuts);

    // 9. The status message.
    FormSection* statusSection = addSection();
    status_ = valueLabel(QString());
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusSection->addRow(L(B::statusTitle), status_);

    // refresh() dereferences the row pointers, so this must follow the creation of the last row.
    // The direct call supplies the first values without waiting for a changed signal.
    connect(&model_, &BehaviorSettings::changed, this, &BehaviorSettingsView::refresh);
    refresh();
}

void BehaviorSettingsView::refresh() {
    access_->setVisible(model_.showsAccess());
    setSwitch(selectOnRelease_, context_.preferences.selectOnRelease());
    // An empty note removes the second line altogether, since setSubtitle() ties the label's
    // visibility to its text.
    selectOnRelease_->setSubtitle(model_.selectOnReleaseNote());
    setSwitch(pointerSelects_, context_.preferences.pointerSelects());
    pointerSelects_->setSubtitle(model_.pointerSelectsNote());
    setSwitch(showQuit_, model_.showQuit());
    // The two delay rows disappear when they do not apply, while the fade rows keep their place
    // and are disabled. Neither path writes to the stored values.
    quitDelay_->setRowHidden(!model_.showsQuitDelay());
    presentationDelay_->setRowHidden(!model_.showsPresentationDelay());
    note_->setVisible(model_.showsPresentationDelay());
    fadeIn_->setEnabled(model_.fadesEnabled());
    fadeOut_->setEnabled(model_.fadesEnabled());
    opening_->setFooter(model_.openingFooter());
    // Hidden and disabled rows are refreshed too, so they are current when they come back.
    for (MeasureControl* row : {quitDelay_, presentationDelay_, fadeIn_, fadeOut_}) row->refresh();
    confirmation_->setText(model_.confirmation());
    status_->setText(model_.status());
}

}  // namespace ovinta
