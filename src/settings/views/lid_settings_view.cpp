/*
 * Lays out the lid page and its toolbar control and keeps both in step with their models. The
 * page's stage, navigation row and hint are made once in the constructor; the content below them
 * is made by rebuild() and replaced as the tab, layout, style or direction changes. User input
 * goes to LidSettings or LidController, and the model's changed signal runs refresh(), which calls
 * rebuild() first and then writes values into the rows. The toolbar view works directly on
 * LidController in the same way.
 */
#include "settings/views/lid_settings_view.h"

#include "lid/lid_controller.h"
#include "lid/lid_style.h"
#include "runtime/localization.h"
#include "settings/views/form_page.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/lid_adjustments_view.h"
#include "settings/views/lid_stage_view.h"
#include "settings/views/lid_styles_view.h"
#include "settings/views/measure_control.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"
#include "settings/views/symbol_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ovinta {

namespace {

using Tab = LidSettings::Tab;

constexpr int sideInset = 21;

// The picker reports an index, so the titles keep the order of tabs(): the activated handler and
// refresh() both translate through that same list.
QStringList tabTitles() {
    QStringList out;
    for (Tab t : LidSettings::tabs()) out << LidSettings::title(t);
    return out;
}

// The order follows allCases, which the activated handler indexes; refresh() counts on closing
// being first and selects 1 for the other direction.
QStringList directionTitles() {
    QStringList out;
    for (LidDirection d : allCases<LidDirection>()) out << L(rawValue(d));
    return out;
}

QLabel* secondary(const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(SettingsLook::body());
    label->setContentsMargins(12, 6, 12, 6);
    SettingsLook::setTextColor(label, SettingsLook::secondaryText);
    return label;
}

}  // namespace

// context_ is declared before model_, so it is already initialised when its members are passed to
// the model. The closing refresh() call is needed for the first picture: it fills in the titles
// and states left out here and builds the first tab's content.
LidSettingsView::LidSettingsView(const SettingsContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      model_(std::make_unique<LidSettings>(context_.lid, context_.displayOptions, context_.workspace)) {
    setObjectName(QStringLiteral("lidPage"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    stage_ = new LidStageView(model_->stage(), false, this);
    auto* stageBox = new QHBoxLayout;
    stageBox->setContentsMargins(sideInset, 6, sideInset, 0);
    stageBox->addWidget(stage_);
    layout_->addLayout(stageBox);

    auto* navigation = new QHBoxLayout;
    navigation->setContentsMargins(sideInset, 14, sideInset, 10);
    navigation->setSpacing(8);
    tabs_ = new SegmentedPicker(tabTitles(), this);
    tabs_->setAccessibleName(L(LidSettings::tabsLabel));
    direction_ = new SegmentedPicker(directionTitles(), this);
    direction_->setAccessibleName(L(LidSettings::directionLabel));
    separate_ = new GlassButton(GlassButton::Kind::glass, this);
    separate_->setSymbol(QStringLiteral("link"));
    reset_ = new GlassButton(GlassButton::Kind::glass, this);
    reset_->setText(L(LidSettings::resetTitle));
    reset_->setSymbol(QStringLiteral("arrow.counterclockwise"));
    reset_->setShowsTitle(false);
    reset_->setToolTip(L(LidSettings::resetTooltip));
    navigation->addWidget(tabs_);
    navigation->addStretch(1);
    navigation->addSpacing(4);
    navigation->addWidget(direction_);
    navigation->addWidget(separate_);
    navigation->addWidget(reset_);
    layout_->addLayout(navigation);

    hint_ = new QPushButton(L(LidSettings::hintText), this);
    hint_->setObjectName(QStringLiteral("lidAccessHint"));
    hint_->setFlat(true);
    hint_->setCursor(Qt::PointingHandCursor);
    hint_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                        "padding: 0 0 6px 0; }")
                             .arg(SettingsLook::accent.name()));
    layout_->addWidget(hint_, 0, Qt::AlignHCenter);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::NoFrame);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 22);"));
    layout_->addWidget(divider);

    connect(tabs_, &SegmentedPicker::activated, this, [this](int i) { model_->setTab(LidSettings::tabs()[std::size_t(i)]); });
    connect(direction_, &SegmentedPicker::activated, this,
            [this](int i) { model_->setEditing(allCases<LidDirection>()[std::size_t(i)]); });
    connect(separate_, &QAbstractButton::clicked, model_.get(), &LidSettings::toggleSeparate);
    connect(reset_, &QAbstractButton::clicked, model_.get(), &LidSettings::reset);
    connect(hint_, &QAbstractButton::clicked, model_.get(), &LidSettings::followHint);
    connect(model_.get(), &LidSettings::changed, this, &LidSettingsView::refresh);
    refresh();
}

// Members are destroyed before QWidget deletes its children, so without these deletes model_ would
// be gone while the child views still referred to it. Deleting content_ takes the scroll area, the
// form and the rows with it.
LidSettingsView::~LidSettingsView() {
    // The views observe the model; they go first.
    delete content_;
    delete stage_;
}

void LidSettingsView::showEvent(QShowEvent*) { model_->shown(); }

void LidSettingsView::hideEvent(QHideEvent*) { model_->hidden(); }

// The stage's height follows the page's, and the size also decides the wide layout. rebuild()
// returns at once as long as its key is unchanged, so calling it for each step of a window resize
// is cheap.
void LidSettingsView::resizeEvent(QResizeEvent*) {
    stage_->setStageHeight(LidSettings::stageHeight(height()));
    rebuild();
}

void LidSettingsView::refresh() {
    LidSettings& m = *model_;
    const auto tabs = LidSettings::tabs();
    tabs_->setCurrentIndex(int(std::find(tabs.begin(), tabs.end(), m.tab()) - tabs.begin()));
    direction_->setVisible(m.separate());
    direction_->setCurrentIndex(m.editing() == LidDirection::closing ? 0 : 1);
    separate_->setText(m.separateTitle());
    separate_->setShowsTitle(!m.separateIconOnly());
    separate_->setToolTip(m.separateTooltip());
    reset_->setEnabled(m.resetEnabled());
    hint_->setVisible(m.hintShown());
    // Must come before the rows are touched: it may delete the old ones and point the fields at
    // new ones, which then get their values below.
    rebuild();
    if (styles_) styles_->setProfile(m.profile());
    if (adjustments_) adjustments_->refresh();
    // startRow_ is set only by buildSetup() and cleared by a full rebuild, so this test stands for
    // all the setup rows used below.
    if (m.tab() != Tab::setup || !startRow_) return;
    LidController& c = m.controller();
    startRow_->refresh();
    sensor_->setText(m.sensorStatus());
    lastTest_->setVisible(c.lastTest().has_value());
    lastTest_->setText(c.lastTest().value_or(QString()));
    startSection_->setFooter(m.startFooter());
    // Index 1 is the hold choice, matching the order of the picker's titles and the i == 1 test in
    // buildSetup().
    hold_->setCurrentIndex(c.holdUntilOpen() ? 1 : 0);
    pauseRow_->setRowHidden(!m.pauseShown());
    pauseRow_->refresh();
    duration_->setFooter(m.durationFooter());
    // The row goes with its button.
    access_->parentWidget()->setVisible(m.accessButtonShown());
    details_->setText(m.details());
}

// Compares a key of tab, layout, style and direction with the one the content was built for. On
// the effect tab a new style alone swaps just the adjustments; on the setup tab, where
// adjustments_ is null, the same change falls through to the full rebuild.
void LidSettingsView::rebuild(bool force) {
    LidSettings& m = *model_;
    const Built now{m.tab(), LidSettings::wide(size()), m.profile().style, m.editing()};
    if (!force && built_ == now) return;
    // A new style or direction rebuilds only the adjustments; a tab or layout change everything.
    const bool whole = !built_ || built_->tab != now.tab || built_->wide != now.wide;
    built_ = now;
    // The form and scroll area stay, and so does the style grid, which matters when a pick in that
    // grid led here. The old section must be deleted by hand, as taking it out of the layout does
    // not destroy it.
    if (!whole && adjustments_ && form_) {
        auto* fresh = new LidAdjustmentsView(m, m.tab() == Tab::movement);
        auto* layout = static_cast<QVBoxLayout*>(form_->layout());
        layout->replaceWidget(adjustments_, fresh);
        delete adjustments_;
        adjustments_ = fresh;
        return;
    }
    delete content_;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // refresh() and the branch above test these for null, so they may not keep pointing at deleted
    // widgets. Each is set again only if the new tab has it.
    styles_ = nullptr;
    adjustments_ = nullptr;
    startRow_ = nullptr;
    auto choose = [this](LidStyle s) { model_->choose(s); };
    // On the wide effect tab the grid sits outside the scroll area and stays in place while the
    // adjustments scroll; on the narrow one it becomes the form's first item and scrolls along.
    stylesAbove_ = now.tab == Tab::effect && now.wide;
    if (stylesAbove_) {
        styles_ = new LidStylesView(9, choose);
        auto* above = new QHBoxLayout;
        above->setContentsMargins(sideInset, 10, sideInset, 0);
        above->addWidget(styles_);
        column->addLayout(above);
    }
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    // Must exist before buildSetup(), which adds its sections to form_.
    form_ = new FormPage;
    if (now.tab == Tab::setup) {
        buildSetup();
    } else {
        if (now.tab == Tab::effect && !now.wide) {
            styles_ = new LidStylesView(6, choose);
            auto* holder = new QWidget;
            auto* inner = new QVBoxLayout(holder);
            inner->setContentsMargins(0, 4, 0, 4);
            inner->addWidget(styles_);
            form_->add(holder);
        }
        adjustments_ = new LidAdjustmentsView(m, now.tab == Tab::movement);
        form_->add(adjustments_);
    }
    scroll_->setWidget(form_);
    column->addWidget(scroll_, 1);
    layout_->addWidget(content_, 1);
}

// Only makes the rows; the status texts, footers, hold choice and visibility are left to
// refresh(). The lambdas hold the controller by reference, so it must outlive these rows.
void LidSettingsView::buildSetup() {
    LidSettings& m = *model_;
    LidController& c = m.controller();
    startSection_ = form_->addSection();
    startRow_ = new MeasureControl(L(LidSettings::startTitle),
                                   {[&c] { return c.startAngle(); }, [&c](double v) { c.setStartAngle(v); }}, 30, 95, 1,
                                   false, QStringLiteral("°"));
    startSection_->addRow(startRow_);
    auto* sensorRow = new QWidget;
    auto* sensorLayout = new QHBoxLayout(sensorRow);
    sensorLayout->setContentsMargins(12, 6, 12, 6);
    auto* symbol = new SymbolLabel;
    symbol->setSymbol(QStringLiteral("laptopcomputer"), SettingsLook::secondaryText);
    symbol->setFixedSize(18, 18);
    sensor_ = secondary();
    // The row's layout already has the margins that secondary() sets, so they would otherwise
    // count twice.
    sensor_->setContentsMargins(0, 0, 0, 0);
    sensorLayout->addWidget(symbol);
    sensorLayout->addWidget(sensor_, 1);
    startSection_->addRow(sensorRow);
    lastTest_ = secondary();
    startSection_->addRow(lastTest_);

    duration_ = form_->addSection(L(LidSettings::durationHeader));
    hold_ = new SegmentedPicker({L(LidSettings::holdOffTitle), L(LidSettings::holdOnTitle)});
    hold_->setAccessibleName(L(LidSettings::holdTitle));
    connect(hold_, &SegmentedPicker::activated, this, [&c](int i) { c.setHoldUntilOpen(i == 1); });
    duration_->addRow(L(LidSettings::holdTitle), hold_);
    pauseRow_ = new MeasureControl(L(LidSettings::pauseTitle),
                                   {[&c] { return c.pauseSeconds(); }, [&c](double v) { c.setPauseSeconds(v); }}, 0.5, 120,
                                   0.5, false, QStringLiteral("s"));
    duration_->addRow(pauseRow_);

    FormSection* content = form_->addSection(L(LidSettings::contentHeader));
    access_ = new QPushButton(L(LidSettings::accessButton));
    access_->setObjectName(QStringLiteral("lidAccessButton"));
    connect(access_, &QAbstractButton::clicked, model_.get(), &LidSettings::requestAccess);
    // The button gets a holder of its own because refresh() hides its parent widget to remove the
    // whole row.
    auto* accessRow = new QWidget;
    auto* accessLayout = new QHBoxLayout(accessRow);
    accessLayout->setContentsMargins(12, 8, 12, 8);
    accessLayout->addWidget(access_);
    accessLayout->addStretch(1);
    content->addRow(accessRow);
    details_ = secondary();
    content->addRow(details_);
}

// Builds a labelled switch and a test button, then lets three controller signals drive refresh(),
// so that the controls also follow changes made elsewhere.
LidToolbarView::LidToolbarView(LidController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("lidToolbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* follow = new QWidget(this);
    follow->setToolTip(L("Følg MacBook-lokket mens Ovinta kjører"));
    auto* followRow = new QHBoxLayout(follow);
    followRow->setContentsMargins(0, 0, 0, 0);
    followRow->setSpacing(6);
    auto* label = new QLabel(L("Følg lokket"), follow);
    label->setFont(SettingsLook::body());
    auto* toggle = new SwitchControl(follow);
    toggle->setAccessibleName(L("Følg MacBook-lokket"));
    toggle->setFixedSize(32, 18);
    follow_ = toggle;
    followRow->addWidget(label);
    followRow->addWidget(toggle);
    test_ = new GlassButton(GlassButton::Kind::glass, this);
    test_->setToolTip(L("Vis lukking og åpning kort på den innebygde skjermen"));
    row->addWidget(follow);
    row->addWidget(test_);
    // clicked is not emitted by setChecked(), so refresh() can set the switch without writing back
    // to the controller.
    connect(toggle, &QAbstractButton::clicked, &controller_, [this](bool on) { controller_.setEnabled(on); });
    connect(test_, &QAbstractButton::clicked, &controller_, &LidController::tryOnDisplay);
    for (auto signal : {&LidController::enabledChanged, &LidController::testingChanged, &LidController::availableChanged})
        connect(&controller_, signal, this, &LidToolbarView::refresh);
    refresh();
}

QSize LidToolbarView::sizeHint() const { return layout()->sizeHint(); }

void LidToolbarView::refresh() {
    follow_->setChecked(controller_.enabled());
    test_->setText(L(controller_.testing() ? "Stopp" : "Prøv på skjermen"));
    test_->setSymbol(controller_.testing() ? QStringLiteral("stop.fill") : QStringLiteral("play.fill"));
    test_->setEnabled(controller_.available());
    // The button's text changes length between the two states, so the widget is sized anew to its
    // hint.
    adjustSize();
}

}  // namespace ovinta
