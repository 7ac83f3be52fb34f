/*
 * Fits text into a fixed box when the label is made and keeps the resulting lines, font and
 * rectangles for painting. The constructor sets aside room for the symbol, then either wraps the
 * text or shrinks and shortens a single line, and finally aligns symbol and text as one group. The
 * lines must be settled before the rectangles, which are measured from them. A changed text or box
 * therefore needs a new label.
 */
#include "boards/views/tile_label_item.h"

#include "panel/system_font.h"
#include "panel/views/symbol_icon.h"

#include <QPainter>

#include <algorithm>

namespace ovinta {

namespace {
// The font's size in the panel's points (fonts are set up for 96 dots per inch).
double pointsOf(const QFont& font) { return font.pointSizeF() * 96.0 / 72.0; }
}  // namespace

double TileLabelItem::symbolSideOf(const Look& look) {
    if (look.symbol.isEmpty()) return 0;
    // A font of 12 pt is 16 panel points, times 1.15 is 18.4, which gives a symbol of 18.
    return look.symbolSide > 0 ? look.symbolSide : std::round(pointsOf(look.font) * 1.15);
}

double TileLabelItem::idealWidth(const Look& look) {
    // Counts the symbol and its spacing as the constructor does, so a box of this width leaves the
    // text its full measured width.
    const double symbol = look.symbol.isEmpty() ? 0 : symbolSideOf(look) + symbolSpacing;
    return symbol + SystemFont::width(look.font, look.text);
}

double TileLabelItem::lineHeight(const QFont& font) { return SystemFont::lineHeight(font); }

TileLabelItem::TileLabelItem(const Look& look, QSizeF box, QGraphicsItem* parent)
    : QGraphicsObject(parent), look_(look), box_(box) {
    setAcceptedMouseButtons(Qt::NoButton);
    const double side = symbolSideOf(look_);
    const double symbolPart = side > 0 ? side + symbolSpacing : 0;
    const double available = std::max(box_.width() - symbolPart, 0.0);
    if (look_.lines > 1) {
        font_ = look_.font;
        wrap(available);
    } else {
        // Measured once; only a text that does not fit is shrunk and elided.
        font_ = look_.font;
        lines_ = {look_.text};
        if (SystemFont::width(font_, look_.text) > available) {
            PanelText text;
            text.text = look_.text;
            text.font = look_.font;
            text.minimumScale = look_.minimumScale;
            // Shrinking comes first, and the text is then cut in the shrunken font, the one it is
            // drawn with.
            font_ = text.fittedFont(available);
            lines_ = {look_.middle ? SystemFont::fittedMiddle(font_, look_.text, available)
                                   : SystemFont::fitted(font_, look_.text, available)};
        }
    }
    double width = 0;
    for (const QString& line : lines_) width = std::max(width, SystemFont::width(font_, line));
    width = std::min(width, available);
    const double line = SystemFont::lineHeight(font_);
    const double height = line * double(lines_.size());
    const double group = symbolPart + width;
    double x = 0;
    // Symbol and text move together. In a box of 100, a symbol part of 24 and a text of 40 make a
    // group of 64, so the symbol starts at 18 and the text at 42.
    if (look_.alignment & Qt::AlignHCenter) x = (box_.width() - group) / 2;
    else if (look_.alignment & Qt::AlignRight) x = box_.width() - group;
    double y = (box_.height() - height) / 2;
    if (look_.alignment & Qt::AlignTop) y = 0;
    else if (look_.alignment & Qt::AlignBottom) y = box_.height() - height;
    // The group is wider than the box when the symbol part alone exceeds it; it then starts at the
    // left edge.
    x = std::max(x, 0.0);
    // A point of slack: the drawing measures on the painter's device.
    textRect_ = QRectF(x + symbolPart, y, std::min(width + 1, std::max(box_.width() - x - symbolPart, 0.0)), height);
    if (side > 0) {
        // Centres the symbol on the first line, not on the whole block. A symbol of 18 beside a
        // line of 20 sits 1 below the line's top.
        symbolRect_ = QRectF(x, y + (std::min(height, line) - side) / 2, side, side);
        symbolImage_ = SymbolIcon::image(look_.symbol, side, look_.symbolColor.isValid() ? look_.symbolColor : look_.color);
    }
}

// Fills each line with as many words as fit; runs of spaces count as one. The caller sets font_
// first, since every measurement here uses it.
void TileLabelItem::wrap(double width) {
    const QStringList words = look_.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<QString> out;
    QString line;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is taken even if it is too wide, which avoids an empty line
        // before it; the fitting at the end shortens it.
        if (line.isEmpty() || SystemFont::width(font_, candidate) <= width) {
            line = candidate;
        } else {
            out.push_back(line);
            line = word;
        }
    }
    if (!line.isEmpty()) out.push_back(line);
    if (int(out.size()) > look_.lines) {
        QStringList rest;
        // Text beyond the limit is joined to the last permitted line so that its elision shows
        // something is missing. With two lines allowed and four made, lines two to four become the
        // second.
        for (std::size_t i = std::size_t(look_.lines - 1); i < out.size(); ++i) rest << out[i];
        out.resize(std::size_t(look_.lines));
        out.back() = rest.join(QLatin1Char(' '));
    }
    for (QString& l : out) l = SystemFont::fitted(font_, l, width);
    lines_ = std::move(out);
}

QString TileLabelItem::shownText() const {
    QStringList all;
    for (const QString& line : lines_) all << line;
    return all.join(QLatin1Char('\n'));
}

void TileLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPainter& p = *painter;
    if (!symbolImage_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(symbolRect_, symbolImage_);
    }
    const double line = SystemFont::lineHeight(font_);
    PanelText text;
    text.font = font_;
    text.color = look_.color;
    // A single line already sits in place through textRect_, so it is drawn from the left. Several
    // centred lines differ in width and are centred within the block one by one.
    text.alignment = Qt::AlignVCenter | ((look_.alignment & Qt::AlignHCenter) && lines_.size() > 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        text.text = lines_[i];
        text.paint(p, QRectF(textRect_.x(), textRect_.y() + line * double(i), textRect_.width(), line));
    }
}

}  // namespace ovinta
