#pragma once
// The black window that darkens the screen behind the switcher panel while the board is edited:
// frameless, never focused, letting every click through to the windows beneath, as large as the
// panel's screen and kept directly below the panel. Its opacity is the dimming's alpha, and it
// follows the dimming's changes for as long as it exists.
#include "panel/panel_host.h"

#include <QRect>
#include <QWidget>

namespace ovinta {

class EditorBackdrop final : public QWidget {
    Q_OBJECT
public:
    // `screen` in Qt's global coordinates. Shows at once, below `behind`.
    EditorBackdrop(QWidget& behind, const QRect& screen, PanelDimming& dimming);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ovinta
