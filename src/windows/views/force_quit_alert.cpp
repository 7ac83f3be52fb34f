/*
 * Fills a warning box from a prepared confirmation and turns the clicked button back into that
 * confirmation's response codes. Both button pointers are kept because response() recognises the
 * click by comparing them.
 */
#include "windows/views/force_quit_alert.h"

#include <QPixmap>
#include <QPushButton>

namespace ovinta {

ForceQuitAlert::ForceQuitAlert(const ForceQuitConfirmation& confirmation, QWidget* parent) : QMessageBox(parent) {
    setIcon(QMessageBox::Warning);
    if (!confirmation.icon.isNull()) setIconPixmap(QPixmap::fromImage(confirmation.icon).scaled(
        64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setText(confirmation.message);
    setInformativeText(confirmation.informative);
    cancel_ = addButton(confirmation.cancelTitle, QMessageBox::RejectRole);
    force_ = addButton(confirmation.forceTitle, QMessageBox::DestructiveRole);
    setDefaultButton(cancel_);
    setEscapeButton(cancel_);
    // Qt makes push buttons in a dialog auto-default, so a focused force button could otherwise
    // take Return away from cancel.
    force_->setAutoDefault(false);
    force_->setDefault(false);
}

int ForceQuitAlert::response() const {
    if (clickedButton() == force_) return ForceQuitConfirmation::secondButtonResponse;
    if (clickedButton() == cancel_) return ForceQuitConfirmation::firstButtonResponse;
    return 0;
}

}  // namespace ovinta
