#pragma once
// A drawn picture of an example application's window, standing in for a window thumbnail in the
// previews: a 24-point title bar with the three buttons and the application's name over content
// in the application's manner (a folder list, a web page, a code listing, a terminal, a music
// gradient). It fills the rectangle it is given; a small window cuts its text, never shrinks it.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace ovinta {

struct SampleWindow {
    // Draws a system symbol into a square.
    using SymbolPainter = std::function<void(QPainter&, const QString& symbol, const QRectF&, const QColor&)>;

    // The faces and symbols of the view kit that draws the window.
    struct Kit {
        QFont caption;
        QFont monospaced;
        SymbolPainter symbol;
    };

    static constexpr double titleBarHeight = 24;
    static constexpr double margin = 12;

    // The position of the example application (PanelPreview::examples); any other shows music.
    int index = 0;

    // The content lines of an index with text (0, 2 and 3), localised; empty otherwise.
    static QStringList lines(int index);
    // The symbol of the content: the folders', Safari's logo and the music list.
    static QString contentSymbol(int index);

    void paint(QPainter& painter, const QRectF& rect, const Kit& kit) const;
};

}  // namespace ovinta
