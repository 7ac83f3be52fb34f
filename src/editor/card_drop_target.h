#pragma once
// The drop state of one bookmark tile (or of its open inspector): whether a drag hovers, the
// answer of the latest drop and a count of drops. A drop's items are collected, appended to the
// tile's card through the editor, and the answer shows for 1.8 s after the latest drop on the
// continuous clock; a new drag hides it at once. Holds the editor weakly: a drop that completes,
// or a badge that expires, after the edit has ended does nothing.
#include "editor/card_drop_feedback.h"
#include "editor/card_drop_result.h"
#include "editor/item_provider.h"
#include "model/gallery_arrangement.h"
#include "runtime/clock.h"
#include "runtime/task.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace ovinta {

class GalleryEditor;

class CardDropTarget final : public QObject {
    Q_OBJECT
public:
    using Block = GalleryArrangement::Block;

    static constexpr Duration badgeLifetime = std::chrono::milliseconds(1800);

    CardDropTarget(GalleryEditor* editor, Block id, double radius, QObject* parent = nullptr);
    ~CardDropTarget() override;

    // The editor's drop state of that tile drawn with that radius, made on first use; it lives
    // as long as the edit.
    static CardDropTarget& of(GalleryEditor& editor, const Block& id, double radius);
    // Only files and shortcuts tiles take drops.
    static bool accepts(const Block& id);
    // How long a change of the answer animates.
    static Duration animation(bool reduceMotion) {
        return reduceMotion ? Duration::zero() : std::chrono::milliseconds(120);
    }

    const Block& id() const { return id_; }
    bool targeted() const { return targeted_; }
    // A drag entering clears the previous answer.
    void setTargeted(bool targeted);
    const std::optional<CardDropResult>& result() const { return result_; }
    qint64 receipt() const { return receipt_; }

    // Takes the drop's items; refused (false) without any.
    bool drop(const ItemProviders& providers);
    // The badge to show now, if any.
    std::optional<CardDropFeedback> feedback() const;

signals:
    void targetedChanged();
    void resultChanged();

private:
    void answer(const CardDropResult& result);
    void setResult(std::optional<CardDropResult> result);
    static Task<void> expire(QPointer<CardDropTarget> self);

    QPointer<GalleryEditor> editor_;
    Block id_;
    double radius_;
    bool targeted_ = false;
    std::optional<CardDropResult> result_;
    qint64 receipt_ = 0;
    TaskHandle<void> timer_;
};

}  // namespace ovinta
