/*
 * Lays out a music card once, in the constructor, by asking MusicCardLayout for measures and
 * moving y down the column through header, title row, progress and transport. The covers are no
 * child items: paint() draws them in rectangles settled during construction. Transport clicks and
 * seeks from the progress item meet in send(), which drops them on an example card. Labels and the
 * play symbol are taken from inputs_ while the items are built.
 */
#include "music/views/music_card.h"

#include "boards/views/symbol_item.h"
#include "boards/views/tile_label_item.h"
#include "music/views/playback_progress_item.h"
#include "panel/continuous_corners.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_button_item.h"
#include "runtime/localization.h"

#include <QPainter>

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;
using panel_colors::withOpacity;

namespace {

// A box that only carries a tooltip over what it groups.
class HelpBox final : public QGraphicsObject {
public:
    HelpBox(QSizeF size, QGraphicsItem* parent) : QGraphicsObject(parent), size_(size) {
        // Presses pass through to whatever lies beneath, while hovering stays on for the tooltip.
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(true);
    }
    QRectF boundingRect() const override { return {QPointF(0, 0), size_}; }
    // Nothing is drawn here; the labels are child items and paint themselves.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QSizeF size_;
};

// The play and pause symbols: a filled circle with the glyph cut out of it.
class PlayCircle final : public QGraphicsObject {
public:
    PlayCircle(double side, bool playing, QColor color, QGraphicsItem* parent)
        : QGraphicsObject(parent), side_(side), playing_(playing), color_(color) {
        // The circle is just a picture inside a button, so the click has to reach the button
        // around it.
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return {0, 0, side_, side_}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addEllipse(boundingRect());
        const double s = side_;
        QPainterPath glyph;
        if (playing_) {
            // All measures are fractions of the side, so the glyph scales with the circle. The
            // bars cover 0.34 to 0.45 and 0.55 to 0.66, symmetric about the middle; at side 40
            // each is 4.4 wide and 16.8 high.
            glyph.addRoundedRect(QRectF(s * 0.34, s * 0.29, s * 0.11, s * 0.42), s * 0.03, s * 0.03);
            glyph.addRoundedRect(QRectF(s * 0.55, s * 0.29, s * 0.11, s * 0.42), s * 0.03, s * 0.03);
        } else {
            // The triangle reaches from 0.40 to 0.73, which looks shifted right, but its centroid
            // is at (0.40 + 0.40 + 0.73) / 3 = 0.51, close to the circle's centre.
            glyph.moveTo(s * 0.40, s * 0.28);
            glyph.lineTo(s * 0.73, s * 0.5);
            glyph.lineTo(s * 0.40, s * 0.72);
            glyph.closeSubpath();
        }
        // Subtracting the glyph leaves a real hole, so the card's background shows through and no
        // second colour is needed.
        painter->fillPath(shape.subtracted(glyph), color_);
    }

private:
    double side_;
    bool playing_;
    QColor color_;
};

}  // namespace

// Falls back to the album when the artist is empty. With both empty the line is blank but keeps
// its place in the title row.
QString MusicCard::subtitle(const TrackInfo& track) { return track.artist.isEmpty() ? track.album : track.artist; }

QString MusicCard::titleHelp(const TrackInfo& track, const QString& source) {
    QStringList parts;
    // Empty parts are skipped so that no separator stands alone: title "A", no artist, album "B"
    // and source "Spotify" give "A · B · Spotify".
    for (const QString& part : {track.title, track.artist, track.album, source})
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral(" \u00B7 "));
}

MusicCard::MusicCard(QSizeF size, Inputs inputs, const WidgetEnvironment& environment, QGraphicsItem* parent)
    : QGraphicsObject(parent), size_(size), inputs_(std::move(inputs)), environment_(environment) {
    setAcceptedMouseButtons(Qt::NoButton);
    MusicCardLayout::Input in;
    in.size = size;
    in.zoom = environment.focusContentZoom;
    in.sizing = environment.widgetSizing;
    in.showArtwork = environment.cardArtwork;
    in.showProgress = environment.cardProgress;
    // An empty configure function counts as not configurable, and so does an example card even
    // when it has one.
    in.configurable = bool(inputs_.configure) && !inputs_.example;
    // layout_ has to be set before the transport buttons are made, because transport() reads its
    // symbol size.
    layout_ = MusicCardLayout::of(in);
    const MusicCardLayout& l = layout_;
    const QRectF column = l.column;
    const QColor ink = primary(environment.scheme), faint = secondary(environment.scheme);
    double y = column.top();

    if (l.header) {
        TileLabelItem::Look look;
        look.text = inputs_.source;
        look.font = SystemFont::font(MusicCardLayout::sourceSize, SystemFont::Weight::medium);
        look.color = faint;
        // The width of the settings button is taken off the label, so the source name ends where
        // the button begins.
        const double button = l.settingsInHeader ? MusicCardLayout::buttonMinimum : 0;
        source_ = new TileLabelItem(look, QSizeF(std::max(column.width() - button, 0.0), l.headerHeight), this);
        source_->setPos(column.left(), y);
        if (l.settingsInHeader) {
            settings_ = makeSettingsButton(environment_, inputs_.configure, this);
            // Centred on the header's height; a button taller than the header sticks out equally
            // above and below.
            settings_->setPos(column.right() - button, y + (l.headerHeight - button) / 2);
        }
        // y moves on only when the header exists, so a card without one starts its title row at
        // the column's top. The progress block does the same.
        y += l.headerHeight + l.columnSpacing;
    }

    // Title row: the small cover, the two lines, the settings button of a tiny card.
    {
        double x = column.left();
        if (l.smallCover) {
            // Without a small cover this rectangle stays empty, and paint() takes that as the sign
            // to draw none.
            smallCover_ = QRectF(x, y + (l.titleRowHeight - MusicCardLayout::smallCoverSide) / 2,
                                 MusicCardLayout::smallCoverSide, MusicCardLayout::smallCoverSide);
            x += MusicCardLayout::smallCoverSide + MusicCardLayout::titleRowSpacing;
        }
        // Here the reserve includes the row spacing as well, as the button shares the row with the
        // title.
        const double button = l.settingsInTitleRow ? MusicCardLayout::buttonMinimum + MusicCardLayout::titleRowSpacing : 0;
        // In a very narrow column the remainder could turn negative, so it is held at 0.
        const double width = std::max(column.right() - x - button, 0.0);
        const double lines = l.titleHeight + MusicCardLayout::titleLinesSpacing + l.subtitleHeight;
        // Both labels become children of the block, so their positions count from its corner and
        // one tooltip covers the two lines and the gap between them.
        auto* block = new HelpBox(QSizeF(width, lines), this);
        block->setPos(x, y + (l.titleRowHeight - lines) / 2);
        block->setToolTip(titleHelp(inputs_.track, inputs_.source));
        titleBlock_ = block;
        TileLabelItem::Look title;
        title.text = inputs_.track.title;
        title.font = SystemFont::font(l.titleSize, SystemFont::Weight::semibold);
        title.color = ink;
        title_ = new TileLabelItem(title, QSizeF(width, l.titleHeight), block);
        TileLabelItem::Look sub;
        sub.text = subtitle(inputs_.track);
        sub.font = TextStyles::font(TextStyle::callout);
        sub.color = faint;
        subtitle_ = new TileLabelItem(sub, QSizeF(width, l.subtitleHeight), block);
        subtitle_->setPos(0, l.titleHeight + MusicCardLayout::titleLinesSpacing);
        if (l.settingsInTitleRow) {
            settings_ = makeSettingsButton(environment_, inputs_.configure, this);
            settings_->setPos(column.right() - MusicCardLayout::buttonMinimum,
                              y + (l.titleRowHeight - MusicCardLayout::buttonMinimum) / 2);
        }
        y += l.titleRowHeight + l.columnSpacing;
    }

    if (l.progress) {
        PlaybackProgress p;
        p.track = inputs_.track;
        p.design = inputs_.design;
        p.compact = l.compact;
        p.player = inputs_.player;
        p.example = inputs_.example;
        p.condensed = l.condensed;
        // The seek callback can capture a plain this because the progress item is a child of the
        // card, and QGraphicsItem deletes children with their parent.
        progress_ = new PlaybackProgressItem(column.width(), p, inputs_.scale, inputs_.scaleToken, inputs_.library,
                                             inputs_.taps, environment,
                                             [this](double seconds) { send(PlaybackCommand::seek(seconds)); }, this);
        progress_->setPos(column.left(), y);
        y += l.progressHeight + l.columnSpacing;
    }

    // Transport: centred in the column.
    const bool playing = inputs_.track.playing;
    previous_ = transport(L(QStringLiteral("Forrige spor")), QStringLiteral("backward.fill"), PlaybackCommand::previous(),
                          MusicCardLayout::skipSymbol, this);
    // The button shows what a click will do, not the present state: a playing track gets the pause
    // label, the pause symbol and setPlaying(false).
    play_ = transport(playing ? L(QStringLiteral("Pause")) : L(QStringLiteral("Spill av")),
                      playing ? QStringLiteral("pause.circle.fill") : QStringLiteral("play.circle.fill"),
                      PlaybackCommand::setPlaying(!playing), l.playSize, this);
    next_ = transport(L(QStringLiteral("Neste spor")), QStringLiteral("forward.fill"), PlaybackCommand::next(),
                      MusicCardLayout::skipSymbol, this);
    // Three buttons have two gaps between them. With widths 28, 40 and 28 and a spacing of 12 the
    // row is 120 wide, so in a column of 200 it starts 40 from the left edge.
    const double rowWidth =
        previous_->size().width() + play_->size().width() + next_->size().width() + 2 * l.transportSpacing;
    double x = column.left() + (column.width() - rowWidth) / 2;
    for (WidgetButtonItem* button : {previous_, play_, next_}) {
        // The buttons can differ in height, so each is centred on the transport row by itself.
        button->setPos(x, y + (l.transportHeight - button->size().height()) / 2);
        x += button->size().width() + l.transportSpacing;
    }
}

WidgetButtonItem* MusicCard::transport(const QString& label, const QString& symbol, PlaybackCommand command,
                                       double size, QGraphicsItem* parent) {
    const double side = layout_.symbolSize(size);
    // The clickable frame never goes below the minimum, while the symbol keeps its own size and is
    // centred in it: a side of 14 in a frame of 24 gets a margin of 5.
    const double frame = std::max(side, MusicCardLayout::buttonMinimum);
    auto* button = new WidgetButtonItem(QSizeF(frame, frame), WidgetButtonStyle{true, false}, environment_, parent);
    button->setAccessibilityLabel(label);
    button->setToolTip(label);
    const QColor ink = primary(environment_.scheme);
    QGraphicsItem* glyph = nullptr;
    // The symbol's name decides how it is drawn: a name ending in ".circle.fill" goes to
    // PlayCircle, with "pause" at its start choosing the bars, and other names go to SymbolItem. A
    // renamed play symbol has to keep this pattern.
    if (symbol.endsWith(QStringLiteral(".circle.fill")))
        glyph = new PlayCircle(side, symbol.startsWith(QStringLiteral("pause")), ink, button->content());
    else
        glyph = new SymbolItem(symbol, side, ink, button->content());
    glyph->setPos((frame - side) / 2, (frame - side) / 2);
    // An example's button does not react at all, besides the test in send().
    if (inputs_.example) button->setInert(true);
    // The closure is stored in the button and holds its own copy of the command; the QPointer
    // turns a click that comes after the card's destruction into nothing.
    button->onClick = [self = QPointer<MusicCard>(this), command] {
        if (self) self->send(command);
    };
    return button;
}

WidgetButtonItem* MusicCard::makeSettingsButton(const WidgetEnvironment& environment, std::function<void()> onClick,
                                                QGraphicsItem* parent) {
    const double frame = MusicCardLayout::buttonMinimum;
    auto* button = new WidgetButtonItem(QSizeF(frame, frame), WidgetButtonStyle{true, false}, environment, parent);
    const QString title = L(QStringLiteral("Velg musikkilde"));
    button->setAccessibilityLabel(title);
    button->setToolTip(title);
    const double side = MusicCardLayout::settingsSymbol;
    auto* symbol = new SymbolItem(QStringLiteral("slider.horizontal.3"), side, secondary(environment.scheme),
                                  button->content());
    symbol->setPos((frame - side) / 2, (frame - side) / 2);
    // The click calls the given function directly, without passing through send() and its example
    // test.
    button->onClick = std::move(onClick);
    return button;
}

void MusicCard::send(const PlaybackCommand& command) const {
    // The action is tested as well, since calling an empty std::function throws.
    if (!inputs_.example && inputs_.action) inputs_.action(command);
}

void MusicCard::paintArtwork(QPainter& painter, const QRectF& rect, double radius) const {
    // The image and the placeholder share this outline, so both get the same rounded corners.
    const QPainterPath clip = continuousRoundedRect(rect, radius);
    // The shadow: a few widening, fading layers under the cover, 3 points down.
    painter.save();
    painter.setPen(Qt::NoPen);
    constexpr int layers = 6;
    // Drawn from the widest layer to the narrowest. Each has a sixth of the opacity, so the
    // darkness builds up where all six overlap and fades outwards, where only the widest reaches.
    for (int i = layers; i >= 1; --i) {
        const double spread = MusicCardLayout::shadowRadius * i / layers;
        const QRectF r = rect.translated(0, MusicCardLayout::shadowOffset).adjusted(-spread / 2, -spread / 2, spread / 2, spread / 2);
        // The corner radius grows by the same half spread as the sides, so the layers' outlines
        // stay parallel round the corners.
        painter.fillPath(continuousRoundedRect(r, radius + spread / 2),
                         QColor(0, 0, 0, int(255 * MusicCardLayout::shadowOpacity / layers)));
    }
    painter.restore();
    painter.save();
    // The clip is set after the shadow, which has to reach outside the cover, and the restore
    // below removes it before anything else is painted.
    painter.setClipPath(clip);
    // An absent image and a null one both lead to the placeholder.
    if (inputs_.image && !inputs_.image->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The whole cover is fitted in without cropping: 512 by 256 in a square of 100 becomes 100
        // by 50, with 25 free above and below.
        const QSizeF fitted = QSizeF(inputs_.image->size()).scaled(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        // Painted first, so the strips beside an image that is not square, and its transparent
        // parts, show a faint tint.
        painter.fillRect(rect, withOpacity(primary(environment_.scheme), 0.1));
        painter.drawImage(target, *inputs_.image);
    } else {
        painter.fillRect(rect, withOpacity(primary(environment_.scheme), 0.1));
        // The note takes 38 % of the cover's width, so it suits both the small and the large
        // cover.
        const double side = rect.width() * 0.38;
        SymbolIcon::paint(painter, QStringLiteral("music.note"),
                                 QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                                 secondary(environment_.scheme));
    }
    painter.restore();
}

void MusicCard::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    // An item's own painting comes before that of its ordinary children, so the covers and their
    // shadows lie beneath the labels and buttons.
    if (layout_.largeCover) paintArtwork(*painter, layout_.cover, layout_.coverRadius());
    if (!smallCover_.isEmpty()) paintArtwork(*painter, smallCover_, MusicCardLayout::smallCoverRadius);
}

}  // namespace ovinta
