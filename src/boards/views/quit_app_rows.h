#pragma once
// The quit module's rows: one per application of the session that may be quit, each with the
// name and, where the row is wide enough, "Avslutt" and the force-quit button, else one options
// button that opens the quit menu; "Ingen apper å avslutte" when there is none. In previews the
// examples are listed and nothing reacts. Every row is `height` points high, `gap` apart.
#include "boards/board_host.h"
#include "boards/quit_app_list.h"
#include "boards/tile_scroll.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>

#include <vector>

namespace ovinta {

class BorderedButtonItem;
class TileLabelItem;
class WidgetButtonItem;
class Workspace;

class QuitAppRows : public QGraphicsObject {
    Q_OBJECT
public:
    struct Row {
        QuitAppList::Row source;
        QGraphicsObject* item = nullptr;
        bool wide = false;
        TileLabelItem* name = nullptr;
        BorderedButtonItem* quit = nullptr;  // wide rows
        WidgetButtonItem* force = nullptr;   // wide rows
        WidgetButtonItem* options = nullptr; // narrow rows
    };

    // `workspace` gives this program's process and the examples' icons.
    QuitAppRows(BoardHost& switcher, bool preview, double height, double width, double gap,
                const WidgetEnvironment& environment, const Workspace* workspace, QGraphicsItem* parent = nullptr);

    const std::vector<Row>& rows() const { return rows_; }
    // The empty text; none while there are rows or in a preview.
    TileLabelItem* emptyText() const { return emptyText_; }
    // The rows' geometry in a viewport.
    TileScroll scroll(QSizeF viewport) const;

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    Row makeRow(const QuitAppList::Row& source, double y);

    BoardHostRef switcher_;
    bool preview_;
    double height_;
    double width_;
    double gap_;
    WidgetEnvironment environment_;
    std::vector<Row> rows_;
    TileLabelItem* emptyText_ = nullptr;
};

}  // namespace ovinta
