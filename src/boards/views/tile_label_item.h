#pragma once
// A line of text in a tile, optionally after a symbol, fitted to its box when it is made: shrunk
// down to a minimum scale, then elided (at the end, or in the middle for names), or wrapped onto
// a few lines. Painting only draws what was fitted.
#include "panel/views/panel_text.h"

#include <QGraphicsObject>
#include <QImage>

#include <vector>

namespace ovinta {

class TileLabelItem : public QGraphicsObject {
    Q_OBJECT
public:
    struct Look {
        QString text;
        QFont font;
        QColor color;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        double minimumScale = 1;
        bool middle = false;  // elide in the middle
        int lines = 1;        // more: wrapped at words onto at most this many lines
        QString symbol;       // drawn before the text
        QColor symbolColor;
        double symbolSide = 0;  // 0: from the font's size
    };
    static constexpr double symbolSpacing = 6;

    TileLabelItem(const Look& look, QSizeF box, QGraphicsItem* parent = nullptr);

    // The width the label takes unfitted, symbol included.
    static double idealWidth(const Look& look);
    // The height of `lines` lines in the font.
    static double lineHeight(const QFont& font);

    const Look& look() const { return look_; }
    // The lines as drawn and their font.
    const std::vector<QString>& shownLines() const { return lines_; }
    QString shownText() const;
    const QFont& shownFont() const { return font_; }
    // The text's and the symbol's rectangles in the item.
    QRectF textRect() const { return textRect_; }
    QRectF symbolRect() const { return symbolRect_; }

    QRectF boundingRect() const override { return {QPointF(0, 0), box_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    static double symbolSideOf(const Look& look);
    void wrap(double width);

    Look look_;
    QSizeF box_;
    QFont font_;
    std::vector<QString> lines_;
    QRectF textRect_;
    QRectF symbolRect_;
    QImage symbolImage_;
};

}  // namespace ovinta
