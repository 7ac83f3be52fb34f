/*
 * Places a title and optional subtitle on the left and one replaceable content widget on the
 * right. The text column takes the spare width, and the label colours follow the row's enabled
 * state through changeEvent() and restyle().
 */
#include "settings/views/form_row.h"

#include "settings/views/settings_look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ovinta {

FormRow::FormRow(const QString& title, QWidget* content, QWidget* parent) : QWidget(parent) {
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(12, 8, 12, 8);
    layout_->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    title_ = new QLabel(title, this);
    title_->setFont(SettingsLook::body());
    subtitle_ = new QLabel(this);
    subtitle_->setFont(SettingsLook::caption());
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    layout_->addLayout(texts, 1);
    setMinimumHeight(38);
    restyle();
    setContent(content);
}

void FormRow::setSubtitle(const QString& text) {
    subtitle_->setText(text);
    subtitle_->setVisible(!text.isEmpty());
}

void FormRow::setTitle(const QString& text) { title_->setText(text); }

QString FormRow::title() const {
    return title_->text();
}

QString FormRow::subtitle() const {
    return subtitle_->text();
}

// Null is accepted and leaves the row without trailing content. The old widget goes through
// deleteLater(), so a swap started from its own signal does not destroy the sender during the
// call.
void FormRow::setContent(QWidget* content) {
    if (content_) content_->deleteLater();
    content_ = content;
    if (content_) layout_->addWidget(content_, 0, Qt::AlignRight | Qt::AlignVCenter);
}

// The section box draws its hairlines according to which rows are hidden, so the parent is
// repainted along with the change.
void FormRow::setRowHidden(bool hidden) {
    setVisible(!hidden);
    if (parentWidget()) parentWidget()->update();
}

// EnabledChange also arrives when an ancestor is enabled or disabled, so the colours follow the
// effective state.
void FormRow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) restyle();
    QWidget::changeEvent(event);
}

void FormRow::restyle() {
    SettingsLook::setTextColor(title_, isEnabled() ? SettingsLook::text : SettingsLook::tertiaryText);
    SettingsLook::setTextColor(subtitle_, isEnabled() ? SettingsLook::secondaryText : SettingsLook::tertiaryText);
}

QLabel* valueLabel(const QString& value) {
    auto* label = new QLabel(value);
    label->setFont(SettingsLook::body());
    SettingsLook::setTextColor(label, SettingsLook::secondaryText);
    return label;
}

}  // namespace ovinta
