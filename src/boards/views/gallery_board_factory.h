#pragma once
// Builds the "Galleri" board for the switcher panel on every prepare: the board's metrics from
// the available area, the style and the library (pictures when thumbnails are on and screen
// capture is allowed), and the board over the coordinator's current catalog, behind the window
// glass at the metrics' scale; and the "Fokus" board over the stored Fokus layout, not wrapped,
// with its click areas. Geometry that cannot be drawn (a degenerate area) builds no board: the
// panel then shows its row.
#include "boards/focus_metrics.h"
#include "boards/views/workspace_board.h"
#include "panel/views/panel_board_factory.h"

namespace ovinta {

class DisplayOptions;

class GalleryBoardFactory final : public PanelBoardFactory {
public:
    struct Services {
        WorkspaceBoard::Services board;
        // "navigation.gallery", "navigation.centerPointer", the quit button's settings.
        const UserDefaults* defaults = nullptr;
        const DisplayOptions* display = nullptr;
        // The layout editor's tools over the Fokus board; none until they exist.
        std::function<QGraphicsObject*(BoardEditor& editor, const BoardEditSeat& seat, QGraphicsItem* parent)>
            focusEditTools;
    };
    explicit GalleryBoardFactory(Services services) : services_(std::move(services)) {}

    bool builds(GalleryStyle::Layout layout) const override {
        return layout == GalleryStyle::Layout::gallery || layout == GalleryStyle::Layout::focus;
    }
    std::optional<Board> make(PanelHost& host, const GalleryStyle& style, QSizeF available, bool editing,
                              const Panel& panel) override;

private:
    std::optional<Board> makeFocus(BoardHost& host, const GalleryStyle& style, QSizeF available, bool editing,
                                   const Panel& panel);

    Services services_;
};

}  // namespace ovinta
