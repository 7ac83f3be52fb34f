#pragma once
// The force-quit confirmation as a Qt message box: a warning with "Avbryt" (Escape and Return)
// and the destructive "Tving avslutning". response() answers the platform's button numbers.
#include "windows/force_quit_confirmation.h"

#include <QMessageBox>
#include <QPushButton>

namespace ovinta {

class ForceQuitAlert final : public QMessageBox {
    Q_OBJECT

public:
    explicit ForceQuitAlert(const ForceQuitConfirmation& confirmation, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* forceButton() const { return force_; }
    // 1000 for "Avbryt" (and Escape), 1001 for "Tving avslutning"; 0 before a button was used.
    int response() const;

private:
    QPushButton* cancel_;
    QPushButton* force_;
};

}  // namespace ovinta
