/*
 * Lays out the search field's glass and the quick-choice buttons from one phase, which a property
 * animation drives through setPhase(). Each change of width, buttons, active choice, motion or
 * phase goes through layout(), which rebuilds the geometry, places the field and then matches the
 * button items to it. Items call back into hover() and press(), which ask the current geometry
 * whether to pass the event to the host's callbacks.
 */
#include "launcher/views/launcher_bar.h"

#include "launcher/views/bar_glass_item.h"
#include "launcher/views/quick_choice_item.h"

#include <algorithm>
#include <climits>

namespace ovinta {

LauncherBar::LauncherBar(std::vector<LauncherButton> buttons, std::optional<LauncherShortcut> active, bool revealed,
                         const LauncherMotion& motion, double width, QGraphicsItem* parent)
    : QGraphicsObject(parent), buttons_(std::move(buttons)), active_(std::move(active)), revealed_(revealed),
      motion_(motion), width_(std::max(width, 0.0)),
      phase_(BarGeometry::restingPhase(revealed_, int(buttons_.size()))),
      geometry_(motion_.style, width_, 0, 0), animation_(new QPropertyAnimation(this, "phase", this)),
      field_(new BarGlassItem(false, this)), ribbon_(new BarGlassItem(true, this)) {
    setFlag(ItemHasNoContents);
    animation_->setEasingCurve(QEasingCurve::Linear);
    ribbon_->setZValue(1);
    ribbon_->hide();
    // The fieldFrameChanged this may emit reaches nobody, as nothing can be connected yet; a host
    // reads fieldFrame() for the first position.
    layout();
}

LauncherBar::~LauncherBar() {
    // The buttons go with their parents; nothing is reported any more.
    for (auto* item : items_) item->onHover = nullptr;
}

void LauncherBar::setWidth(double width) {
    width = std::max(width, 0.0);
    if (width == width_) return;
    prepareGeometryChange();
    width_ = width;
    layout();
}

void LauncherBar::setButtons(std::vector<LauncherButton> buttons) {
    buttons_ = std::move(buttons);
    // Comes before layout(), which needs the phase that suits the new number of buttons.
    follow();
    layout();
}

void LauncherBar::setActive(std::optional<LauncherShortcut> active) {
    if (active == active_) return;
    active_ = std::move(active);
    layout();
}

void LauncherBar::setRevealed(bool revealed) {
    if (revealed == revealed_) return;
    revealed_ = revealed;
    const double target = BarGeometry::restingPhase(revealed_, int(buttons_.size()));
    animation_->stop();
    const auto ms = motion_.animation();
    // The negated comparison also sends a NaN duration down the jump, along with anything under 1
    // ms.
    if (target == phase_ || !ms || !(*ms >= 1)) {
        setPhase(target);
        return;
    }
    // Starts from the current phase, so a reveal reversed midway turns back from where it is
    // instead of jumping. The full duration applies even to the shorter way.
    animation_->setStartValue(phase_);
    animation_->setEndValue(target);
    animation_->setDuration(int(std::min(*ms, double(INT_MAX))));
    animation_->start();
}

// The buttons changed: a reveal under way keeps its course; otherwise the phase is where it rests.
void LauncherBar::follow() {
    const double target = BarGeometry::restingPhase(revealed_, int(buttons_.size()));
    // The resting phase depends on the button count, so a running animation survives only if its
    // end value still matches; otherwise the bar jumps to the new target.
    if (animation_->state() == QAbstractAnimation::Running && animation_->endValue().toDouble() == target) return;
    animation_->stop();
    phase_ = target;
}

void LauncherBar::setMotion(const LauncherMotion& motion) {
    if (motion == motion_) return;
    motion_ = motion;
    layout();
}

void LauncherBar::setColorScheme(ColorScheme scheme) {
    if (scheme == scheme_) return;
    scheme_ = scheme;
    field_->setColorScheme(scheme);
    ribbon_->setColorScheme(scheme);
    for (auto* item : items_) item->setColorScheme(scheme);
}

void LauncherBar::setPhase(qreal phase) {
    phase_ = phase;
    layout();
}

QRectF LauncherBar::fieldFrame() const {
    return QRectF(geometry_.fieldOffset, 0, geometry_.fieldWidth, BarGeometry::height);
}

BarGlassItem* LauncherBar::ribbon() const { return ribbon_->isVisible() ? ribbon_ : nullptr; }

QuickChoiceItem* LauncherBar::item(const LauncherShortcut& id) const {
    for (auto* item : items_)
        if (item->button().id == id) return item;
    return nullptr;
}

void LauncherBar::layout() {
    const QRectF oldField = fieldFrame();
    geometry_ = BarGeometry(motion_.style, width_, int(buttons_.size()), phase_);
    field_->setFrame(fieldFrame());
    syncItems();
    // Emitted last, once the geometry and the items agree, and only for a real change, so a new
    // active choice alone does not make the host move its field.
    if (fieldFrame() != oldField) emit fieldFrameChanged(fieldFrame());
}

void LauncherBar::syncItems() {
    const BarGeometry& g = geometry_;
    const double H = BarGeometry::height, D = g.diameter;
    // Kept by quick choice; the ones no longer listed (or all, at phase 0) leave.
    std::vector<QuickChoiceItem*> next;
    // The geometry lists no buttons at phase 0, so `next` stays empty and every existing item is
    // removed below.
    if (!g.buttons.empty()) {
        for (const LauncherButton& b : buttons_) {
            auto it = std::find_if(items_.begin(), items_.end(), [&](auto* item) { return item && item->button().id == b.id; });
            QuickChoiceItem* item = nullptr;
            if (it != items_.end()) {
                // Leaves null in the old slot. What is still non-null after the loop is no longer
                // listed, and a quick choice listed twice gets a second item instead of sharing
                // one.
                item = std::exchange(*it, nullptr);
                item->setButton(b);
            } else {
                item = new QuickChoiceItem(b, this);
                item->setZValue(1);
                item->setColorScheme(scheme_);
                item->onHover = [this, item](bool h) { hover(item, h); };
                item->onPress = [this, item] { press(item); };
            }
            next.push_back(item);
        }
    }
    for (auto* item : items_)
        if (item) removeItem(item);
    items_ = std::move(next);

    const bool ribbonShown = g.style == LauncherMotion::Style::ribbon && !items_.empty();
    ribbon_->setVisible(ribbonShown);
    // Centred on the bar's height of 56: a ribbon 40 high would sit at y = 8.
    if (ribbonShown) ribbon_->setFrame(QRectF(g.ribbon.offset, (H - g.ribbon.height) / 2, g.ribbon.width, g.ribbon.height));
    for (size_t i = 0; i < items_.size(); ++i) {
        QuickChoiceItem* item = items_[i];
        // Relies on the geometry having an entry for each listed button, which is why layout()
        // builds it from buttons_.size() just before.
        const BarGeometry::Button& b = g.buttons[i];
        item->setIndex(int(i));
        item->setActive(active_ && *active_ == item->button().id);
        // In the ribbon style the ribbon supplies one glass for the whole row, so the buttons go
        // without their own.
        item->setGlass(!ribbonShown);
        if (ribbonShown) {
            // As a child of the ribbon the button is clipped to its capsule, and its position is
            // relative to the ribbon, not the bar. A change of style moves items between the two
            // parents.
            if (item->parentItem() != ribbon_) item->setParentItem(ribbon_);
            item->setPos(b.position * D, (g.ribbon.height - D) / 2);
        } else {
            if (item->parentItem() != this) item->setParentItem(this);
            item->setPos(b.offset(), (H - b.diameter) / 2);
        }
        item->place(b.diameter, D, b.reveal, g.hitTesting());
    }
}

void LauncherBar::removeItem(QuickChoiceItem* item) {
    // An item removed under the pointer still reports its leave, so the host is not left with a
    // hovered choice that is gone. This has to precede the clearing of onHover.
    if (item->endHover()) hover(item, false);
    item->onHover = nullptr;
    item->onPress = nullptr;
    delete item;
}

void LauncherBar::hover(QuickChoiceItem* item, bool hovered) {
    if (!point || !motion_.showHints || !geometry_.reportsHover(hovered)) return;
    // Calls a copy, so the function stays alive even if the host replaces `point` during the call.
    const auto report = point;
    report(item->button().id, hovered);
}

void LauncherBar::press(QuickChoiceItem* item) {
    if (!activate || !geometry_.hitTesting()) return;
    // The callback and the button are both copied because the call may destroy the bar and its
    // items; nothing of this object may be touched after run().
    const auto run = activate;
    const LauncherButton button = item->button();
    run(button);
}

}  // namespace ovinta
