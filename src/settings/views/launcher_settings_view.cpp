/*
 * Builds the launcher's settings page and keeps its controls in step with the page's model. A
 * click goes to a slot on `model_`, the model's `changed` signal runs `refresh()`, and that copies
 * the model's state back into the widgets, so the widgets hold no settings of their own. The
 * quick-choice part has a second model, `bar_`, which works on the same launcher. Showing and
 * hiding the page tells `model_` to appear and disappear, and destroying it first ends any key
 * recording.
 */
#include "settings/views/launcher_settings_view.h"

#include "launcher/app_launcher.h"
#include "runtime/localization.h"
#include "settings/settings_context.h"
#include "settings/switcher_access.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/page_factory.h"
#include "settings/views/rule_key_picker_view.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"
#include "settings/views/symbol_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace ovinta {

namespace {

using S = LauncherSettings;

// Shared by the problem row's symbol and its text, so the two match.
const QColor warningColour(0xF5, 0x9E, 0x0B);

// Packs what the model needs from the context into callbacks, matched to the fields of `Access` by
// position.
LauncherSettings::Access accessOf(const SettingsContext& context) {
    // The lambdas capture this pointer and not `context`, so they don't depend on the context
    // outliving the call; the access object itself must outlive the model.
    SwitcherAccess* access = &context.access;
    return {context.toggleLauncher, [access] { return access->isTrustedNow(); },
            [access] { access->requestAccess(); }, [access] { access->refreshAccess(); }, context.recordingShortcut};
}

// Adds a titled switch to the section. The title is localized for both the row and the accessible
// name, while `name` stays an untranslated object name. Pass `row` when `refresh()` has to hide
// the whole row later. The switch gets its state from `refresh()`.
SwitchControl* toggle(FormSection& section, const char* title, const char* name, FormRow** row = nullptr) {
    auto* control = new SwitchControl;
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(L(title));
    FormRow* made = section.addRow(L(title), control);
    if (row) *row = made;
    return control;
}

// Wraps a layout in a plain widget with the page's row margins. `setLayout` makes that widget the
// parent of everything already in the layout, which `refresh()` relies on to hide the conflict
// note. The result has no parent until a section takes it.
QWidget* padded(QLayout* layout) {
    auto* row = new QWidget;
    row->setLayout(layout);
    layout->setContentsMargins(12, 8, 12, 8);
    return row;
}

}  // namespace

// The page is created without a parent, so the caller has to take ownership.
QWidget* LauncherSettingsView::make(const PageArguments& arguments) { return new LauncherSettingsView(arguments.context); }

LauncherSettingsView::LauncherSettingsView(const SettingsContext& context, QWidget* parent)
    : FormPage(parent),
      model_(context.launcher, accessOf(context)),
      bar_(context.launcher, context.library, context.automations, context.defaults, context.displayOptions) {
    setObjectName(QStringLiteral("launcherPage"));

    // 1. The switches and the sources.
    first_ = addSection();
    first_->setFooter(L(S::enableFooter));
    enabled_ = toggle(*first_, S::enableTitle, "launcherEnabled");
    // This row and the next are kept because they are hidden while the launcher's other settings
    // are; the enable switch's row never is.
    favorites_ = toggle(*first_, S::favoritesTitle, "includeFavorites", &favoritesRow_);
    rules_ = toggle(*first_, S::rulesTitle, "includeRules", &rulesRow_);
    auto* countBox = new QWidget;
    auto* countLayout = new QHBoxLayout(countBox);
    countLayout->setContentsMargins(0, 0, 0, 0);
    countLayout->setSpacing(10);
    count_ = valueLabel(QString());
    count_->setObjectName(QStringLiteral("applicationCount"));
    count_->setFont(SettingsLook::digits());
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("scanning"));
    // An empty range turns the bar into a busy indicator, as a scan has no known total.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(60, 6);
    refresh_ = new GlassButton(GlassButton::Kind::glass);
    refresh_->setObjectName(QStringLiteral("rescan"));
    refresh_->setText(L(S::refreshTitle));
    countLayout->addWidget(progress_);
    countLayout->addWidget(count_);
    countLayout->addWidget(refresh_);
    countRow_ = first_->addRow(L(S::countTitle), countBox);
    auto* open = new GlassButton(GlassButton::Kind::prominentGlass);
    open->setObjectName(QStringLiteral("openLauncher"));
    open->setText(L(S::openTitle));
    open->setSymbol(QStringLiteral("magnifyingglass"));
    auto* openLayout = new QHBoxLayout;
    openLayout->addWidget(open);
    openLayout->addStretch(1);
    openRow_ = padded(openLayout);
    first_->addRow(openRow_);
    // `clicked` fires on user action but not on `setChecked`, so `refresh()` can set the switches
    // without writing back to the model.
    connect(enabled_, &QAbstractButton::clicked, &model_, &LauncherSettings::setEnabled);
    connect(favorites_, &QAbstractButton::clicked, &model_, &LauncherSettings::setIncludeFavorites);
    connect(rules_, &QAbstractButton::clicked, &model_, &LauncherSettings::setIncludeRules);
    connect(refresh_, &QAbstractButton::clicked, &model_, &LauncherSettings::refresh);
    connect(open, &QAbstractButton::clicked, &model_, &LauncherSettings::open);

    // 2. The quick choices.
    barView_ = new LauncherBarSettingsView(bar_, context.chooser);
    // `refresh()` on this page only shows or hides this view; it doesn't update the rows inside.
    add(barView_);

    // 3. Command-Space.
    spotlight_ = addSection();
    spotlight_->setFooter(L(S::spotlightFooter));
    takeover_ = toggle(*spotlight_, S::spotlightTitle, "replaceSpotlight");
    conflict_ = new QLabel(L(S::conflictText));
    conflict_->setObjectName(QStringLiteral("spotlightConflict"));
    conflict_->setFont(SettingsLook::font(12));
    conflict_->setWordWrap(true);
    SettingsLook::setTextColor(conflict_, SettingsLook::secondaryText);
    auto* conflictLayout = new QHBoxLayout;
    conflictLayout->addWidget(conflict_);
    spotlight_->addNote(padded(conflictLayout));
    activate_ = new GlassButton(GlassButton::Kind::glass);
    activate_->setObjectName(QStringLiteral("activateSpotlight"));
    activate_->setText(L(S::activateTitle));
    auto* activateLayout = new QHBoxLayout;
    activateLayout->addWidget(activate_);
    activateLayout->addStretch(1);
    activateRow_ = padded(activateLayout);
    spotlight_->addRow(activateRow_);
    connect(takeover_, &QAbstractButton::clicked, &model_, &LauncherSettings::setSpotlight);
    connect(activate_, &QAbstractButton::clicked, &model_, &LauncherSettings::activate);

    // 4. The global shortcut.
    shortcut_ = addSection(L(S::shortcutHeader));
    shortcut_->setFooter(L(S::shortcutFooter));
    active_ = valueLabel(QString());
    active_->setObjectName(QStringLiteral("activeShortcut"));
    shortcut_->addRow(L(S::activeTitle), active_);
    // The recorder reads and writes the draft and the recording flag through these callbacks, so
    // both live in the model. That is how the save button, which talks only to the model, finds
    // the recorded keys.
    recorder_ = new RuleKeyPickerView({[this] { return model_.draft(); },
                                       [this](const KeyBinding& b) { model_.setDraft(b); },
                                       [this] { return model_.recording(); },
                                       [this](bool on) { model_.setRecording(on); }, context.recordingShortcut},
                                      true, context.workspace, *shortcut_);
    problem_ = new SymbolLabel;
    problem_->setObjectName(QStringLiteral("shortcutProblem"));
    problem_->setSymbol(QStringLiteral("exclamationmark.triangle"), warningColour);
    problem_->setFont(SettingsLook::body());
    problem_->setWordWrap(true);
    SettingsLook::setTextColor(problem_, warningColour);
    auto* problemLayout = new QHBoxLayout;
    problemLayout->addWidget(problem_);
    problemRow_ = padded(problemLayout);
    shortcut_->addRow(problemRow_);
    save_ = new GlassButton(GlassButton::Kind::glass);
    save_->setObjectName(QStringLiteral("saveShortcut"));
    save_->setText(L(S::saveTitle));
    remove_ = new GlassButton(GlassButton::Kind::glass);
    remove_->setObjectName(QStringLiteral("removeShortcut"));
    remove_->setText(L(S::removeTitle));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(save_, 0, Qt::AlignVCenter);
    buttons->addWidget(remove_, 0, Qt::AlignVCenter);
    buttons->addStretch(1);
    shortcut_->addRow(padded(buttons));
    connect(save_, &QAbstractButton::clicked, &model_, &LauncherSettings::save);
    connect(remove_, &QAbstractButton::clicked, &model_, &LauncherSettings::remove);

    // Connected last because `refresh()` uses every widget pointer set above; the direct call then
    // gives the controls their first values.
    connect(&model_, &LauncherSettings::changed, this, &LauncherSettingsView::refresh);
    refresh();
}

// Finishing has to happen in the body: the recorder's callbacks reach into `model_`, which is
// destroyed as soon as the body ends.
LauncherSettingsView::~LauncherSettingsView() {
    // Leaving the page ends a recording and lets the launcher's hot key back in.
    recorder_->finish();
}

// Can run many times in the page's life, once for each time it is shown, with `hideEvent` as its
// counterpart.
void LauncherSettingsView::showEvent(QShowEvent* event) {
    FormPage::showEvent(event);
    model_.appear();
}

void LauncherSettingsView::hideEvent(QHideEvent* event) {
    FormPage::hideEvent(event);
    model_.disappear();
}

// Brings every control up to date from the model. Saved switches are read straight from the
// launcher; visibility and enabled states come from the model's own answers.
void LauncherSettingsView::refresh() {
    const AppLauncher& launcher = model_.launcher();
    const bool all = model_.showsAll();
    enabled_->setChecked(launcher.enabled());
    favorites_->setChecked(launcher.includeFavorites());
    rules_->setChecked(launcher.includeRules());
    // With `all` false only the enable switch and its footer remain: the other rows of the first
    // section and the three sections below disappear. Hidden controls are still updated, so they
    // are right when they return.
    favoritesRow_->setRowHidden(!all);
    rulesRow_->setRowHidden(!all);
    countRow_->setRowHidden(!all);
    openRow_->setVisible(all);
    // No value means there is no count yet, and the busy bar takes the label's place. A count of 0
    // is a value, so it shows "0" without the bar.
    const auto count = model_.applicationCount();
    count_->setVisible(count.has_value());
    count_->setText(count ? QString::number(*count) : QString());
    progress_->setVisible(!count);
    refresh_->setEnabled(model_.canRefresh());
    barView_->setVisible(all);
    spotlight_->setVisible(all);
    shortcut_->setVisible(all);

    takeover_->setChecked(launcher.replaceSpotlight());
    takeover_->setEnabled(model_.spotlightToggleEnabled());
    // Hides the padded wrapper and not just the label, so no empty margins are left behind.
    conflict_->parentWidget()->setVisible(model_.showsConflict());
    activateRow_->setVisible(model_.showsActivate());

    active_->setText(model_.activeShortcut());
    // Makes the recorder read the draft and the recording flag again through its callbacks.
    recorder_->refresh();
    const auto problem = model_.shownProblem();
    // Without a problem the text is cleared and the whole row hidden, padding included.
    problem_->setText(problem.value_or(QString()));
    problemRow_->setVisible(problem.has_value());
    // Save stays in place and is only greyed out, while remove can be hidden altogether or shown
    // disabled.
    save_->setEnabled(model_.canSave());
    remove_->setVisible(model_.showsRemove());
    remove_->setEnabled(model_.canRemove());
}

}  // namespace ovinta
