#pragma once
// The "Galleri" and "Fokus" presentations of the panel, built by their own subsystem: the panel
// asks the factory for the board's root item and geometry on every prepare. Without a factory
// (or when it builds nothing) the panel shows the compact row instead.
#include "model/gallery_style.h"
#include "panel/quit_hover.h"
#include "windows/app_badge.h"

#include <QGraphicsObject>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ovinta {

class PanelHost;

class PanelBoardFactory {
public:
    struct Board {
        std::unique_ptr<QGraphicsObject> root;
        QSizeF size;        // window points
        double scale = 1;   // the board's zoom (the glass radius follows it)
        bool wrapped = true;  // behind the window glass of the style
        // The click areas in event space for the panel frame and the number of choices; none
        // gives the whole frame.
        std::function<std::vector<QRectF>(const QRectF& frame, int count)> clickAreas;
        // Takes the Dock badges the panel reads while the board is shown.
        std::function<void(const AppBadges& badges)> setBadges;
        // Takes the hover quit button's settings as they change.
        std::function<void(const QuitHover::Settings& settings)> setQuitSettings;
    };

    // What the panel lends the board: the one conversion of a pointer location on the screen
    // (Qt's global space) to event space.
    struct Panel {
        std::function<QPointF(QPointF global)> toEvent;
    };

    virtual ~PanelBoardFactory() = default;
    // Whether make() builds a board for this layout (else the panel shows the compact row).
    virtual bool builds(GalleryStyle::Layout layout) const = 0;
    // `style.layout` is "Galleri" or "Fokus"; `available` the area's size; `editing` an open editor.
    virtual std::optional<Board> make(PanelHost& host, const GalleryStyle& style, QSizeF available, bool editing,
                                      const Panel& panel) = 0;
};

}  // namespace ovinta
