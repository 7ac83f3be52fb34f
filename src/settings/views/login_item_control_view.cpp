/*
 * Stacks a switch row, an approval block and a failure block in one column and fills them from a
 * LoginItemControl that the view owns. Clicks are passed to that model, and its changed signal
 * brings them back to refresh, the one place that sets what the rows show. The constructor builds
 * both blocks up front and calls refresh last, so later changes only show, hide or enable widgets
 * that already exist.
 */
#include "settings/views/login_item_control_view.h"

#include "runtime/localization.h"
#include "settings/views/form_row.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"
#include "settings/views/symbol_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ovinta {

namespace {

GlassButton* settingsButton(QWidget* parent) {
    auto* button = new GlassButton(GlassButton::Kind::glass, parent);
    button->setText(L(LoginItemControl::openSettings));
    return button;
}

}  // namespace

LoginItemControlView::LoginItemControlView(LoginItem& login, QWidget* parent) : QWidget(parent), model_(login) {
    using C = LoginItemControl;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    switch_ = new SwitchControl;
    switch_->setAccessibleName(L(C::title));
    row_ = new FormRow(L(C::title), switch_, this);
    row_->setSubtitle(L(C::note));
    layout->addWidget(row_);

    approval_ = new QWidget(this);
    auto* block = new QVBoxLayout(approval_);
    block->setContentsMargins(12, 2, 12, 10);
    block->setSpacing(8);
    auto* warning = new SymbolLabel(approval_);
    warning->setFont(SettingsLook::body());
    warning->setWordWrap(true);
    warning->setSymbol(QStringLiteral("exclamationmark.triangle"), QColor(0xF5, 0x9E, 0x0B));
    warning->setText(L(C::approval));
    block->addWidget(warning);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    approvalSettings_ = settingsButton(approval_);
    withdraw_ = new GlassButton(GlassButton::Kind::glass, approval_);
    withdraw_->setText(L(C::withdraw));
    buttons->addWidget(approvalSettings_);
    buttons->addWidget(withdraw_);
    buttons->addStretch(1);
    block->addLayout(buttons);
    layout->addWidget(approval_);

    problem_ = new QWidget(this);
    auto* failure = new QVBoxLayout(problem_);
    failure->setContentsMargins(12, 2, 12, 10);
    failure->setSpacing(8);
    problemText_ = new QLabel(problem_);
    problemText_->setFont(SettingsLook::caption());
    problemText_->setWordWrap(true);
    SettingsLook::setTextColor(problemText_, SettingsLook::secondaryText);
    failure->addWidget(problemText_);
    problemSettings_ = settingsButton(problem_);
    failure->addWidget(problemSettings_, 0, Qt::AlignLeft);
    layout->addWidget(problem_);

    // Listens to clicked and not toggled: setChecked in refresh emits toggled as well, and would
    // send the model's own state back to it as a request.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) { model_.setOn(on); });
    connect(approvalSettings_, &QAbstractButton::clicked, &model_, &LoginItemControl::openSystemSettings);
    connect(problemSettings_, &QAbstractButton::clicked, &model_, &LoginItemControl::openSystemSettings);
    connect(withdraw_, &QAbstractButton::clicked, &model_, &LoginItemControl::withdrawRequest);
    connect(&model_, &LoginItemControl::changed, this, &LoginItemControlView::refresh);
    refresh();
}

void LoginItemControlView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Nothing here tells the first show from later ones, so the model hears of each and has to
    // decide what to do with it.
    model_.appeared();
}

void LoginItemControlView::refresh() {
    // The switch never shows a state the service does not have.
    switch_->setChecked(model_.isOn());
    switch_->setEnabled(model_.switchEnabled());
    approval_->setVisible(model_.showsApproval());
    // Disabling the block disables its children too, so both of its buttons follow this one call.
    approval_->setEnabled(model_.approvalEnabled());
    const auto& problem = model_.problem();
    problem_->setVisible(problem.has_value());
    // Without a problem the text is emptied as well as hidden, so an old failure does not linger
    // in the label.
    problemText_->setText(problem.value_or(QString()));
}

}  // namespace ovinta
