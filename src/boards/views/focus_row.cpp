/*
 * Keeps one embedded content item in step with the catalog's entries, the switcher's interaction
 * value and the host's confirmation state. The constructor settles the plan's flags and the items
 * before build() runs, since build() reads both. Later changes update the existing content in
 * place, and build() replaces it only when the number of items changes. The actions handed to the
 * content look the host up again on every call.
 */
#include "boards/views/focus_row.h"

#include "boards/focus_board_rules.h"
#include "boards/focus_row_content.h"
#include "panel/gallery_interaction.h"
#include "panel/views/container_item.h"
#include "panel/views/gallery_content_item.h"
#include "windows/window_catalog.h"

namespace ovinta {

FocusRow::FocusRow(BoardHost& host, std::shared_ptr<WindowCatalog> catalog, Context context, QGraphicsItem* parent)
    : QGraphicsObject(parent), host_(&host), catalog_(std::move(catalog)), context_(std::move(context)) {
    setFlag(ItemHasNoContents);
    setAcceptedMouseButtons(Qt::NoButton);
    setTransformOriginPoint(0, 0);
    // Any of the three flags makes the plan a preview, but context_.preview itself stays as given.
    // A row in the editor of a live board therefore draws as a preview and still follows the
    // catalog and the selection below.
    context_.plan.preview = context_.plan.preview || context_.preview || context_.metrics.editing;
    context_.plan.embedded = true;
    // Drawn under the Fokus layout's own caption rule.
    context_.plan.style = context_.style;
    // The editor's board: the row is only drawn.
    if (context_.metrics.editing) setEnabled(false);
    items_ = FocusRowContent::items(context_.plan.items, catalog_ ? catalog_->entries() : std::vector<GalleryEntry>{},
                                    context_.style, context_.preview);
    if (!context_.preview) {
        GalleryInteraction* interaction = &host.interaction();
        connections_.push_back(
            connect(interaction, &GalleryInteraction::valueChanged, this, &FocusRow::selectionChanged));
        if (catalog_)
            connections_.push_back(connect(catalog_.get(), &WindowCatalog::entriesChanged, this, &FocusRow::refresh));
        // The observer is a plain callback without a receiver that Qt could disconnect, so it
        // checks for itself that the row and its content exist.
        QPointer<FocusRow> self(this);
        hostState_ = host.observe([self] {
            if (!self || !self->content_) return;
            if (BoardHost* h = self->host_.get()) self->content_->setConfirmation(h->selectOnRelease(), h->confirmationLabel());
        });
    }
    build();
}

FocusRow::~FocusRow() {
    for (const auto& c : connections_) disconnect(c);
}

QRectF FocusRow::boundingRect() const { return content_ ? content_->boundingRect() : QRectF(); }

bool FocusRow::takesChoices() const {
    if (context_.preview || context_.metrics.editing) return false;
    return FocusRowContent::takesChoices(catalog_ ? catalog_->entries() : std::vector<GalleryEntry>{}, context_.style);
}

void FocusRow::build() {
    // Works on a copy: context_.plan.items must stay the original app items, because refresh()
    // derives the shown items from them each time.
    PanelContentPlan plan = context_.plan;
    plan.items = items_;
    // The metrics depend on the item count, which is why a new count needs a whole build and not
    // just setItems().
    plan.metrics = GalleryMetrics(plan.style, int(items_.size()), context_.metrics.rowArea, context_.compact);
    BoardHost* host = host_.get();
    plan.selection = FocusRowContent::selection(int(items_.size()), context_.preview,
                                                host && !context_.preview ? host->interaction().value() : plan.selection);
    // Badges are kept only in the content's plan, so they are carried over before the old content
    // is retired.
    if (content_) plan.badges = content_->plan().badges;

    GalleryContentItem::Actions actions;
    BoardHostRef ref = host_;
    QPointer<FocusRow> self(this);
    actions.openSettings = [ref] {
        if (BoardHost* h = ref.get()) h->showLayoutSettings();
    };
    actions.choose = [ref, self](int index) {
        // Asked at the click and not at build time, since the catalog's entries can change while
        // this content stays in place.
        BoardHost* h = ref.get();
        if (h && self && self->takesChoices()) h->choose(index, PanelHost::Selection::click);
    };
    actions.hover = [ref, self](int index, bool inside, QPointF screen) {
        BoardHost* h = ref.get();
        if (!h || !self || !self->takesChoices()) return;
        h->pointerChanged(index, inside, self->context_.toEvent ? self->context_.toEvent(screen) : screen);
    };
    actions.quitControl = [ref, self](int key) -> std::optional<QuitHover::Target> {
        BoardHost* h = ref.get();
        if (!h || !self || !self->takesChoices()) return std::nullopt;
        return h->quitControl(key);
    };
    // A new count may come from inside one of the row's own handlers (a quit button).
    ContainerItem::retire(content_);
    content_ = new GalleryContentItem(std::move(plan), std::move(actions), this);
    prepareGeometryChange();
    // The plan has been moved into the content, so the style is read back from there.
    const QRectF frame = FocusBoardRules::rowFrame(context_.metrics, content_->plan().style, int(items_.size()),
                                                   context_.compact);
    // The frame's corner is in the parent's coordinates. Scaling about (0, 0) leaves it in place:
    // content 400 wide at x 100 and scale 0.5 covers 100 to 300.
    setPos(frame.topLeft());
    setScale(context_.metrics.rowScale);
}

void FocusRow::refresh() {
    auto next = FocusRowContent::items(context_.plan.items, catalog_ ? catalog_->entries() : std::vector<GalleryEntry>{},
                                       context_.style, context_.preview);
    // Only the count is compared. Going from 5 windows to 5 others swaps the items in place; going
    // from 5 to 6 lays the row out again.
    if (next.size() != items_.size()) {
        items_ = std::move(next);
        build();
        return;
    }
    items_ = std::move(next);
    if (content_) content_->setItems(items_);
}

void FocusRow::selectionChanged() {
    BoardHost* host = host_.get();
    if (!host || !content_) return;
    // Set before the selection, so the content already has the current environment when the
    // selection arrives.
    if (context_.stripEnvironment) content_->setStripEnvironment(context_.stripEnvironment());
    content_->setSelection(FocusRowContent::selection(int(items_.size()), context_.preview, host->interaction().value()));
}

void FocusRow::setBadges(const AppBadges& badges) {
    if (content_) content_->setBadges(badges);
}

void FocusRow::setQuitSettings(const QuitHover::Settings& settings) {
    // Also stored in the plan, from which a later build() takes the settings for its new content.
    context_.plan.quit = settings;
    if (content_) content_->setQuitSettings(settings);
}

}  // namespace ovinta
