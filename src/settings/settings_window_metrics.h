#pragma once
// The settings window's sizes and its stored frame. Sizes come from the main screen's visible
// frame (1280 × 800 points when there is none); the frame is kept under "NSWindow Frame
// Melvo.Settings.v2" in the Mac's text form: the frame's x, y, width and height in event space
// (origin at the lower left of the main display, y up), then those of its screen's visible
// frame, each a whole number followed by a blank.
//
// Also the drawn window's fixed measures: the toolbar row with the window buttons, the sidebar's
// widths, the sidebar rows.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace ovinta {

struct SettingsWindowMetrics {
    static constexpr double widthInset = 56;
    static constexpr double heightInset = 70;
    static constexpr double maxWidth = 1010;
    static constexpr double maxHeight = 714;
    static constexpr double minWidth = 762;
    static constexpr double minHeight = 510;
    static constexpr QSizeF noScreen{1280, 800};

    // Sidebar column.
    static constexpr double sidebarMinWidth = 186;
    static constexpr double sidebarIdealWidth = 212;
    static constexpr double sidebarMaxWidth = 255;
    static constexpr double rowHeight = 28;  // at least 26
    // The drawn window.
    static constexpr double toolbarHeight = 52;
    static constexpr double cornerRadius = 14;
    static constexpr double buttonDiameter = 12;
    static constexpr double buttonSpacing = 8;
    static constexpr double buttonInset = 18;  // from the window's left edge to the first button
    static constexpr double resizeBorder = 5;  // grab width of the window's edges

    static inline const QString frameKey = QStringLiteral("NSWindow Frame Melvo.Settings.v2");

    QSizeF contentSize;
    QSizeF minimumSize;

    // For the main screen's visible frame, none without a main screen.
    static SettingsWindowMetrics make(std::optional<QSizeF> visible);

    // The window's frame centred on a visible frame (event space), as the Mac centres: a little
    // above the middle.
    static QRectF centred(QSizeF size, const QRectF& visibleFrame);

    // The text form of a frame on a screen's visible frame.
    static QString frameText(const QRectF& frame, const QRectF& visibleFrame);
    // A stored frame read back, held to the minimum size; none when the text is not that form or
    // when its top edge (where the window is grabbed) lies on none of the visible frames.
    static std::optional<QRectF> restoredFrame(QStringView text, QSizeF minimumSize,
                                               const std::vector<QRectF>& visibleFrames);
};

}  // namespace ovinta
