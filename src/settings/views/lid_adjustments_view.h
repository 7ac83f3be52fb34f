#pragma once
// The lid page's adjustment section: one row per control the edited style offers on the tab
// (sliders, toggles, the edge and curve pickers) and the section's note. Made anew for every
// style and direction, so a half-typed value is dropped; each row writes through the page.
#include "settings/lid_adjustments.h"
#include "settings/views/form_section.h"

#include <vector>

namespace ovinta {

class LidSettings;

class LidAdjustmentsView final : public FormSection {
    Q_OBJECT
public:
    LidAdjustmentsView(LidSettings& page, bool movement, QWidget* parent = nullptr);

    LidStyle style() const { return style_; }
    // The row widgets, in order.
    const std::vector<QWidget*>& rows() const { return rows_; }

public slots:
    void refresh();

private:
    LidSettings& page_;
    LidStyle style_;
    std::vector<LidAdjustmentRow> entries_;
    std::vector<QWidget*> rows_;
};

}  // namespace ovinta
