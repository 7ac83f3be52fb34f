/*
 * Shows the launcher bar's settings next to a live preview of the bar. Controls write to the
 * settings model, whose changed signal runs refresh; that updates the controls, passes the buttons
 * and the style to the preview, and rebuilds the quick choice rows and the add menu if their
 * content differs. The preview has a model of its own, which decides when the bar is revealed, and
 * asks for the current motion through a callback. It runs while its widget is shown and stops when
 * that is hidden or destroyed.
 */
#include "settings/views/launcher_bar_settings_view.h"

#include "appearance/views/preview_backdrop.h"
#include "launcher/views/launcher_bar.h"
#include "panel/continuous_corners.h"
#include "panel/system_font.h"
#include "panel/views/graphics_host.h"
#include "panel/views/hidden_accessible.h"
#include "panel/views/symbol_icon.h"
#include "runtime/localization.h"
#include "settings/launcher_bar_settings.h"
#include "settings/views/form_row.h"
#include "settings/views/form_section.h"
#include "settings/views/glass_button.h"
#include "settings/views/measure_control.h"
#include "settings/views/segmented_picker.h"
#include "settings/views/settings_look.h"
#include "settings/views/switch_control.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace ovinta {

namespace {

using B = LauncherBarSettings;
using P = LauncherBarPreview;

// The preview's still field on the bar's field frame: the search symbol and "Søk i Ovinta".
class StillField final : public QGraphicsObject {
public:
    using QGraphicsObject::QGraphicsObject;
    // The scene must hear of the change before boundingRect returns the new frame, or it would
    // keep stale bounds and leave traces when painting.
    void setFrame(const QRectF& frame) {
        prepareGeometryChange();
        frame_ = frame;
    }
    QRectF boundingRect() const override { return frame_; }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setRenderHint(QPainter::Antialiasing);
        const QColor secondary = SettingsLook::secondaryText;
        const QRectF r = frame_.adjusted(P::fieldPadding, 0, -P::fieldPadding, 0);
        const QFont font = SystemFont::font(17);
        // The symbol is a square as high as a line of the font, so it grows with the text.
        const double side = QFontMetricsF(font).height();
        const QRectF symbol(r.left(), r.center().y() - side / 2, side, side);
        SymbolIcon::paint(*p, QString::fromUtf8(P::fieldSymbol), symbol, secondary);
        const QString text = L(P::fieldText);
        // The text gets what is left after the symbol and a gap of 10: with r from 0 to 200 and a
        // symbol 20 wide, it starts at 30 and has 170. A very narrow bar gives 0 rather than a
        // negative width.
        const QRectF room(symbol.right() + 10, r.top(), std::max(0.0, r.right() - symbol.right() - 10), r.height());
        p->setFont(SystemFont::shrinkToFit(font, text, room.width(), 0.8));
        p->setPen(secondary);
        p->drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text);
    }

private:
    QRectF frame_;
};

// The preview's ground, clipped to its rounded rectangle; the backdrop and the bar are its
// children.
class PreviewStage final : public QGraphicsObject {
public:
    void setSize(QSizeF size) {
        prepareGeometryChange();
        size_ = size;
    }
    QRectF boundingRect() const override { return QRectF(QPointF(), size_); }
    // ItemClipsChildrenToShape cuts the children to this path, so the rounded corners come from
    // here although the item itself paints nothing.
    QPainterPath shape() const override { return continuousRoundedRect(boundingRect(), P::cornerRadius); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QSizeF size_;
};

// One line whose middle gives way when it is too long.
class MiddleElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The text is shortened for each painting at the present width, while text() keeps the whole
    // title. Widening the row therefore brings the hidden middle back.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const QString shown = QFontMetricsF(font()).elidedText(text(), Qt::ElideMiddle, width());
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
};

// The label has no parent yet; the layout it is added to gives it one.
QLabel* secondaryLabel(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setFont(font);
    SettingsLook::setTextColor(label, SettingsLook::secondaryText);
    return label;
}

// The title is set but not drawn, so it serves as the accessibility label and the tooltip. The
// caller must give the button a parent or add it to a layout.
GlassButton* iconButton(const char* title, const char* symbol, GlassButton::Kind kind = GlassButton::Kind::glass) {
    auto* button = new GlassButton(kind);
    button->setText(L(title));
    button->setSymbol(QString::fromUtf8(symbol));
    button->setShowsTitle(false);
    button->setToolTip(L(title));
    return button;
}

}  // namespace

// --- Preview ---

LauncherBarPreviewView::LauncherBarPreviewView(std::function<LauncherMotion()> motion, QWidget* parent)
    : QWidget(parent), motion_(std::move(motion)) {
    setObjectName(QStringLiteral("launcherBarPreview"));
    setFixedHeight(int(P::height));
    host_ = new GraphicsHost(this);
    auto* stage = new PreviewStage;
    stage->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Made with an empty rectangle; resizeEvent finds it among the stage's children and gives it
    // its size.
    new PreviewBackdropItem(QRectF(), PreviewPattern::silk, stage);
    bar_ = new LauncherBar({}, std::nullopt, model_.visible(), motion_ ? motion_() : LauncherMotion{}, 0, stage);
    // The preview's bar only shows: no clicks, no hover reports, nothing for accessibility.
    bar_->setAcceptedMouseButtons(Qt::NoButton);
    bar_->setAcceptHoverEvents(false);
    // The bar's children are disabled along with it, so its own controls do not react either.
    bar_->setEnabled(false);
    // The field is a child of the bar and also the context of the connection below, so both end
    // with it. The first frame is copied by hand because the signal reports later changes only.
    auto* field = new StillField(bar_);
    field->setFrame(bar_->fieldFrame());
    connect(bar_, &LauncherBar::fieldFrameChanged, field, [field](const QRectF& frame) { field->setFrame(frame); });
    host_->setRoot(stage, QSizeF(width(), P::height));
    HiddenAccessible::hide(*host_);

    replay_ = iconButton(P::replayTitle, P::replaySymbol);
    replay_->setObjectName(QStringLiteral("replayPreview"));
    replay_->setParent(this);
    connect(replay_, &QAbstractButton::clicked, &model_, &LauncherBarPreview::replayNow);
    connect(&model_, &LauncherBarPreview::changed, this, &LauncherBarPreviewView::refresh);
    // For a change without animation the bar gets a copy of the motion with enabled off, then the
    // new state, then the real motion again. The order matters: the motion must be in place before
    // setRevealed, and putting it back lets the next reveal animate as the settings say.
    connect(&model_, &LauncherBarPreview::visibleChanged, this, [this](bool animated) {
        if (!bar_) return;
        const LauncherMotion motion = motion_ ? motion_() : LauncherMotion{};
        if (!animated) {
            // Hidden at once: the bar jumps without its animation.
            LauncherMotion still = motion;
            still.enabled = false;
            bar_->setMotion(still);
        }
        bar_->setRevealed(model_.visible());
        bar_->setMotion(motion);
    });
    refresh();
}

// By the time QWidget's destructor runs, the hideEvent override no longer takes part, so the model
// is told here. After an ordinary hide this is the second call in a row, which disappear has to
// accept.
LauncherBarPreviewView::~LauncherBarPreviewView() { model_.disappear(); }

// Runs when the preview model changes. The motion is asked for anew each time, and a missing
// callback gives the default one.
void LauncherBarPreviewView::refresh() {
    if (bar_) {
        bar_->setMotion(motion_ ? motion_() : LauncherMotion{});
        bar_->setButtons(model_.buttons());
    }
    replay_->setEnabled(model_.canReplay());
}

// Also reached when a minimized window is restored, so appear and hideEvent's disappear can
// alternate many times in one lifetime.
void LauncherBarPreviewView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    model_.appear();
}

void LauncherBarPreviewView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    model_.disappear();
}

void LauncherBarPreviewView::resizeEvent(QResizeEvent*) {
    host_->setGeometry(rect());
    // The cast relies on the constructor having made a PreviewStage the root; another root type
    // would need a change here.
    auto* stage = static_cast<PreviewStage*>(host_->root());
    const QSizeF size(width(), P::height);
    stage->setSize(size);
    // The same root at a new width: only the scene's rectangle follows.
    host_->scene()->setSceneRect(QRectF(QPointF(), size));
    host_->setSceneRect(QRectF(QPointF(), size));
    for (QGraphicsItem* child : stage->childItems())
        if (auto* backdrop = dynamic_cast<PreviewBackdropItem*>(child)) backdrop->setRect(QRectF(QPointF(), size));
    if (bar_) {
        // The width goes first, because the height read on the next line may depend on it. The bar
        // is then centred: in a preview 200 high, a bar 56 high would sit at y = 72.
        bar_->setWidth(size.width() - 2 * P::barPadding);
        bar_->setPos(P::barPadding, (size.height() - bar_->boundingRect().height()) / 2);
    }
    const QSize b = replay_->sizeHint();
    const int inset = int(P::replayInset);
    // Bottom right corner. The button draws no title and so measures 28 by 28: with a width of 400
    // and an inset of 8 its left edge is at 364.
    replay_->setGeometry(width() - b.width() - inset, height() - b.height() - inset, b.width(), b.height());
    replay_->raise();
}

// --- Sections ---

LauncherBarSettingsView::LauncherBarSettingsView(LauncherBarSettings& model, FileChooser* chooser, QWidget* parent)
    : QWidget(parent), model_(model), chooser_(chooser) {
    // The model is held by reference and must outlive this view. The chooser is a plain pointer
    // that may be null.
    setObjectName(QStringLiteral("launcherBarSettings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    motion_ = new FormSection(L(B::motionHeader));
    // The callback reads the model at each call, so the preview holds no copy of the motion that
    // could grow old.
    previewView_ = new LauncherBarPreviewView([this] { return model_.motion(); });
    auto* previewRow = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewRow);
    previewLayout->setContentsMargins(10, 10, 10, 10);
    previewLayout->addWidget(previewView_);
    motion_->addRow(previewRow);
    QStringList styles;
    // The captions follow allCases, the activated handler turns an index back through the same
    // list, and refresh casts the style to an index. All three agree only while the enum values
    // count up from 0 in that order.
    for (auto s : allCases<LauncherMotion::Style>()) styles << displayTitle(s);
    style_ = new SegmentedPicker(styles);
    style_->setObjectName(QStringLiteral("revealStyle"));
    motion_->addRow(L(B::styleTitle), style_);
    hints_ = new SwitchControl;
    hints_->setObjectName(QStringLiteral("showHints"));
    motion_->addRow(L(B::hintsTitle), hints_);
    animate_ = new SwitchControl;
    animate_->setObjectName(QStringLiteral("animate"));
    motion_->addRow(L(B::animateTitle), animate_);
    duration_ = new MeasureControl(L(B::durationTitle),
                                   {[this] { return model_.motion().duration; }, [this](double v) { model_.setDuration(v); }},
                                   B::shortest, B::longest, B::durationStep, false, QStringLiteral("ms"));
    duration_->setObjectName(QStringLiteral("duration"));
    motion_->addRow(duration_);
    layout->addWidget(motion_);
    connect(style_, &SegmentedPicker::activated, this,
            [this](int index) { model_.setStyle(allCases<LauncherMotion::Style>()[std::size_t(index)]); });
    // Bound to clicked, which setChecked does not emit, so refresh does not write back to the
    // model.
    connect(hints_, &QAbstractButton::clicked, &model_, &LauncherBarSettings::setShowHints);
    connect(animate_, &QAbstractButton::clicked, &model_, &LauncherBarSettings::setAnimate);

    choices_ = new FormSection(L(B::choicesHeader));
    choices_->setFooter(L(B::choicesFooter));
    // All quick choices live in this one form row. rebuildRows can then replace them without
    // touching the section, and the row with the add button and the counter stays below them.
    rowBox_ = new QWidget;
    rowBox_->setObjectName(QStringLiteral("quickChoiceRows"));
    rowLayout_ = new QVBoxLayout(rowBox_);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    rowLayout_->setSpacing(0);
    choices_->addRow(rowBox_);
    auto* last = new QWidget;
    auto* lastLayout = new QHBoxLayout(last);
    lastLayout->setContentsMargins(12, 8, 12, 8);
    add_ = new GlassButton(GlassButton::Kind::glass);
    add_->setObjectName(QStringLiteral("addQuickChoice"));
    add_->setText(L(B::addTitle));
    add_->setSymbol(QStringLiteral("plus"));
    // The add button does not own its popup menu as such; being its parent here is what deletes
    // the menu with it.
    menu_ = new QMenu(add_);
    menu_->setObjectName(QStringLiteral("addQuickChoiceMenu"));
    add_->setPopupMenu(menu_);
    lastLayout->addWidget(add_);
    lastLayout->addStretch(1);
    counter_ = secondaryLabel(QString(), SettingsLook::digits());
    counter_->setObjectName(QStringLiteral("quickChoiceCount"));
    lastLayout->addWidget(counter_);
    choices_->addRow(last);
    layout->addWidget(choices_);

    connect(&model_, &LauncherBarSettings::changed, this, &LauncherBarSettingsView::refresh);
    // Fills the controls for the first time, so it must follow the creation of everything refresh
    // touches.
    refresh();
}

// Returns the rows from top to bottom as a copy, which lets rebuildRows take rows out of the
// layout while it loops over the result.
std::vector<QWidget*> LauncherBarSettingsView::rows() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < rowLayout_->count(); ++i)
        if (QWidget* w = rowLayout_->itemAt(i)->widget()) out.push_back(w);
    return out;
}

// Reads everything from the model again, whatever has changed. The two rebuild steps decide for
// themselves whether there is work to do.
void LauncherBarSettingsView::refresh() {
    const LauncherMotion motion = model_.motion();
    style_->setCurrentIndex(int(motion.style));
    hints_->setChecked(motion.showHints);
    animate_->setChecked(motion.enabled);
    duration_->setRowHidden(!model_.showsDuration());
    duration_->refresh();
    motion_->setFooter(model_.motionFooterText());
    preview().update(model_.visibleButtons(), motion.style);
    rebuildRows();
    rebuildMenu();
    counter_->setText(model_.counter());
}

void LauncherBarSettingsView::rebuildRows() {
    // Only a change of what the rows show builds them anew: the launcher reports every change.
    const auto all = model_.rows();
    // One string per row serves as the key for the comparison. The icon enters by its cacheKey,
    // which is quick to read; a freshly loaded image has another key even if its pixels are the
    // same, and then the rows are built again.
    QStringList shape;
    for (const auto& r : all)
        shape << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(r.offset)
                     .arg(r.button.title, r.button.symbol, r.status)
                     .arg(r.canMoveUp)
                     .arg(r.canMoveDown)
                     .arg(r.button.icon.cacheKey());
    // The second test asks that rows exist exactly when the model has some, so an equal key over
    // an empty layout still leads to building.
    if (shape == rowsShape_ && !rows().empty() == !all.empty()) return;
    rowsShape_ = shape;
    // The old rows may be the sender of this change; they go once it has returned.
    for (QWidget* row : rows()) {
        // Leaving the layout first means rows() no longer lists the old row. It is hidden at once
        // because deleteLater keeps it alive until control returns to the event loop.
        rowLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    for (const auto& r : all) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("quickChoice%1").arg(r.offset));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(12, 6, 12, 6);
        h->setSpacing(10);
        auto* image = new QLabel;
        image->setObjectName(QStringLiteral("quickChoiceImage"));
        image->setFixedSize(24, 24);
        image->setAlignment(Qt::AlignCenter);
        // Icons are scaled in device pixels: at a ratio of 2 the 24 by 24 image becomes at most 48
        // by 48 pixels. Setting the ratio on the pixmap below brings it back to 24 on screen, but
        // sharp.
        const QImage picture = r.button.icon.isNull()
                                   ? SymbolIcon::image(r.button.symbol, 20, SettingsLook::text, devicePixelRatioF())
                                   : r.button.icon.scaled(QSize(24, 24) * devicePixelRatioF(), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation);
        QPixmap pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(devicePixelRatioF());
        image->setPixmap(pixmap);
        h->addWidget(image);
        auto* title = new MiddleElidedLabel;
        title->setObjectName(QStringLiteral("quickChoiceTitle"));
        title->setFont(SettingsLook::body());
        title->setMinimumWidth(40);
        // The width hint is ignored, so a long title cannot widen the page; it takes the space
        // left over, down to 40, and is shortened in the middle.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        title->setText(r.button.title);
        title->setToolTip(r.button.title);
        h->addWidget(title, 1);
        auto* status = secondaryLabel(r.status, r.key ? SettingsLook::digits() : SettingsLook::font(12));
        status->setObjectName(QStringLiteral("quickChoiceStatus"));
        h->addWidget(status);
        auto* up = iconButton(B::moveUpTitle, "chevron.up");
        up->setObjectName(QStringLiteral("moveUp"));
        up->setEnabled(r.canMoveUp);
        auto* down = iconButton(B::moveDownTitle, "chevron.down");
        down->setObjectName(QStringLiteral("moveDown"));
        down->setEnabled(r.canMoveDown);
        auto* remove = iconButton(B::removeTitle, "minus.circle", GlassButton::Kind::borderless);
        remove->setObjectName(QStringLiteral("removeQuickChoice"));
        h->addWidget(up);
        h->addWidget(down);
        h->addWidget(remove);
        // The handlers copy these values because r ends with this function. Moving goes by place:
        // the offset is part of the comparison key, so a row that has changed place is rebuilt
        // with its new offset. Removing goes by id and does not depend on the place.
        const int offset = r.offset;
        const LauncherShortcut id = r.button.id;
        connect(up, &QAbstractButton::clicked, this, [this, offset] { model_.moveUp(offset); });
        connect(down, &QAbstractButton::clicked, this, [this, offset] { model_.moveDown(offset); });
        connect(remove, &QAbstractButton::clicked, this, [this, id] { model_.remove(id); });
        rowLayout_->addWidget(row);
    }
}

void LauncherBarSettingsView::rebuildMenu() {
    const auto m = model_.menu();
    // Set before the early return below, since this flag is not part of the comparison key.
    add_->setEnabled(m.enabled);
    QStringList shape;
    for (const auto& f : m.filters) shape << rawValue(f.scope) + (f.enabled ? QStringLiteral("+") : QStringLiteral("-"));
    for (const auto& g : m.gallery) shape << g.url.toString();
    for (const auto& r : m.rules) shape << r.id.toString() + r.title;
    // With no filters, gallery items or rules the key is empty from the start. The isEmpty test
    // makes the first call build the menu all the same, and from then on it holds at least the
    // entry for choosing a file.
    if (shape == menuShape_ && !menu_->isEmpty()) return;
    menuShape_ = shape;
    menu_->clear();
    if (!m.filters.empty()) {
        menu_->addSection(L(B::filtersTitle));
        for (const auto& f : m.filters) {
            // The scope is copied into the handler, as the menu description m is local. A filter
            // that is not enabled stays in the list but cannot be picked.
            QAction* action = menu_->addAction(SymbolIcon::themeIcon(f.symbol), f.title, this,
                                               [this, scope = f.scope] { model_.append(LauncherShortcut::filter(scope)); });
            action->setEnabled(f.enabled);
            action->setObjectName(QStringLiteral("filter.") + rawValue(f.scope));
        }
    }
    // The submenus for gallery items and rules are made only when they have entries, so an empty
    // one never shows.
    if (!m.gallery.empty()) {
        QMenu* sub = menu_->addMenu(L(B::galleryTitle));
        sub->setObjectName(QStringLiteral("fromGallery"));
        for (const auto& item : m.gallery)
            sub->addAction(item.title, this, [this, url = item.url] { model_.append(LauncherShortcut::file(url)); });
    }
    if (!m.rules.empty()) {
        QMenu* sub = menu_->addMenu(L(B::rulesTitle));
        sub->setObjectName(QStringLiteral("fromRules"));
        for (const auto& item : m.rules)
            sub->addAction(item.title, this, [this, id = item.id] { model_.append(LauncherShortcut::rule(id)); });
    }
    // Added whatever the lists hold, and always last. Without a chooser the entry is shown but
    // does nothing.
    QAction* choose = menu_->addAction(SymbolIcon::themeIcon(QStringLiteral("folder")), L(B::chooseTitle), this, [this] {
        if (chooser_) model_.choose(*chooser_);
    });
    choose->setObjectName(QStringLiteral("chooseFile"));
}

}  // namespace ovinta
