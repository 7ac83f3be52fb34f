#pragma once
// A PanelText laid out in its box once: the font shrunk to fit, the text elided, shaped into glyphs
// and placed; its halo and shadow rendered into an image of the display's pixels the first time it
// is prepared or painted at a device scale, and the glyphs in their colour over it into a second
// image. Painting draws that one image: no fitting, shaping, stroking or glyph drawing.
//
// The halo and the shadow are the glyphs grown by their radius (the band a round pen of twice the
// radius strokes around the outlines, with the inside filled, which the text covers). They are
// kept program-wide (DeviceImage), so the next panel with the same names renders none again.
#include "panel/views/device_image.h"
#include "panel/views/panel_text.h"

#include <QGlyphRun>
#include <QList>

namespace ovinta {

class PanelCaption {
public:
    // The shadow's pen: 2.5 points wide, at half the shadow colour's alpha.
    static constexpr double shadowRadius = 1.25;

    PanelCaption() = default;
    PanelCaption(PanelText text, const QRectF& box);

    // A new text or box. Lays out again only when they differ, and renders the halo and shadow
    // again only when the glyphs, their place or the halo and shadow differ (a new colour alone
    // keeps them).
    void set(PanelText text, const QRectF& box);

    const PanelText& text() const { return text_; }
    const QRectF& box() const { return box_; }
    // The font and text as drawn.
    const QFont& font() const { return font_; }
    const QString& shownText() const { return shown_; }
    // Where the text's baseline starts.
    QPointF baseline() const { return baseline_; }
    // What painting covers: the glyphs with their halo and shadow.
    const QRectF& bounds() const { return bounds_; }
    bool isEmpty() const { return shown_.isEmpty(); }

    // Renders the caption as painted (its halo and shadow with the glyphs over them) for
    // painting through `device` (the item's coordinates to device pixels) ahead of the first
    // paint.
    void prepare(const QTransform& device);
    // Whether painting through `device` finds the caption rendered (or has nothing to render).
    bool isPreparedFor(const QTransform& device) const;
    void paint(QPainter& painter);
    // Adds the caption as painted through `device` to `run`; false, and nothing added, unless it
    // was rendered for that transform (or has nothing to draw).
    bool addTo(DeviceImage::Run& run, const QTransform& device, double opacity) const;

    // How often the halo and shadow were rendered.
    int renders() const { return layer_.renders(); }
    // How often the caption as painted (the glyphs over that layer) was rendered.
    int shownRenders() const { return shownImage_.renders(); }
    // Captions are laid out program-wide by text, font and box; this forgets them all.
    static void forgetLayouts();

private:
    void layOut();
    bool hasLayer() const;
    DeviceImage::Key placedKey(const char* kind) const;
    void ensureLayer(const QTransform& device);
    void renderLayer(const QTransform& device);
    void ensureShown(const QTransform& device);
    void strokeLayer(QPainter& painter) const;
    void drawGlyphs(QPainter& painter) const;

    PanelText text_;
    QRectF box_;
    QFont font_;
    QString shown_;
    QPointF baseline_;
    QPointF runOrigin_;
    QList<QGlyphRun> runs_;
    QRectF bounds_;
    DeviceImage layer_;
    // The layer with the glyphs over it, as painted.
    DeviceImage shownImage_;
};

}  // namespace ovinta
