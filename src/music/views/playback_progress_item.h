#pragma once
// The progress element of the music card: the scale (line and knob, or the waveform's bars) with
// the elapsed and total time under it. A press or drag on the scale moves the shown point; the
// seek goes out once, on release. While the track plays the element redraws twice a second;
// the waveform redraws with every sample. Accessibility: one adjustable element.
//
// The scale gives the board's hover and press feedback (the plate behind it) like every board
// element; it takes part in hover tracking only when it can be dragged: not for examples, not
// for tracks without a duration.
//
// The scale's states and sampling may outlive the item: a card rebuilt for a new reading hands
// the same TrackScale on, so the bars go on where they were. Without one the item makes its own,
// which stops when the item is hidden or destroyed. So may the hover target's token, so that a
// resting pointer stays over the new item. A press or drag ends on the item it began on:
// `released` tells the owner, which holds back rebuilding meanwhile.
#include "music/playback_progress.h"
#include "music/track_scale.h"
#include "panel/widget_environment.h"

#include <QGraphicsObject>
#include <QUuid>

#include <functional>
#include <memory>

namespace ovinta {

class AudioTapService;
class GalleryLibrary;
class WidgetPointerTargetItem;

class PlaybackProgressItem : public QGraphicsObject {
    Q_OBJECT
public:
    // `scale`: the shared scale, or null for one of the item's own over `library` and `taps`;
    // `token`: the owner's lasting one, or null for one of the item's own.
    PlaybackProgressItem(double width, PlaybackProgress progress, TrackScale* scale, const QUuid& token,
                         GalleryLibrary* library, AudioTapService* taps, const WidgetEnvironment& environment,
                         std::function<void(double)> seek, QGraphicsItem* parent = nullptr);

    static double heightOf(const PlaybackProgress& progress);

    const PlaybackProgress& progress() const { return progress_; }
    TrackScale& scale() { return *scale_; }
    // The scale's frame in the item.
    QRectF scaleRect() const;
    QString elapsedText() const;
    QString totalText() const { return progress_.totalText(); }

    // The feedback as last drawn; pressed while a press or drag on the scale is under way.
    const WidgetFeedback& feedback() const { return feedback_; }
    const QUuid& token() const { return token_; }
    // The pointer's hit target over the scale; null while the scale takes no part in tracking.
    WidgetPointerTargetItem* target() const { return target_; }

    // One element: what it holds is not read on its own.
    bool accessibilityChildrenIgnored() const { return true; }
    // Always adjustable; without a duration an adjustment does nothing.
    bool accessibilityAdjustable() const { return true; }
    QString accessibilityLabel() const { return PlaybackProgress::label; }
    QString accessibilityValue() const;
    void increment() { adjust(1); }
    void decrement() { adjust(-1); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // A press on the scale ended: released (after its seek) or lost without one.
    void released();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool sceneEvent(QEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void adjust(int direction);
    void followScale();
    void refresh();
    void setPressed(bool pressed);
    TrackScale::Inputs scaleInputs(bool shown) const;

    double width_;
    PlaybackProgress progress_;
    WidgetEnvironment environment_;
    std::function<void(double)> seek_;
    std::unique_ptr<TrackScale> ownScale_;
    TrackScale* scale_;
    ProgressTimeline timeline_;
    QUuid token_;
    WidgetPointerTargetItem* target_ = nullptr;
    WidgetFeedback feedback_;
    bool pressed_ = false;
};

}  // namespace ovinta
