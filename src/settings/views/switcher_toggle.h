#pragma once
// "Bruk Ovinta for ⌘Tab": a switch row over the switcher's wish; turning it on asks for the
// Accessibility permission when it is missing and installs the tap (SwitcherAccess).
#include "settings/views/form_row.h"

namespace ovinta {

class SwitchControl;
class SwitcherAccess;

class SwitcherToggle : public FormRow {
    Q_OBJECT
public:
    explicit SwitcherToggle(SwitcherAccess& access, QWidget* parent = nullptr);
    SwitchControl* control() const { return switch_; }

private:
    void refresh();

    SwitcherAccess& access_;
    SwitchControl* switch_;
};

}  // namespace ovinta
