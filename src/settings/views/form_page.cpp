/*
 * Lays blocks out in a column above a permanent stretch that absorbs spare height.
 */
#include "settings/views/form_page.h"

#include "settings/views/form_section.h"

#include <QVBoxLayout>

namespace ovinta {

FormPage::FormPage(QWidget* parent) : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(24, 12, 24, 24);
    layout_->setSpacing(20);
    layout_->addStretch(1);
}

// The stretch is the last layout item: with two blocks present count() is 3, so the third goes in
// at index 2.
void FormPage::add(QWidget* block) {
    block->setParent(this);
    // Above the stretch.
    layout_->insertWidget(layout_->count() - 1, block);
}

FormSection* FormPage::addSection(const QString& header) {
    auto* section = new FormSection(header);
    add(section);
    return section;
}

}  // namespace ovinta
