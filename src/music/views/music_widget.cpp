/*
 * Builds the widget's content as graphics items and carries clicks back to the model. The model's
 * `changed` signal leads to rebuild(), which retires the one body item and fills a new one with
 * either a card or the chooser. The scale and its hover token belong to the widget and pass from
 * card to card. While the scale is pressed a rebuild only leaves a flag, and the end of the press
 * posts the delayed one. Being visible in a scene starts the model's work; otherwise the model and
 * the scale are stopped.
 */
#include "music/views/music_widget.h"

#include "boards/views/symbol_item.h"
#include "boards/views/tile_label_item.h"
#include "music/views/music_card.h"
#include "music/views/playback_progress_item.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/container_item.h"
#include "panel/views/symbol_icon.h"
#include "panel/views/widget_button_item.h"
#include "panel/views/widget_glyph.h"
#include "panel/widget_glyph_geometry.h"
#include "platform/workspace.h"
#include "runtime/localization.h"
#include "runtime/main_executor.h"

#include <QPainter>

#include <algorithm>

namespace ovinta {

using panel_colors::primary;
using panel_colors::secondary;

namespace {
// Joins the values that differ per widget with the shared services. The audio taps are left out:
// they go to the scale and the card, not to the model.
MusicWidgetModel::Setup setupOf(const ModuleView::MusicWidgetRequest& request, const MusicWidget::Services& services) {
    MusicWidgetModel::Setup s;
    s.host = request.switcher;
    s.library = request.library;
    s.music = services.music;
    s.workspace = services.workspace;
    s.applicationURL = services.applicationURL;
    s.preview = request.preview;
    s.mirror = request.mirror;
    s.settings = request.settings;
    return s;
}
}  // namespace

MusicWidget::MusicWidget(const ModuleView::MusicWidgetRequest& request, const Services& services, QGraphicsItem* parent)
    : QGraphicsObject(parent),
      size_(request.size),
      environment_(request.environment),
      services_(services),
      model_(setupOf(request, services)),
      scale_(request.library, services.taps) {
    setAcceptedMouseButtons(Qt::NoButton);
    connect(&model_, &MusicWidgetModel::changed, this, &MusicWidget::rebuild);
    rebuild();
    // The base constructor has already set the parent, at a time when this class's itemChange()
    // was not yet in effect, so a widget created straight into a scene learns of it only here.
    followVisibility();
}

// Child items are deleted by the base class, after scale_ and model_ are gone, so what they do on
// destruction must not touch either.
MusicWidget::~MusicWidget() { scale_.stop(); }

// The services are captured by value, but the objects they point to must outlive the factory and
// its widgets. Callers have to expect null when the music controller or the library is missing.
ModuleView::MusicWidgetFactory MusicWidget::factory(Services services) {
    return [services](const ModuleView::MusicWidgetRequest& request, QGraphicsItem* parent) -> QGraphicsObject* {
        if (!services.music || !request.library) return nullptr;
        return new MusicWidget(request, services, parent);
    };
}

QString MusicWidget::accessibilityLabel() const {
    return accessibilityChildrenIgnored() ? L(QStringLiteral("Eksempel på musikkspiller")) : QString();
}

bool MusicWidget::accessibilityChildrenIgnored() const { return model_.content() == MusicWidgetModel::Content::sample; }

void MusicWidget::rebuild() {
    // A drag on the scale ends on the card it began on; what changed meanwhile shows after it.
    if (card_ && card_->progress() && card_->progress()->feedback().pressed) {
        // Several changes during one drag end up in this one flag; the later rebuild reads the
        // model as it is by then.
        rebuildPending_ = true;
        return;
    }
    rebuildPending_ = false;
    // The old content may hold the button whose click led here.
    ContainerItem::retire(body_);
    // These point into the old body, so they are cleared before building; otherwise the getters
    // could hand out retired items.
    card_ = nullptr;
    chooserSettings_ = nullptr;
    tiles_.clear();
    body_ = new ContainerItem(this);
    if (model_.content() == MusicWidgetModel::Content::chooser) {
        // The chooser has no scale to draw. A progress element built later calls update() on the
        // scale it is given.
        scale_.stop();
        buildChooser(body_);
    } else {
        buildCard(body_);
    }
}

// The card gets a snapshot of the model's values, so a later change shows only through a new card.
void MusicWidget::buildCard(QGraphicsObject* body) {
    MusicCard::Inputs in;
    in.track = model_.cardTrack();
    in.image = model_.cardImage();
    in.source = model_.cardSource();
    in.design = model_.cardDesign();
    in.library = model_.setup().library;
    in.taps = services_.taps;
    in.scale = &scale_;
    in.scaleToken = scaleToken_;
    in.player = model_.cardPlayer();
    in.example = model_.cardIsExample();
    if (model_.configurable())
        in.configure = [self = QPointer<MusicWidget>(this)] {
            if (self) self->model_.configure();
        };
    // The guarded pointer makes a command that arrives after the widget is gone do nothing.
    // perform() may also lead to a rebuild while the card is still inside this call.
    in.action = [self = QPointer<MusicWidget>(this)](const PlaybackCommand& command) {
        if (self) self->model_.perform(command);
    };
    // A copy, so that a live card built after an example still gets the pointer from environment_.
    WidgetEnvironment environment = environment_;
    // Examples show no hover feedback.
    if (in.example) environment.widgetPointer = nullptr;
    card_ = new MusicCard(size_, std::move(in), environment, body);
    if (PlaybackProgressItem* progress = card_->progress())
        connect(progress, &PlaybackProgressItem::released, this, [this] {
            // Not inside the scene's handling of the release or the lost grab.
            mainExecutor().post([self = QPointer<MusicWidget>(this)] {
                // By now another rebuild may have cleared the flag. If a new press has begun
                // instead, rebuild() puts itself off again.
                if (self && self->rebuildPending_) self->rebuild();
            });
        });
}

void MusicWidget::buildChooser(QGraphicsObject* body) {
    const QColor ink = primary(environment_.scheme);
    // Header: the title with its symbol, the settings button at the end.
    constexpr double button = 28;
    const QFont headline = TextStyles::font(TextStyle::headline);
    // The row is at least as high as the button. A headline line of 20 gives 28 and the button
    // sits at y 0; a line of 40 puts it at (40 - 28) / 2 = 6.
    const double header = std::max(TileLabelItem::lineHeight(headline), button);
    TileLabelItem::Look title;
    title.text = L(QStringLiteral("Musikk"));
    title.font = headline;
    title.color = ink;
    title.symbol = QStringLiteral("music.note");
    title.symbolColor = ink;
    auto* label = new TileLabelItem(title, QSizeF(std::max(size_.width() - button, 0.0), header), body);
    label->setPos(0, 0);
    chooserSettings_ = MusicCard::makeSettingsButton(
        environment_,
        [self = QPointer<MusicWidget>(this)] {
            if (self) self->model_.chooseSource();
        },
        body);
    chooserSettings_->setPos(size_.width() - button, (header - button) / 2);

    // Tiles under it.
    const double top = header + MusicChooserLayout::stackSpacing(environment_.focusContentZoom);
    const auto tiles = model_.tiles();
    const auto l = MusicChooserLayout::of(size_.width(), std::max(size_.height() - top, 0.0), int(tiles.size()),
                                          environment_.widgetSizing);
    // One look serves all captions; the loop changes only its text.
    TileLabelItem::Look caption;
    caption.font = TextStyles::font(TextStyle::callout);
    caption.color = ink;
    caption.alignment = Qt::AlignCenter;
    caption.minimumScale = 0.8;
    // Measured at the full font size, so the tiles are equally high whatever a long title needs.
    const double captionHeight = TileLabelItem::lineHeight(caption.font);
    const double glyphBox = WidgetGlyphGeometry::make(l.glyph, l.cell, environment_.widgetSizing).frame;
    const double tileHeight = glyphBox + 2 + captionHeight;
    // Three labels of 60 with gaps of 10 make 180 + 20 = 200; in a width of 300 the row starts at
    // x 50.
    const double rowWidth = tiles.size() * l.label + (tiles.size() - 1) * l.spacing;
    double x = (size_.width() - rowWidth) / 2;
    // Centred in the space under the header: height 200, top 40 and tile 100 give 40 + 30 = 70. A
    // tile higher than that space starts at `top` instead of running into the header.
    const double y = top + std::max((size_.height() - top - tileHeight) / 2, 0.0);
    for (const auto& tile : tiles) {
        auto* b = new WidgetButtonItem(QSizeF(l.label, tileHeight), WidgetButtonStyle{false, true}, environment_, body);
        b->setPos(x, y);
        b->setToolTip(tile.help);
        b->setAccessibilityLabel(tile.title);
        QImage icon;
        if (tile.application && services_.workspace) icon = services_.workspace->iconForFile(tile.application->toLocalFile());
        if (!tile.player) {
            // The local tile: the folder symbol at 0.64 of the glyph's side, centred in it.
            const double scale = 2;
            // With a glyph of 50 the image is 100 pixels square, the symbol 64 and the inset (100
            // - 64) / 2 = 18.
            icon = QImage(QSize(int(l.glyph * scale), int(l.glyph * scale)), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it has to be filled before anything is drawn
            // on it.
            icon.fill(Qt::transparent);
            QPainter painter(&icon);
            const double side = 0.64 * l.glyph * scale, inset = (l.glyph * scale - side) / 2;
            SymbolIcon::paint(painter, QStringLiteral("folder"), QRectF(inset, inset, side, side), ink);
        }
        auto* glyph = new WidgetGlyph(l.glyph, l.cell, icon, environment_, b->content());
        glyph->setPos((l.label - glyph->boundingRect().width()) / 2, 0);
        caption.text = tile.title;
        auto* text = new TileLabelItem(caption, QSizeF(l.label, captionHeight), b->content());
        text->setPos(0, glyphBox + 2);
        // The tile is captured by value because the list it comes from is gone when the click
        // arrives.
        b->onClick = [self = QPointer<MusicWidget>(this), tile] {
            if (self) self->model_.choose(tile);
        };
        tiles_.push_back(b);
        x += l.label + l.spacing;
    }
}

// Reached from the constructor and from two kinds of change, so appear() or disappear() can come
// several times in a row.
void MusicWidget::followVisibility() {
    if (isVisible() && scene())
        model_.appear();
    else {
        model_.disappear();
        scale_.stop();
    }
}

QVariant MusicWidget::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Both changes matter: an item can enter or leave a scene without its visibility changing.
    // They are reported afterwards, so isVisible() and scene() already give the new state.
    if (change == ItemVisibleHasChanged || change == ItemSceneHasChanged) followVisibility();
    return QGraphicsObject::itemChange(change, value);
}

}  // namespace ovinta
