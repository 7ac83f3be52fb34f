/*
 * Shows a shortcut field whose state lives in a model. Typing, the choose button and clicks in the
 * list go to the model, and its signals come back to update the widgets. follow() sets the popup's
 * search text, content and visibility from the model in one pass, while the name field has its own
 * signal. A popup that closes by itself reports that to the model, so the two agree on whether it
 * is open.
 */
#include "settings/views/apple_shortcut_field_view.h"

#include "runtime/localization.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ovinta {

namespace {

// Tells the model when the popup goes away (a click outside it, Escape).
class Popover final : public QWidget {
public:
    Popover(AppleShortcutField& model, QWidget* parent) : QWidget(parent, Qt::Popup), model_(model) {}

protected:
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        // This also runs when follow() hides the popup, with the model already not showing, so
        // close() must accept a field that is closed.
        model_.close();
    }

private:
    AppleShortcutField& model_;
};

}  // namespace

// The reference is kept here and in the popup, so the model must outlive the view.
AppleShortcutFieldView::AppleShortcutFieldView(AppleShortcutField& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    name_ = new QLineEdit(model_.name(), this);
    name_->setObjectName(QStringLiteral("shortcutName"));
    name_->setAccessibleName(L(QStringLiteral("Apple-snarvei")));
    name_->setPlaceholderText(L(QStringLiteral("Navn eller identifikator")));
    name_->setFont(SettingsLook::body());
    name_->setStyleSheet(SettingsLook::fieldStyle(QStringLiteral("white"), 6, 3, 6));
    choose_ = new GlassButton(GlassButton::Kind::glass, this);
    choose_->setObjectName(QStringLiteral("chooseShortcut"));
    choose_->setText(L(QStringLiteral("Velg …")));
    choose_->setAccessibleName(L(QStringLiteral("Velg Apple-snarvei")));
    row->addWidget(name_, 1);
    row->addWidget(choose_);

    popover_ = new Popover(model_, this);
    popover_->setObjectName(QStringLiteral("shortcutPopover"));
    popover_->setFixedSize(AppleShortcutField::popoverWidth, AppleShortcutField::popoverHeight);
    auto* v = new QVBoxLayout(popover_);
    const int inset = AppleShortcutField::popoverInset;
    v->setContentsMargins(inset, inset, inset, inset);
    v->setSpacing(AppleShortcutField::popoverSpacing);
    search_ = new QLineEdit(popover_);
    search_->setObjectName(QStringLiteral("shortcutSearch"));
    search_->setPlaceholderText(L(QStringLiteral("Søk i Apple Snarveier")));
    search_->setAccessibleName(L(QStringLiteral("Søk i Apple Snarveier")));
    search_->setStyleSheet(SettingsLook::fieldStyle(QStringLiteral("white"), 6, 3, 6));
    list_ = new QListWidget(popover_);
    list_->setFrameShape(QFrame::NoFrame);
    failure_ = new QLabel(L(QStringLiteral("Kunne ikke hente listen. Du kan skrive navnet direkte.")), popover_);
    failure_->setWordWrap(true);
    empty_ = new QLabel(L(QStringLiteral("Fant ingen snarveier.")), popover_);
    SettingsLook::setTextColor(empty_, SettingsLook::secondaryText);
    progress_ = new QWidget(popover_);
    auto* p = new QHBoxLayout(progress_);
    p->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QProgressBar(progress_);
    // An empty range turns the bar into a busy indicator without a percentage.
    bar->setRange(0, 0);
    bar->setFixedSize(60, 8);
    bar->setTextVisible(false);
    p->addWidget(bar);
    p->addWidget(new QLabel(L(QStringLiteral("Henter snarveier …")), progress_), 1);
    v->addWidget(search_);
    // The possible contents share one layout. follow() shows at most one of them, and hidden
    // widgets take no room.
    for (QWidget* w : {static_cast<QWidget*>(list_), static_cast<QWidget*>(failure_), static_cast<QWidget*>(empty_),
                       progress_})
        v->addWidget(w);
    v->addStretch(1);

    // textEdited fires for the user's typing but not for setText(), so writing the model's name
    // back does not return here as an edit.
    connect(name_, &QLineEdit::textEdited, &model_, &AppleShortcutField::setName);
    connect(&model_, &AppleShortcutField::nameChanged, this, [this] {
        // setText() moves the cursor to the end, so without the comparison each letter typed in
        // the middle of the name would make it jump.
        if (name_->text() != model_.name()) name_->setText(model_.name());
    });
    connect(choose_, &QAbstractButton::clicked, &model_, &AppleShortcutField::open);
    connect(search_, &QLineEdit::textEdited, &model_, &AppleShortcutField::setQuery);
    // The row is an index into model_.filtered(), the order in which follow() filled the list. The
    // number is passed, not the item, because a change signalled during choose() clears the list
    // and deletes its items.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { model_.choose(list_->row(item)); });
    connect(&model_, &AppleShortcutField::changed, this, &AppleShortcutFieldView::follow);
    // Brings the widgets in line with the state the model already has, before its first signal.
    follow();
}

void AppleShortcutFieldView::follow() {
    using Content = AppleShortcutField::Content;
    if (search_->text() != model_.query()) search_->setText(model_.query());
    const Content content = model_.content();
    list_->clear();
    if (content == Content::list) list_->addItems(model_.filtered());
    list_->setVisible(content == Content::list);
    failure_->setVisible(content == Content::failed);
    empty_->setVisible(content == Content::empty);
    progress_->setVisible(content == Content::loading);
    // Acts only when the model and the popup disagree, so a change while it is open, such as a new
    // query, does not move it or take the focus again. The popup is a window, so its place is in
    // screen coordinates: a button 80 wide and a popup 300 wide put its left edge 110 to the left
    // of the button's.
    if (model_.showing() && !popover_->isVisible()) {
        // Anchored under the button, as the popover's arrow points up to it.
        popover_->move(choose_->mapToGlobal(QPoint(choose_->width() / 2 - popover_->width() / 2, choose_->height() + 4)));
        popover_->show();
        search_->setFocus();
    } else if (!model_.showing() && popover_->isVisible()) {
        // Hiding runs the popup's hideEvent(), which calls close() on the model once more.
        popover_->hide();
    }
}

}  // namespace ovinta
