/*
 * Shows the switcher's state and lets the user act on it. The toggle and the main button work
 * through the shared access object, whose changed signal runs refresh. That derives a new status
 * and rewrites label, menu check and button from it, so the widgets never decide the state
 * themselves.
 */
#include "settings/views/switcher_status_view.h"

#include "panel/system_font.h"
#include "runtime/localization.h"
#include "settings/switcher_access.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"
#include "settings/views/symbol_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {

GlassButton::Kind kindOf(SwitcherStatus::Style style) {
    switch (style) {
    case SwitcherStatus::Style::prominentGlass:
        return GlassButton::Kind::prominentGlass;
    case SwitcherStatus::Style::standard:
    case SwitcherStatus::Style::glass:
        break;
    }
    // The standard and glass styles break out of the switch and share this return. With no default
    // case, a compiler can warn when a new style is not handled here.
    return GlassButton::Kind::glass;
}

const QColor green{0x28, 0xB4, 0x46};

}  // namespace

SwitcherStatusView::SwitcherStatusView(const SettingsContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("switcherStatus"));
    auto* layout = new QVBoxLayout(this);
    // Room above for the divider.
    layout->setContentsMargins(16, 11, 16, 16);
    layout->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    label_ = new SymbolLabel(this);
    label_->setFont(SystemFont::font(13, SystemFont::Weight::medium));
    menuButton_ = new GlassButton(GlassButton::Kind::borderless, this);
    menuButton_->setSymbol(QStringLiteral("ellipsis.circle"));
    menuButton_->setShowsTitle(false);
    menuButton_->setText(L(SwitcherStatus::menuLabel));
    menuButton_->setAccessibleName(menuButton_->text());
    menu_ = new QMenu(this);
    toggle_ = menu_->addAction(L(SwitcherStatus::toggleTitle));
    toggle_->setCheckable(true);
    menu_->addSeparator();
    quit_ = menu_->addAction(L(SwitcherStatus::quitItem));
    menuButton_->setPopupMenu(menu_);
    row->addWidget(label_, 1);
    row->addWidget(menuButton_);
    layout->addLayout(row);

    button_ = new GlassButton(GlassButton::Kind::glass, this);
    layout->addWidget(button_);

    // The triggered signal is not sent by setChecked, so refresh can set the check without calling
    // setSwitcherEnabled again.
    connect(toggle_, &QAction::triggered, this, [this](bool on) { context_.access.setSwitcherEnabled(on); });
    connect(quit_, &QAction::triggered, this, [this] {
        // The callback may be unset, and then the item does nothing.
        if (context_.terminateApplication) context_.terminateApplication();
    });
    // Reads status_ at the time of the click, so the action belongs to the status last drawn and
    // not to the one at construction.
    connect(button_, &QAbstractButton::clicked, this, [this] { status_.click(context_.access, context_.showNow); });
    connect(&context_.access, &SwitcherAccess::changed, this, &SwitcherStatusView::refresh);
    // Label, button text and check get their first values here; the signal only brings later
    // changes.
    refresh();
}

void SwitcherStatusView::refresh() {
    status_ = SwitcherStatus::make(context_.access);
    label_->setSymbol(status_.symbol, status_.green ? green : SettingsLook::secondaryText);
    label_->setText(status_.status);
    toggle_->setChecked(context_.access.switcherEnabled());
    button_->setKind(kindOf(status_.style));
    button_->setText(status_.buttonTitle);
    button_->setSymbol(status_.buttonSymbol);
    // A full-width button grows with the block, any other keeps the width of its size hint, which
    // changes with the text and symbol set above.
    button_->setSizePolicy(status_.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    button_->updateGeometry();
    setToolTip(context_.access.message());
}

void SwitcherStatusView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(SettingsLook::separator, 1));
    // The line lies inside the 11 pixel top margin, and its 16 pixel insets match the layout's
    // side margins.
    p.drawLine(16, 1, width() - 16, 1);
}

}  // namespace ovinta
