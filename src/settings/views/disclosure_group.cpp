/*
 * Stacks a flat arrow button over a content widget and shows or hides that widget as the group
 * opens and closes. Clicks and calls from code both go through setExpanded(), which keeps the
 * flag, the arrow, the visibility and the signal in agreement.
 */
#include "settings/views/disclosure_group.h"

#include "settings/views/settings_look.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace ovinta {

DisclosureGroup::DisclosureGroup(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(4);
    toggle_ = new QToolButton;
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setArrowType(Qt::RightArrow);
    toggle_->setAutoRaise(true);
    toggle_->setFont(SettingsLook::body());
    toggle_->setText(title);
    toggle_->setAccessibleName(title);
    toggle_->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px 0; }"));
    layout->addWidget(toggle_, 0, Qt::AlignLeft);
    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    contentLayout_->setSpacing(6);
    // Matches the initial expanded_ value of false and the right-pointing arrow;
    // setExpanded(false) would return early and could not hide it.
    content_->hide();
    layout->addWidget(content_);
    connect(toggle_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
}

void DisclosureGroup::setTitle(const QString& title) {
    toggle_->setText(title);
    toggle_->setAccessibleName(title);
}

QString DisclosureGroup::title() const { return toggle_->text(); }

void DisclosureGroup::setExpanded(bool expanded) {
    // Setting the current state again emits nothing, so a listener that echoes the value back does
    // not loop.
    if (expanded == expanded_) return;
    expanded_ = expanded;
    toggle_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    content_->setVisible(expanded);
    emit expandedChanged(expanded);
}

void DisclosureGroup::addContent(QWidget* content) { contentLayout_->addWidget(content); }

}  // namespace ovinta
