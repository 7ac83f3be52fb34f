#pragma once
// The "Galleri" and "Fokus" presentations of the panel, built by their own subsystem: the panel
// asks the factory for the board's root item and geometry on every prepare. Without a factory
// (or when it builds nothing) the panel shows the compact row instead.
#include "model/gallery_style.h"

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
    };

    virtual ~PanelBoardFactory() = default;
    // `style.layout` is "Galleri" or "Fokus"; `available` the area's size; `editing` an open editor.
    virtual std::optional<Board> make(PanelHost& host, const GalleryStyle& style, QSizeF available, bool editing) = 0;
};

}  // namespace ovinta
