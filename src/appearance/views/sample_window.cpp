/*
 * Paints a miniature window in three layers: a dark ground, a title bar and content chosen by the
 * index. The painting method takes its words from the line table and its symbol names from the
 * symbol table, so the switches over the index must stay in step. The clip only narrows, first to
 * the rectangle and then to the content area, and the painter's state is restored at the end. Text
 * sizes and margins are fixed, while the two large centred symbols shrink with the area.
 */
#include "appearance/views/sample_window.h"

#include "appearance/panel_preview.h"
#include "appearance/views/preview_backdrop.h"
#include "runtime/localization.h"

#include <QFontMetricsF>
#include <QLinearGradient>

#include <algorithm>

namespace ovinta {

namespace {

const QColor ground = QColor::fromRgbF(0.075f, 0.09f, 0.145f);
const QColor pink(0xFF, 0x2D, 0x55);
const QColor cyan(0x32, 0xAD, 0xE6);
const QColor mint(0x00, 0xC7, 0xBE);
const QColor secondary(255, 255, 255, 150);

// One line of text from the top-leading corner of `area`, cut by the area's clip.
double drawLine(QPainter& p, const QFont& font, double x, double y, const QString& text, const QColor& color) {
    QFontMetricsF m(font);
    p.setFont(font);
    p.setPen(color);
    // Text drawn at a point sits on its baseline, so the ascent moves y from the top of the line
    // down to it.
    p.drawText(QPointF(x, y + m.ascent()), text);
    // The height goes back to the caller, which adds its own gap to find the next line.
    return m.height();
}

}  // namespace

QStringList SampleWindow::lines(int index) {
    switch (index) {
    case 0: return {L("Bilder"), L("Prosjekter"), L("Skisser")};
    case 2:
        return {L("import SwiftUI"), L("struct Oversikt: View {"), L("  Text(\"Hei, Ovinta\")"),
                L("    .padding()")};
    case 3: return {L("~/prosjekter"), L("$ swift build"), L("Build complete!")};
    default: return {};
    }
}

// Indexes 2 and 3 show text alone and have no symbol. Negative and unknown ones fall to the music
// list, which paint asks for with 4.
QString SampleWindow::contentSymbol(int index) {
    switch (index) {
    case 0: return QStringLiteral("folder.fill");
    case 1: return QStringLiteral("safari");
    case 2:
    case 3: return {};
    default: return QStringLiteral("music.note.list");
    }
}

void SampleWindow::paint(QPainter& p, const QRectF& rect, const Kit& kit) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Intersecting keeps a clip the caller has already set; replacing it would let the window draw
    // outside that.
    p.setClipRect(rect, Qt::IntersectClip);
    p.fillRect(rect, ground);

    // Title bar: the three buttons, then the name centred in the room after them.
    const QRectF bar(rect.left(), rect.top(), rect.width(), titleBarHeight);
    p.fillRect(bar, QColor(255, 255, 255, 20));
    const QColor buttons[] = {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)};
    p.setPen(Qt::NoPen);
    // The circles start 10, 20 and 30 from the left edge, 6 wide with gaps of 4, so x ends at 40,
    // where the name's room begins.
    double x = bar.left() + 10;
    for (const QColor& c : buttons) {
        p.setBrush(c);
        p.drawEllipse(QRectF(x, bar.center().y() - 3, 6, 6));
        x += 6 + 4;
    }
    const auto& examples = PanelPreview::examples();
    // An index outside the examples gives an empty name, so the music window can be drawn without
    // an entry in the list.
    const QString name = index >= 0 && index < int(examples.size()) ? examples[std::size_t(index)].name : QString();
    p.setFont(kit.caption);
    p.setPen(Qt::white);
    // A bar 200 wide leaves 200 - 10 - 40 = 150 for the name. Below 50 the difference turns
    // negative, and the maximum holds it at zero.
    p.drawText(QRectF(x, bar.top(), std::max(0.0, bar.right() - 10 - x), bar.height()), Qt::AlignCenter, name);

    // Content, clipped to its own area.
    const QRectF area(rect.left(), bar.bottom(), rect.width(), std::max(0.0, rect.height() - titleBarHeight));
    p.setClipRect(area, Qt::IntersectClip);
    const double left = area.left() + margin;
    double y = area.top() + margin;
    QFont mono = kit.monospaced;
    mono.setPointSizeF(12);
    const QStringList text = lines(index);
    switch (index) {
    case 0: {
        const double h = QFontMetricsF(mono).height();
        for (const QString& folder : text) {
            // An empty std::function throws when called, so a kit without a symbol painter still
            // gets its folder names.
            if (kit.symbol) kit.symbol(p, contentSymbol(0), QRectF(left, y, h, h), cyan);
            drawLine(p, mono, left + h + 6, y, folder, Qt::white);
            y += h + 9;
        }
        break;
    }
    case 1: {
        PreviewBackdrop::paint(p, area, PreviewPattern::silk);
        // The symbol is 45 at most and never larger than the shorter side: an area 200 by 30 gives
        // a square of 30.
        const double s = std::min({45.0, area.width(), area.height()});
        if (kit.symbol)
            kit.symbol(p, contentSymbol(1), QRectF(area.center().x() - s / 2, area.center().y() - s / 2, s, s),
                       Qt::white);
        break;
    }
    case 2: {
        // Each of the four code lines has its own colour; the remainder keeps the lookup inside
        // the array should the listing grow.
        const QColor colours[] = {pink, Qt::white, cyan, mint};
        for (int i = 0; i < text.size(); ++i) y += drawLine(p, mono, left, y, text[i], colours[i % 4]) + 6;
        break;
    }
    case 3: {
        const QColor colours[] = {mint, Qt::white, secondary};
        for (int i = 0; i < text.size(); ++i) y += drawLine(p, mono, left, y, text[i], colours[i % 3]) + 8;
        break;
    }
    default: {
        QLinearGradient g(area.bottomLeft(), area.topRight());
        g.setColorAt(0, QColor(0xAF, 0x52, 0xDE));
        g.setColorAt(0.5, QColor(0xFF, 0x2D, 0x55));
        g.setColorAt(1, QColor(0xFF, 0x95, 0x00));
        p.fillRect(area, g);
        const double s = std::min({42.0, area.width(), area.height()});
        if (kit.symbol)
            kit.symbol(p, contentSymbol(4), QRectF(area.center().x() - s / 2, area.center().y() - s / 2, s, s),
                       Qt::white);
        break;
    }
    }
    // Drops both clips along with the font, pen, brush and render hints set above, so every branch
    // must leave the switch by break.
    p.restore();
}

}  // namespace ovinta
