/*
 * Draws the simulated desktop with plain QPainter calls, from a picture that says what is shown
 * and a layout that says where. Coordinates are window-list points, so the painter must carry
 * transform() and the hints of prepare() before the parts are drawn. paint() does this and draws
 * the whole in one go, from the wallpaper up to the bezels; the parts can also be drawn one at a
 * time. opaqueInterior() and shadowBounds() tell how far a window hides and how far it reaches,
 * and must stay in step with what paintWindowFrame() draws.
 */
#include "platform/sim/views/sim_desktop_painter.h"

#include "runtime/checked_cast.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace ovinta {
namespace {

// Blends each channel linearly, alpha included: t = 0 gives a, t = 1 gives b, and black mixed with
// white at 0.25 gives a quarter grey.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

void paintWallpaper(QPainter& p, const QRectF& r, bool main) {
    p.save();
    // Intersecting keeps a clip the caller has set, so a wallpaper can be painted in part. It also
    // holds the blooms and dunes inside their own screen.
    p.setClipRect(r, Qt::IntersectClip);
    QLinearGradient base(r.topLeft(), r.bottomRight());
    if (main) {
        base.setColorAt(0.0, QColor(28, 42, 92));
        base.setColorAt(0.55, QColor(74, 58, 140));
        base.setColorAt(1.0, QColor(196, 104, 120));
    } else {
        base.setColorAt(0.0, QColor(18, 70, 84));
        base.setColorAt(1.0, QColor(30, 40, 78));
    }
    p.fillRect(r, base);
    // Soft light blooms give the wallpaper depth.
    auto bloom = [&](QPointF c, double radius, QColor colour) {
        QRadialGradient g(c, radius);
        g.setColorAt(0, colour);
        // The outer stop keeps the hue and loses only its opacity, so the bloom fades out without
        // a visible rim.
        colour.setAlpha(0);
        g.setColorAt(1, colour);
        p.fillRect(r, g);
    };
    // Sizing the blooms by the longer side keeps them round and in proportion on wide and tall
    // screens alike.
    double s = std::max(r.width(), r.height());
    if (main) {
        bloom(QPointF(r.left() + r.width() * 0.78, r.top() + r.height() * 0.22), s * 0.45,
              QColor(255, 170, 120, 90));
        bloom(QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.85), s * 0.5,
              QColor(90, 200, 255, 70));
    } else {
        bloom(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3), s * 0.5,
              QColor(120, 255, 220, 60));
    }
    // Two gentle dunes.
    QPainterPath dune;
    dune.moveTo(r.left(), r.top() + r.height() * 0.72);
    dune.cubicTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.58,
                 r.left() + r.width() * 0.62, r.top() + r.height() * 0.86, r.right(),
                 r.top() + r.height() * 0.66);
    dune.lineTo(r.bottomRight());
    dune.lineTo(r.bottomLeft());
    dune.closeSubpath();
    p.fillPath(dune, QColor(255, 255, 255, 22));
    QPainterPath dune2;
    dune2.moveTo(r.left(), r.top() + r.height() * 0.86);
    dune2.cubicTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.76,
                  r.left() + r.width() * 0.7, r.top() + r.height() * 0.96, r.right(),
                  r.top() + r.height() * 0.82);
    dune2.lineTo(r.bottomRight());
    dune2.lineTo(r.bottomLeft());
    dune2.closeSubpath();
    p.fillPath(dune2, QColor(0, 0, 20, 40));
    p.restore();
}

// shadowBounds() computes the shadow's reach from these same constants, so a change here carries
// over to it.
constexpr int shadowSteps = 8;
constexpr double shadowGrow = 2.5;
constexpr double shadowDrop = 6;

// Stacks translucent rounded rectangles, each 2.5 points wider on every side than the last and all
// dropped by 6. They overlap most near the shape, so the shadow is darkest there. With strength 90
// the innermost has alpha 90 / 3 = 30 and the outermost 90 / 10 = 9; the floor of 1 keeps a weak
// shadow from losing its rings.
void paintShadow(QPainter& p, const QRectF& r, double radius, int strength) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= shadowSteps; ++i) {
        double grow = i * shadowGrow;
        QRectF s = r.adjusted(-grow, -grow + shadowDrop, grow, grow + shadowDrop);
        p.setBrush(QColor(0, 0, 0, std::max(1, strength / (i + 2))));
        p.drawRoundedRect(s, radius + grow, radius + grow);
    }
    p.restore();
}

// Shared by the drawn shape and by opaqueInterior(), which must leave out the very corners that
// this radius rounds off.
constexpr double windowRadius = 10;

}  // namespace

// Returns device pixels that the body is sure to cover, as a cross of two bands that miss the
// rounded corners. Untransformed, a 200 x 100 frame at the origin gives columns 11 to 188 over
// rows 1 to 98, joined with columns 1 to 198 over rows 11 to 88. A frame too small for a band adds
// nothing for it.
QRegion SimDesktopPainter::opaqueInterior(const SimDesktopPicture& picture, const SimDesktopLayout::WindowFrame& f,
                                          const QTransform& toDevice) {
    // A translucent body lets what lies below show through, so it can hide nothing.
    if (windowBody(picture, f).alpha() != 255) return {};
    // The pixels wholly inside the body's straight edges, one more pixel in for its antialiasing.
    const auto inside = [&toDevice](const QRectF& r) {
        const QRectF d = toDevice.mapRect(r);
        // QRect's corners are inclusive: the last whole pixel before the right edge is floor - 1,
        // and one more is given up for the antialiasing.
        return QRect(QPoint(checkedCast<int>(std::ceil(d.left())) + 1, checkedCast<int>(std::ceil(d.top())) + 1),
                     QPoint(checkedCast<int>(std::floor(d.right())) - 2, checkedCast<int>(std::floor(d.bottom())) - 2));
    };
    const double r = windowRadius;
    return QRegion(inside(f.frame.adjusted(r, 0, -r, 0))).united(inside(f.frame.adjusted(0, r, 0, -r)));
}

// opaqueInterior() judges opacity by this colour and paintWindowFrame() fills with it, so both
// must keep taking it from here. The application's alpha is blended in too.
QColor SimDesktopPainter::windowBody(const SimDesktopPicture& picture, const SimDesktopLayout::WindowFrame& f) {
    return mix(appColour(picture, picture.windows[f.index].pid), Qt::white, 0.86);
}

// Reaches 4 points further to each side than the rectangle in which paintWindowTitle() centres and
// elides its text.
QRectF SimDesktopPainter::titleArea(const SimDesktopLayout::WindowFrame& f) {
    return f.titleBar.adjusted(76, 4, -76, -4);
}

// Draws everything of a window but its title, from the shadow up to the hairline edge. The
// painter's pen and brush are left changed; its clip and transform are restored.
void SimDesktopPainter::paintWindowFrame(QPainter& p, const SimDesktopPicture& picture,
                                         const SimDesktopLayout::WindowFrame& f, bool key) {
    const SimDesktopPicture::Window& w = picture.windows[f.index];
    const double radius = windowRadius;
    QColor colour = appColour(picture, w.pid);
    const QColor body = windowBody(picture, f);
    {
        // The opaque body covers the shadow's middle, so only its rim is painted.
        p.save();
        const QTransform toDevice = p.transform();
        if (const QRegion middle = opaqueInterior(picture, f, toDevice); !middle.isEmpty()) {
            // Two spare pixels on each side absorb the rounding to device pixels, so the clip
            // never trims the shadow's outer edge.
            const QRect around = toDevice.mapRect(shadowBounds(f.frame)).toAlignedRect().adjusted(-2, -2, 2, 2);
            // The region is in device pixels, while a clip is read through the current transform.
            // So the transform is dropped while the clip is set, then put back for the shadow.
            p.resetTransform();
            p.setClipRegion(QRegion(around).subtracted(middle), Qt::IntersectClip);
            p.setTransform(toDevice);
        }
        paintShadow(p, f.frame, radius, key ? 90 : 55);
        p.restore();
    }
    QPainterPath shape;
    shape.addRoundedRect(f.frame, radius, radius);
    p.save();
    // The fills below are square; this clip gives the window its round corners.
    p.setClipPath(shape);
    // Body: a light tint of the application's colour.
    p.fillRect(f.frame, body);
    // Title bar.
    QLinearGradient bar(f.titleBar.topLeft(), f.titleBar.bottomLeft());
    bar.setColorAt(0, mix(colour, Qt::white, key ? 0.93 : 0.96));
    bar.setColorAt(1, mix(colour, Qt::white, key ? 0.88 : 0.93));
    p.fillRect(f.titleBar, bar);
    p.fillRect(QRectF(f.titleBar.left(), f.titleBar.bottom() - 1, f.titleBar.width(), 1),
               QColor(0, 0, 0, 28));

    // Content: a sidebar, a heading, lines of text and a card, in the application's colour.
    QRectF content(f.frame.left(), f.titleBar.bottom(), f.frame.width(),
                   f.frame.bottom() - f.titleBar.bottom());
    // The inner margins take 20 points above and 20 below, so with 40 or less there would be no
    // height left to draw in.
    if (content.height() > 40) {
        // A quarter or so of the width, capped: 500 points give 130, and from about 654 points it
        // stays at 170.
        double sidebar = std::min(170.0, content.width() * 0.26);
        if (content.width() > 360) {
            QRectF side(content.left(), content.top(), sidebar, content.height());
            p.fillRect(side, mix(colour, Qt::white, 0.78));
            p.setPen(Qt::NoPen);
            // Rows stop short of the sidebar's bottom: with a height of 100, those at 18, 44 and
            // 70 are drawn and the one at 96 is not. Their lengths repeat in steps of three.
            for (int i = 0; i < 7 && 18 + i * 26 < side.height() - 20; ++i) {
                QRectF row(side.left() + 14, side.top() + 18 + i * 26, sidebar - 28 - (i % 3) * 18,
                           9);
                p.setBrush(i == 0 ? mix(colour, Qt::white, 0.25) : QColor(0, 0, 0, 34));
                p.drawRoundedRect(row, 4.5, 4.5);
            }
            // Moves the left edge past the sidebar, so the heading, text and cards share only what
            // remains.
            content.setLeft(side.right());
        }
        QRectF inner = content.adjusted(22, 20, -22, -20);
        p.setPen(Qt::NoPen);
        p.setBrush(mix(colour, Qt::black, 0.15));
        p.drawRoundedRect(
            QRectF(inner.left(), inner.top(), std::min(inner.width() * 0.5, 240.0), 14), 7, 7);
        // Cards along the bottom when there is room, lines of text above them.
        const bool cards = inner.height() > 220 && inner.width() > 240;
        const double cardHeight = std::min(120.0, inner.height() * 0.3);
        double y = inner.top() + 34;
        const double widths[] = {0.92, 0.84, 0.88, 0.6, 0.9, 0.76, 0.82, 0.5, 0.86, 0.7, 0.9, 0.64};
        // Keeps the text 24 points clear of the cards; without cards it may run to the bottom
        // margin.
        const double textBottom = inner.bottom() - (cards ? cardHeight + 24 : 0);
        for (int i = 0; y + 8 < textBottom && i < 12; ++i, y += 20) {
            if (i == 5) y += 14;  // a paragraph break
            // The paragraph break has moved y since the loop's condition was tested, so the line
            // must be checked again or it could run into the cards.
            if (y + 8 >= textBottom) break;
            p.setBrush(QColor(0, 0, 0, 30));
            p.drawRoundedRect(QRectF(inner.left(), y, inner.width() * widths[i], 8), 4, 4);
        }
        if (cards) {
            int count = inner.width() > 700 ? 3 : inner.width() > 420 ? 2 : 1;
            double gap = 16;
            // The cards and the gaps between them fill the width exactly: 752 points hold three,
            // each (752 - 32) / 3 = 240 wide.
            double w = (inner.width() - gap * (count - 1)) / count;
            for (int i = 0; i < count; ++i) {
                QRectF card(inner.left() + i * (w + gap), inner.bottom() - cardHeight, w,
                            cardHeight);
                QLinearGradient g(card.topLeft(), card.bottomRight());
                // The first card has the full colour; the next two are 45% and 65% of the way to
                // white.
                QColor c = i == 0 ? colour : mix(colour, Qt::white, 0.25 + 0.2 * i);
                g.setColorAt(0, c);
                g.setColorAt(1, mix(c, Qt::white, 0.3));
                p.setBrush(g);
                p.drawRoundedRect(card, 10, 10);
                p.setBrush(QColor(255, 255, 255, 150));
                p.drawRoundedRect(
                    QRectF(card.left() + 14, card.bottom() - 28, card.width() * 0.5, 8), 4, 4);
                p.setBrush(QColor(255, 255, 255, 100));
                p.drawRoundedRect(
                    QRectF(card.left() + 14, card.bottom() - 16, card.width() * 0.3, 6), 3, 3);
            }
        }
    }
    p.restore();

    // Window controls.
    const QColor lights[] = {QColor(255, 95, 87), QColor(254, 188, 46), QColor(40, 200, 64)};
    for (int i = 0; i < 3; ++i) {
        // The centres lie 16, 36 and 56 points in, so the last circle ends at 62, clear of the
        // title, which starts at 80.
        QPointF c(f.titleBar.left() + 16 + i * 20, f.titleBar.center().y());
        p.setPen(QPen(key ? lights[i].darker(120) : QColor(0, 0, 0, 40), 0.6));
        p.setBrush(key ? lights[i] : QColor(208, 208, 210));
        p.drawEllipse(c, 6, 6);
    }
    // Hairline edge.
    p.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
    p.setBrush(Qt::NoBrush);
    // Drawn after the rounded clip is gone, as the clip would cut off the outer half of the line.
    p.drawRoundedRect(f.frame, radius, radius);
}

void SimDesktopPainter::paintWindowTitle(QPainter& p, const SimDesktopPicture& picture,
                                         const SimDesktopLayout::WindowFrame& f, bool key) {
    QFont titleFont = menuFont();
    titleFont.setWeight(QFont::DemiBold);
    p.save();
    p.setFont(titleFont);
    p.setPen(key ? QColor(40, 40, 44) : QColor(130, 130, 136));
    // Equal insets keep the title centred in the window, though only the left side has controls to
    // avoid.
    QRectF titleRect = f.titleBar.adjusted(80, 0, -80, 0);
    p.drawText(titleRect, Qt::AlignCenter,
               QFontMetricsF(titleFont).elidedText(picture.windows[f.index].title, Qt::ElideRight, titleRect.width()));
    p.restore();
}

void SimDesktopPainter::paintWindow(QPainter& p, const SimDesktopPicture& picture,
                                    const SimDesktopLayout::WindowFrame& f, bool key) {
    paintWindowFrame(p, picture, f, key);
    paintWindowTitle(p, picture, f, key);
}

void SimDesktopPainter::paintMenuBar(QPainter& p, const SimDesktopPicture& picture, const SimDesktopLayout& l,
                                     int openItem) {
    // The fill is translucent, so whatever should show through the bar must be painted before it.
    p.fillRect(l.menuBar, QColor(246, 246, 250, 190));
    p.fillRect(QRectF(l.menuBar.left(), l.menuBar.bottom() - 0.5, l.menuBar.width(), 0.5),
               QColor(0, 0, 0, 40));
    QFont font = SimDesktopPainter::menuFont();
    QColor ink(28, 28, 32);

    // The system menu: a neutral round symbol.
    QPointF c(l.menuBar.left() + 14 + 8, l.menuBar.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(c, 6.5, 6.5);
    p.setBrush(QColor(246, 246, 250));
    p.drawEllipse(c + QPointF(1.6, -1.6), 2.4, 2.4);

    QFont bold = font;
    bold.setWeight(QFont::Bold);
    p.setFont(bold);
    p.setPen(ink);
    p.drawText(l.appMenu, Qt::AlignCenter, picture.frontAppName);
    p.setFont(font);
    // The layout has no rectangles for these menus: they are measured here, one after another from
    // the application's name, so a longer name pushes them all to the right.
    double x = l.appMenu.right() + 6;
    QFontMetricsF metrics(font);
    for (const char* title : {"Arkiv", "Rediger", "Vis", "Vindu", "Hjelp"}) {
        QString t = QString::fromUtf8(title);
        double w = metrics.horizontalAdvance(t) + 18;
        p.drawText(QRectF(x, l.menuBar.top(), w, l.menuBar.height()), Qt::AlignCenter, t);
        x += w;
    }

    // Both lengths are checked, so a layout made for another picture can't lead past the end of
    // either list.
    for (std::size_t i = 0; i < picture.statusItems.size() && i < l.statusItems.size(); ++i) {
        const auto& item = picture.statusItems[i];
        QRectF r = l.statusItems[i];
        if (int(i) == openItem) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 38));
            p.drawRoundedRect(r.adjusted(2, 3, -2, -3), 5, 5);
        }
        // The padding, icon size and gap of 4 repeat the sums SimDesktopLayout::make used for the
        // item's width; if they differed, the title would no longer fit.
        double cx = r.left() + SimDesktopLayout::statusItemPadding;
        if (!item.image.isNull()) {
            QRectF icon(cx, r.center().y() - SimDesktopLayout::statusIconSize / 2,
                        SimDesktopLayout::statusIconSize, SimDesktopLayout::statusIconSize);
            if (item.isTemplate) {
                // Only the image's alpha counts: drawn in the menu bar's ink.
                QImage tinted = item.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                // Painting detaches the implicitly shared image, so the picture's own image keeps
                // its colours even when the conversion had nothing to do.
                QPainter tp(&tinted);
                // SourceIn scales the ink by the alpha already in the image, so the shape and its
                // soft edges stay while the colours are replaced.
                tp.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tp.fillRect(tinted.rect(), ink);
                tp.end();
                p.drawImage(icon, tinted);
            } else {
                p.drawImage(icon, item.image);
            }
            cx = icon.right() + 4;
        }
        if (!item.title.isEmpty()) {
            p.setPen(ink);
            p.drawText(QRectF(cx, r.top(), r.right() - cx, r.height()),
                       Qt::AlignVCenter | Qt::AlignLeft, item.title);
        }
    }
    if (!l.clock.isEmpty()) {
        p.setPen(ink);
        p.drawText(l.clock, Qt::AlignCenter, picture.clockText);
    }
}

namespace {

// Uses the application's own image when it has one, else draws a coloured tile with a letter. The
// tile leaves the painter's font, pen and brush changed.
void paintAppIcon(QPainter& p, const SimDesktopPicture::App& app, const QRectF& r) {
    if (!app.icon.isNull()) {
        p.drawImage(r, app.icon);
        return;
    }
    QColor colour = app.colour.isValid() ? app.colour : QColor(120, 130, 150);
    QRectF tile = r.adjusted(2, 2, -2, -2);
    double radius = tile.width() * 0.225;
    paintShadow(p, tile.adjusted(2, 2, -2, -4), radius, 40);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, mix(colour, Qt::white, 0.28));
    g.setColorAt(1, colour.darker(118));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, radius, radius);
    QFont font = SimDesktopPainter::menuFont();
    // The letter follows the tile's size: a Dock icon of 54 points has a tile of 50 and a letter
    // of about 23 pixels.
    font.setPixelSize(checkedCast<int>(tile.height() * 0.46));
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 240));
    p.drawText(tile, Qt::AlignCenter,
               app.letter.isEmpty() ? app.name.left(1).toUpper() : app.letter);
}

}  // namespace

void SimDesktopPainter::paintDock(QPainter& p, const SimDesktopPicture& picture, const SimDesktopLayout& l) {
    // Without applications the layout's Dock is still 14 points wide from its padding, so it would
    // show as an empty sliver.
    if (l.dockItems.empty()) return;
    paintShadow(p, l.dock, 18, 40);
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.8));
    p.setBrush(QColor(235, 235, 245, 105));
    p.drawRoundedRect(l.dock, 18, 18);
    QFont badgeFont = SimDesktopPainter::badgeFont();
    for (std::size_t i = 0; i < l.dockItems.size() && i < picture.dock.size(); ++i) {
        const auto& item = l.dockItems[i];
        const auto& app = picture.dock[i];
        paintAppIcon(p, app, item.icon);
        if (item.running) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 30, 40, 200));
            // With a radius of 2, the dot spans 1.5 to 5.5 points above the Dock's bottom edge,
            // inside the 7 points of padding below the icon.
            p.drawEllipse(QPointF(item.icon.center().x(), l.dock.bottom() - 3.5), 2, 2);
        }
        if (!item.badge.isEmpty()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 50));
            // Half the height as radius makes a capsule, or a circle when the badge has its least
            // width. This first one, a point lower, is its shadow.
            p.drawRoundedRect(item.badge.translated(0, 1), item.badge.height() / 2,
                              item.badge.height() / 2);
            p.setBrush(QColor(255, 59, 48));
            p.drawRoundedRect(item.badge, item.badge.height() / 2, item.badge.height() / 2);
            p.setFont(badgeFont);
            p.setPen(Qt::white);
            p.drawText(item.badge, Qt::AlignCenter, app.badge);
        }
    }
}

// The texts fit their rectangles only if the layout was measured with this same font. Its size is
// in pixels, so it doesn't vary with the device's resolution and scales with the painter.
QFont SimDesktopPainter::menuFont() {
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    return f;
}

QFont SimDesktopPainter::badgeFont() {
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    return f;
}

// An unknown process and an application without a valid colour get the same grey-blue that
// paintAppIcon() falls back to.
QColor SimDesktopPainter::appColour(const SimDesktopPicture& picture, std::int64_t pid) {
    if (const auto* app = picture.app(pid); app && app->colour.isValid()) return app->colour;
    return QColor(120, 130, 150);
}

void SimDesktopPainter::prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// QTransform applies the last call first: a point is taken relative to the desktop's corner,
// scaled, then moved to the origin. With the desktop's left at -1000, scale 0.5 and origin 20, x =
// 0 becomes 1000, 500 and finally 520.
QTransform SimDesktopPainter::transform(const SimDesktopLayout& l) {
    const ScreenSpace& s = l.space;
    QTransform t;
    t.translate(s.origin().x(), s.origin().y());
    t.scale(s.scale(), s.scale());
    t.translate(-s.desktop().left(), -s.desktop().top());
    return t;
}

// The first match is the frontmost window of the front application. When there is none, the result
// is the number of windows, which equals no window's index, so none is drawn as key.
std::size_t SimDesktopPainter::keyWindow(const SimDesktopPicture& picture) {
    for (std::size_t i = 0; i < picture.windows.size(); ++i)
        if (picture.windows[i].pid == picture.frontPid && !picture.windows[i].minimized) return i;
    return picture.windows.size();
}

QRectF SimDesktopPainter::shadowBounds(const QRectF& frame) {
    // The widest ring of the shadow, dropped, and a point for its antialiased edge.
    const double grow = shadowSteps * shadowGrow + 1;
    // The reach is 8 * 2.5 + 1 = 21 points to each side, 15 above and 27 below because of the
    // drop. The second rectangle makes sure the hairline edge is covered whatever the shadow's
    // constants are.
    return frame.adjusted(-grow, -grow + shadowDrop, grow, grow + shadowDrop).united(frame.adjusted(-1, -1, 1, 1));
}

void SimDesktopPainter::paintWallpapers(QPainter& p, const SimDesktopPicture& picture, const SimDesktopLayout& l) {
    // With no screens the layout still has a default main screen, which gets the main wallpaper.
    if (picture.screens.empty()) paintWallpaper(p, l.mainScreen, true);
    for (const auto& screen : picture.screens) paintWallpaper(p, screen.frame, screen.isMain);
}

// The pen is centred on each screen's edge, half a point to either side, so neighbouring screens
// draw their shared edge over each other.
void SimDesktopPainter::paintBezels(QPainter& p, const SimDesktopPicture& picture) {
    // Thin bezels between screens.
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 160), 1.0));
    p.setBrush(Qt::NoBrush);
    for (const auto& screen : picture.screens) p.drawRect(screen.frame);
    p.restore();
}

void SimDesktopPainter::paint(QPainter& p, const SimDesktopPicture& picture, const SimDesktopLayout& l,
                              int openItem) {
    p.save();
    prepare(p);
    // Combined with the painter's transform instead of replacing it, so the caller's own offset or
    // scaling still holds.
    p.setTransform(transform(l), true);
    paintWallpapers(p, picture, l);
    const std::size_t key = keyWindow(picture);
    // The order of the calls is the stacking order: windows from back to front, then the
    // translucent menu bar and Dock, which need the windows already below them, and the bezels
    // over everything.
    for (const auto& f : l.windows) paintWindow(p, picture, f, f.index == key);
    paintMenuBar(p, picture, l, openItem);
    paintDock(p, picture, l);
    paintBezels(p, picture);
    p.restore();
}

}  // namespace ovinta
