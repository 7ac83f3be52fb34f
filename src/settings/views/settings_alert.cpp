/*
 * Lays out a title, a message, an optional field and two buttons as a frameless dialog, and turns
 * a press into cancelled() or confirmed() followed by close(). Escape and Return click the same
 * buttons, so keys and mouse give the same signals. The constructor leaves a rim around the
 * content for the shadow that paintEvent() draws. A field has to be added before place(), because
 * that sizes the sheet to its content; the caller then opens it.
 */
#include "settings/views/settings_alert.h"

#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {
// The rim kept for the shadow on each side, in pixels. The margins, the fixed width and
// paintEvent() share it: the sheet is 300 + 2 * 18 = 336 wide and the card fills the middle 300.
constexpr int shadow = 18;
constexpr int alertWidth = 300;
}  // namespace

SettingsAlert::SettingsAlert(const QString& title, const QString& message, const QString& cancel,
                             const QString& confirm, Role role, QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadow + 18, shadow + 20, shadow + 18, shadow + 16);
    layout->setSpacing(8);
    title_ = new QLabel(title, this);
    title_->setFont(SettingsLook::font(13, true));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    message_ = new QLabel(message, this);
    message_->setFont(SettingsLook::caption());
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setVisible(!message.isEmpty());
    for (QLabel* l : {title_, message_}) {
        SettingsLook::setTextColor(l, l == title_ ? SettingsLook::text : SettingsLook::secondaryText);
    }
    layout->addWidget(title_);
    layout->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    cancel_ = new GlassButton(GlassButton::Kind::glass, this);
    cancel_->setText(cancel);
    confirm_ = new GlassButton(GlassButton::Kind::prominentGlass, this);
    confirm_->setText(confirm);
    if (role == Role::destructive) confirm_->setTint(QColor(0xFF, 0x3B, 0x30));
    for (GlassButton* b : {cancel_, confirm_}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(b);
    }
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(cancel_, &QAbstractButton::clicked, this, [this] {
        emit cancelled();
        close();
    });
    connect(confirm_, &QAbstractButton::clicked, this, [this] {
        // The signal goes out before close(), so a listener acts before finished() arrives.
        // QDialog treats close() as a rejection, so these signals, not the result code, tell the
        // two buttons apart.
        emit confirmed();
        close();
    });
    setFixedWidth(alertWidth + 2 * shadow);
}

QLineEdit* SettingsAlert::addField(const QString& label) {
    if (field_) return field_;
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(label);
    field_->setAccessibleName(label);
    field_->setFont(SettingsLook::body());
    field_->setStyleSheet(SettingsLook::fieldStyle(QStringLiteral("white"), 6, 3, 6));
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Index 2 comes after the title (0) and the message (1), which keeps its place in the layout
    // even when hidden.
    layout->insertWidget(2, field_);
    field_->setFocus();
    return field_;
}

QString SettingsAlert::title() const {
    return title_->text();
}

QString SettingsAlert::message() const {
    return message_->text();
}

void SettingsAlert::place() {
    SettingsLook::placeSheet(*this);
}

void SettingsAlert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    SettingsLook::paintSheet(p, QRectF(rect()), shadow);
}

void SettingsAlert::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cancel_->click();
        return;
    }
    // Return is swallowed even while the button is disabled, so QDialog's own default-button
    // handling does not see it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (confirm_->isEnabled()) confirm_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace ovinta
