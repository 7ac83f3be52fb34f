/*
 * Tracks one tile's drop from hover to expired answer. A drop collects its addresses
 * asynchronously, appends them through the editor and stores the answer, which starts a timer that
 * clears it again. Hover and answer are separate state, and the feedback is computed from both on
 * request.
 */
#include "editor/card_drop_target.h"

#include "editor/card_file_drop.h"
#include "editor/gallery_editor.h"

namespace ovinta {

CardDropTarget::CardDropTarget(GalleryEditor* editor, Block id, double radius, QObject* parent)
    : QObject(parent), editor_(editor), id_(std::move(id)), radius_(radius) {}

CardDropTarget::~CardDropTarget() { timer_.cancel(); }

CardDropTarget& CardDropTarget::of(GalleryEditor& editor, const Block& id, double radius) {
    // The editor is the parent of the states made here, which is how a later call finds them. The
    // radius is part of the key, so one tile drawn with two radii has two states.
    for (auto* t : editor.findChildren<CardDropTarget*>(Qt::FindDirectChildrenOnly))
        if (t->id_ == id && t->radius_ == radius) return *t;
    return *new CardDropTarget(&editor, id, radius, &editor);
}

bool CardDropTarget::accepts(const Block& id) {
    const auto module = id.moduleKind();
    return module && hasBookmarks(*module);
}

void CardDropTarget::setTargeted(bool targeted) {
    if (targeted == targeted_) return;
    targeted_ = targeted;
    // The flag is already set here, so a listener to the result's change that asks for feedback
    // gets the hover badge.
    if (targeted_) setResult(std::nullopt);
    emit targetedChanged();
}

bool CardDropTarget::drop(const ItemProviders& providers) {
    if (providers.empty()) return false;
    CardFileDrop::start(providers, [self = QPointer<CardDropTarget>(this)](QList<QUrl> urls) {
        if (!self || !self->editor_) return;
        self->answer(self->editor_->append(urls, self->id_));
    });
    return true;
}

void CardDropTarget::answer(const CardDropResult& result) {
    setResult(result);
    ++receipt_;
    // Keyed on the receipt: each drop restarts the badge's time.
    timer_.cancel();
    // Without the cancel before this, an earlier drop's timer could clear the new answer too soon.
    timer_ = spawn(expire(QPointer<CardDropTarget>(this)));
}

Task<void> CardDropTarget::expire(QPointer<CardDropTarget> self) {
    if (!self || !self->result_) co_return;
    // Kept in a variable: with the await inside the condition g++ 12 resumes this coroutine at
    // a bad state (a trap at its start).
    const bool slept = co_await sleepFor(badgeLifetime);
    // The await may outlive the target or the editor, so both are checked again before the answer
    // is touched.
    if (!slept || !self || !self->editor_) co_return;
    self->setResult(std::nullopt);
}

void CardDropTarget::setResult(std::optional<CardDropResult> result) {
    // An equal answer emits nothing, yet its drop still raises the receipt and restarts the timer.
    if (result == result_) return;
    result_ = std::move(result);
    emit resultChanged();
}

std::optional<CardDropFeedback> CardDropTarget::feedback() const {
    // Hovering comes first: an answer arriving during a new drag is stored but not shown until the
    // drag leaves.
    if (targeted_) return CardDropFeedback{id_.moduleKind(), radius_, std::nullopt};
    if (result_) return CardDropFeedback{id_.moduleKind(), radius_, result_};
    return std::nullopt;
}

}  // namespace ovinta
