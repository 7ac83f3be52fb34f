/*
 * Shows the same selection in one strip per mode, so that their scrolling can be compared side by
 * side. The two buttons step a copy of comparison_ and hand the result to select, which stores it,
 * updates the counter and moves all strips together. The strips create their cells through a
 * callback that reads comparison_.selection, so the stored selection has to be changed before the
 * strips are told to move.
 */
#include "settings/views/strip_comparison_view.h"

#include "panel/continuous_corners.h"
#include "panel/views/graphics_host.h"
#include "panel/views/navigable_strip_item.h"
#include "runtime/localization.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"

#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {

using C = StripComparison;

// One numbered window: its number on a rounded plate, the accent when chosen.
class ComparisonCell final : public QGraphicsItem {
public:
    // The colour state is given at creation, since a cell can be made while its item is already
    // the chosen one.
    ComparisonCell(int item, bool chosen, QGraphicsItem* parent) : QGraphicsItem(parent), item_(item), chosen_(chosen) {}

    // An unchanged state asks for no repaint; select calls this on all cells of a strip, of which
    // few change.
    void setChosen(bool chosen) {
        if (chosen == chosen_) return;
        chosen_ = chosen;
        update();
    }
    int item() const { return item_; }

    // Has the same size for all cells and in both states, so a change of state needs a repaint but
    // no change of geometry.
    QRectF boundingRect() const override { return {0, 0, C::cellWidth, C::cellHeight}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        // A copy, because its opacity is lowered here and the shared text colour must stay as it
        // is.
        QColor plate = SettingsLook::text;
        plate.setAlphaF(C::cellOpacity);
        painter->fillPath(continuousRoundedRect(boundingRect(), C::cellRadius), chosen_ ? SettingsLook::accent : plate);
        painter->setPen(chosen_ ? QColor(Qt::white) : SettingsLook::text);
        painter->setFont(SettingsLook::digits(13));
        painter->drawText(boundingRect(), Qt::AlignCenter, C::cellText(item_));
    }

private:
    int item_;
    bool chosen_;
};

}  // namespace

StripComparisonView::StripComparisonView(bool reduceMotion, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(C::margin), 0, int(C::margin));
    layout->setSpacing(int(C::spacing));

    auto* controls = new QHBoxLayout;
    controls->setSpacing(8);
    counter_ = new QLabel;
    counter_->setFont(SettingsLook::digits(13));
    controls->addWidget(counter_);
    controls->addStretch(1);
    previous_ = new GlassButton(GlassButton::Kind::glass);
    previous_->setText(L(C::previousTitle));
    previous_->setSymbol(QString::fromLatin1(C::previousSymbol));
    next_ = new GlassButton(GlassButton::Kind::glass);
    next_->setText(L(C::nextTitle));
    next_->setSymbol(QString::fromLatin1(C::nextSymbol));
    controls->addWidget(previous_);
    controls->addWidget(next_);
    layout->addLayout(controls);

    for (StripMode mode : C::modes) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* label = new QLabel(displayTitle(mode));
        label->setFixedWidth(int(C::labelWidth));
        row->addWidget(label, 0, Qt::AlignVCenter);
        // Both strips start from the same selection and cell size; what differs is the layout the
        // comparison gives for the mode.
        NavigableStrip strip(comparison_.layout(mode), comparison_.selection, false, false, C::cellWidth, C::gap);
        strip.visible = [](const std::vector<int>&) {};
        // The strip calls this when it needs a cell. Reading the selection at that moment, and not
        // when the strip was built, gives cells that scroll in later the right colour.
        auto* item = new NavigableStripItem(
            std::move(strip), C::cellHeight,
            [this](int index, int, QGraphicsItem* parent) -> QGraphicsItem* {
                return new ComparisonCell(index, index == comparison_.selection, parent);
            });
        // Set once: a change of the motion option reaches the strips when a new view is made.
        item->setEnvironment(NavigableStrip::Environment{reduceMotion, false});
        auto* host = new GraphicsHost;
        host->setRoot(item, QSizeF(C::stripWidth, C::cellHeight));
        // The host is exactly as wide as the strip's viewport, the same width that shown uses to
        // decide which cells are visible.
        host->setFixedSize(int(C::stripWidth), int(C::cellHeight));
        host->setFocusPolicy(Qt::NoFocus);
        host->setAccessibleName(QString());
        row->addWidget(host, 0, Qt::AlignVCenter);
        row->addStretch(1);
        layout->addLayout(row);
        // The three lists grow together, so the same index in each belongs to the same mode, in
        // the order of C::modes.
        strips_.push_back(item);
        hosts_.push_back(host);
        labels_.push_back(label);
    }

    // The step is taken on a copy so that comparison_ is changed in one place, select, together
    // with the counter and the strips.
    connect(previous_, &QAbstractButton::clicked, this, [this] {
        StripComparison c = comparison_;
        c.previous();
        select(c.selection);
    });
    connect(next_, &QAbstractButton::clicked, this, [this] {
        StripComparison c = comparison_;
        c.next();
        select(c.selection);
    });
    counter_->setText(comparison_.counter());
}

// The selection is stored first, because setSelection may create cells and their colour comes from
// the stored value. Cells that existed before are recoloured afterwards in the loop.
void StripComparisonView::select(int selection) {
    comparison_.selection = selection;
    counter_->setText(comparison_.counter());
    for (NavigableStripItem* strip : strips_) {
        strip->setSelection(selection, false, false);
        // The cast holds because the callback in the constructor makes nothing but ComparisonCell.
        // A cell without a view is skipped, and if an item has several cells they are all marked.
        for (const auto& cell : strip->cells())
            if (auto* c = static_cast<ComparisonCell*>(cell.view)) c->setChosen(cell.item == selection);
    }
}

std::vector<int> StripComparisonView::shown(const NavigableStripItem& strip) {
    std::vector<int> items;
    for (const auto& cell : strip.cells()) {
        // The frame is looked up by the cell's slot, its place in the strip, while the result
        // lists the item it shows.
        const QRectF frame = strip.cellFrame(cell.slot);
        // A cell counts when it lies wholly inside the viewport, with half a point to spare for
        // rounding: a left edge at -0.3 passes, one at -0.6 does not.
        if (frame.left() >= -0.5 && frame.right() <= C::stripWidth + 0.5) items.push_back(cell.item);
    }
    return items;
}

}  // namespace ovinta
