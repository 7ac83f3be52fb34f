/*
 * Builds a settings page and keeps it in step with its model. What the user does in a picker,
 * switch or button goes to a call on model_; the model's changed signal then runs refresh, which
 * writes the model's answers back into the widgets. refresh ends with followSheet, which opens,
 * updates or closes the key capture sheet according to whether the model has a recording. The
 * widgets therefore never decide a setting themselves, and a new control needs both a connection
 * in the constructor and a line in refresh.
 */
#include "settings/views/shortcut_controls_view.h"

#include "runtime/localization.h"
#include "settings/views/form_page.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/key_capture_sheet.h"
#include "settings/views/pop_up_picker.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ovinta {

namespace {

// Made without a parent; the row or layout it is put in takes it over. The caption set here stays
// on the button for the backwards key, while refresh replaces it on the confirm button once a key
// is set.
GlassButton* chooseButton() {
    auto* button = new GlassButton(GlassButton::Kind::glass);
    button->setText(L(ShortcutControls::chooseKey));
    return button;
}

}  // namespace

ShortcutControlsView::ShortcutControlsView(SwitcherPreferences& preferences, QWidget* parent)
    : FormPage(parent), model_(preferences) {
    using C = ShortcutControls;
    setObjectName(QStringLiteral("keysPage"));

    navigate_ = addSection(L(C::navigateHeader));
    // The three fixed keys are plain labels with no connection to the model.
    navigate_->addRow(L(C::openTitle), valueLabel(QStringLiteral("⌘Tab")));
    navigate_->addRow(L(C::backTitle), valueLabel(QStringLiteral("⇧⌘Tab")));
    navigate_->addRow(L(C::quitTitle), valueLabel(QStringLiteral("⌘Q")));
    back_ = new PopUpPicker;
    back_->setAccessibleName(L(C::extraTitle));
    navigate_->addRow(L(C::extraTitle), back_);
    backKey_ = chooseButton();
    navigate_->addRow(L(C::backKeyTitle), backKey_);
    navigate_->setFooter(L(C::navigateFooter));

    confirm_ = addSection(L(C::confirmHeader));
    choose_ = new SegmentedPicker({L(C::releaseSegment), L(C::waitSegment)});
    choose_->setAccessibleName(L(C::chooseTitle));
    confirm_->addRow(L(C::chooseTitle), choose_);
    return_ = new SwitchControl;
    return_->setAccessibleName(L(C::returnTitle));
    returnRow_ = confirm_->addRow(L(C::returnTitle), return_);
    commandTap_ = new PopUpPicker;
    commandTap_->setAccessibleName(L(C::commandTapTitle));
    commandTapRow_ = confirm_->addRow(L(C::commandTapTitle), commandTap_);
    // The confirm key and the button that clears it share one row, so they go into a plain widget
    // whose zero margins leave the spacing to the row.
    auto* keyBox = new QWidget;
    auto* keyLayout = new QHBoxLayout(keyBox);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->setSpacing(4);
    confirmKey_ = chooseButton();
    clearConfirmKey_ = new GlassButton(GlassButton::Kind::borderless);
    clearConfirmKey_->setSymbol(QStringLiteral("xmark.circle"));
    // The title is not drawn, but the text is still set because the accessible name is read from
    // it below.
    clearConfirmKey_->setShowsTitle(false);
    clearConfirmKey_->setText(L(C::clearConfirmLabel));
    clearConfirmKey_->setAccessibleName(clearConfirmKey_->text());
    keyLayout->addWidget(confirmKey_);
    keyLayout->addWidget(clearConfirmKey_);
    confirmKeyRow_ = confirm_->addRow(L(C::confirmKeyTitle), keyBox);

    // The items are fetched again from the model, so the index counts in the same order as the
    // list that refresh put into the picker. An index outside that list is ignored.
    connect(back_, &PopUpPicker::activated, this, [this](int index) {
        const auto items = model_.backItems();
        if (index >= 0 && index < int(items.size())) model_.setBack(items[std::size_t(index)].back);
    });
    connect(backKey_, &QAbstractButton::clicked, this, [this] { model_.beginRecording(C::Purpose::back); });
    // Segment 0 confirms on release and turns auto select on; segment 1 waits and turns it off.
    // refresh applies the same mapping backwards.
    connect(choose_, &SegmentedPicker::activated, this, [this](int index) { model_.setAutoSelect(index == 0); });
    // clicked comes from the user and not from setChecked, so the setChecked call in refresh does
    // not come back here as a new change.
    connect(return_, &QAbstractButton::clicked, this, [this](bool on) { model_.setReturnEnabled(on); });
    // The index is a position in allCases, while refresh selects by int(o.commandTap). The enum
    // values must therefore count from 0 in the order of both allCases and the captions.
    connect(commandTap_, &PopUpPicker::activated, this, [this](int index) {
        model_.setCommandTap(allCases<ShortcutOptions::CommandTap>()[std::size_t(index)]);
    });
    connect(confirmKey_, &QAbstractButton::clicked, this, [this] { model_.beginRecording(C::Purpose::confirm); });
    connect(clearConfirmKey_, &QAbstractButton::clicked, &model_, &ShortcutControls::clearConfirmKey);
    connect(&model_, &ShortcutControls::changed, this, &ShortcutControlsView::refresh);
    // The pickers are still empty and the rows that depend on the model have no visibility yet;
    // this first call fills them.
    refresh();
}

// The sheet is a child of the window and not of this page, so it would outlive the page if it were
// not deleted here. A sheet that has already closed and deleted itself has set the pointer to
// null.
ShortcutControlsView::~ShortcutControlsView() {
    if (sheet_) sheet_->deleteLater();
}

void ShortcutControlsView::refresh() {
    const ShortcutOptions& o = model_.options();
    std::vector<PopUpPicker::Item> items;
    // Stays -1 when no item matches the stored choice. The size is read before the item is added,
    // so a match on the third item gives 2, its index in the picker.
    int current = -1;
    for (const auto& item : model_.backItems()) {
        if (item.back == o.back) current = int(items.size());
        items.push_back({item.caption, item.enabled});
    }
    back_->setItems(std::move(items), current);
    choose_->setCurrentIndex(model_.autoSelect() ? 0 : 1);
    // These three rows appear and disappear together. Their controls are updated below even while
    // hidden, so they are right when shown again.
    const bool waiting = model_.showsConfirmRows();
    returnRow_->setRowHidden(!waiting);
    commandTapRow_->setRowHidden(!waiting);
    confirmKeyRow_->setRowHidden(!waiting);
    return_->setChecked(o.returnEnabled);
    std::vector<PopUpPicker::Item> taps;
    for (const QString& caption : ShortcutControls::commandTapCaptions()) taps.push_back({caption, true});
    commandTap_->setItems(std::move(taps), int(o.commandTap));
    const auto caption = model_.confirmKeyCaption();
    confirmKey_->setText(caption.value_or(L(ShortcutControls::chooseKey)));
    // The caption may have become longer or shorter, so the layout is told to ask for the button's
    // size again.
    confirmKey_->updateGeometry();
    clearConfirmKey_->setVisible(caption.has_value());
    confirm_->setFooter(model_.confirmFooter());
    followSheet();
}

// Runs at the end of each refresh, so it must cope with being called many times during one
// recording: the first call opens the sheet, later ones just renew its warning.
void ShortcutControlsView::followSheet() {
    const auto& recording = model_.recording();
    if (!recording) {
        // Closing can lead to the finished handler below, which calls cancelRecording although the
        // recording is already over, so that call must be harmless then.
        if (sheet_) sheet_->close();
        return;
    }
    if (!sheet_) {
        // The heading is taken from the recording's purpose once, when the sheet is made.
        auto* sheet = new KeyCaptureSheet(ShortcutControls::heading(*recording), window());
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->setReceiver([this](const KeyEvent& event) { model_.capture(event); });
        connect(sheet, &KeyCaptureSheet::cancelled, &model_, &ShortcutControls::cancelRecording);
        // Closed any other way: recording ends too.
        connect(sheet, &QDialog::finished, this, [this] { model_.cancelRecording(); });
        // Stored before the sheet is shown, so that a change arriving meanwhile finds this sheet
        // instead of making a second one.
        sheet_ = sheet;
        sheet->setWarning(model_.warning());
        sheet->place();
        // open returns at once, so the keys arrive later through the receiver.
        sheet->open();
        return;
    }
    sheet_->setWarning(model_.warning());
}

}  // namespace ovinta
