/*
 * Builds the inspector row from a fresh EditorInspectorState and draws it. Buttons, steppers and
 * the slider are child items, while texts and dividers are only recorded as positions that paint()
 * draws later. The editor's signals lead to rebuild(), which discards the old children and lays
 * the row out again from the left, then sets the reset button and the notice from the right.
 * Handlers on the children call the editor, whose signals bring control back to rebuild(). The
 * sliding_ flag holds back the rebuild for edit changes while the slider is dragged.
 */
#include "editor/views/gallery_edit_inspector.h"

#include "editor/gallery_editor.h"
#include "editor/views/editor_button_item.h"
#include "editor/views/editor_stepper_item.h"
#include "editor/views/focus_content_slider.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/text_style.h"
#include "panel/views/symbol_icon.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {
using State = EditorInspectorState;
using Style = EditorButtonItem::Style;
using namespace panel_colors;

// Used both when rebuild() measures a text and when paint() draws it, as is the symbol's side of
// 16. The two places must agree or the label leaves its rect.
constexpr double symbolGap = 6;

QFont bodyFont() { return TextStyles::font(TextStyle::body); }
QFont headlineFont() { return TextStyles::font(TextStyle::headline); }
}  // namespace

GalleryEditInspector::GalleryEditInspector(GalleryEditor& editor, QSizeF size, double padding, ColorScheme scheme,
                                           QGraphicsItem* parent)
    : QGraphicsObject(parent), editor_(&editor), size_(size), padding_(padding), scheme_(scheme) {
    // The row itself takes no presses, so they pass through to what lies below. The child items
    // still accept their own.
    setAcceptedMouseButtons(Qt::NoButton);
    // A rebuild replaces the slider, which would break off a drag in progress. Changes made
    // meanwhile are picked up by the rebuild queued when tracking ends.
    connect(&editor, &GalleryEditor::currentChanged, this, [this] {
        if (!sliding_) rebuild();
    });
    connect(&editor, &GalleryEditor::selectionChanged, this, &GalleryEditInspector::rebuild);
    rebuild();
}

// In the configure case the title sits on a button and is not painted as text, so this is empty.
QString GalleryEditInspector::leadingText() const {
    return state_.leading == State::Leading::configure ? QString() : state_.leadingTitle;
}
QString GalleryEditInspector::hintText() const { return state_.windowsHint ? State::windowsHintText() : QString(); }
QString GalleryEditInspector::noticeText() const { return state_.fullNotice ? State::fullText() : QString(); }

// Replaces the whole row. The cursor x moves right as elements are added and ends one gap past the
// last one, which is where the room for the reset button's title is measured from.
void GalleryEditInspector::rebuild() {
    if (!editor_) return;
    // The call may come from inside a click handler of one of these items, so they are hidden at
    // once but deleted only when control is back in the event loop.
    for (QGraphicsObject* item : items_) {
        item->hide();
        item->deleteLater();
    }
    items_.clear();
    texts_.clear();
    dividers_.clear();
    arrows_.clear();
    configure_ = duplicate_ = hide_ = reset_ = nullptr;
    widthStepper_ = heightStepper_ = nullptr;
    slider_ = nullptr;

    GalleryEditor& editor = *editor_;
    state_ = State::of(editor);
    const bool focus = editor.focus();
    const double spacing = State::spacing(focus);
    const double h = controlHeight;
    const double mid = size_.height() / 2;
    // The handlers copy this guarded pointer, so a click after the editor is destroyed does
    // nothing.
    QPointer<GalleryEditor> ref = editor_;
    double x = padding_;
    auto place = [&](QGraphicsObject* item, double gap) {
        items_.push_back(item);
        const QRectF r = item->boundingRect();
        item->setPos(x, mid - r.height() / 2);
        x += r.width() + gap;
    };
    // Records a text and reserves its width without creating an item. A text 80.2 wide with a
    // symbol takes 16 + 6 + 81 = 103; without one it takes 81.
    auto text = [&](const QString& t, const QString& symbol, bool secondaryStyle, bool headline) {
        const QFont font = headline ? headlineFont() : bodyFont();
        const double side = symbol.isEmpty() ? 0 : 16;
        const double w = side + (side > 0 ? symbolGap : 0) + std::ceil(SystemFont::width(font, t));
        texts_.push_back({t, symbol, QRectF(x, 0, w, size_.height()), secondaryStyle, headline});
        x += w + spacing;
    };
    auto divider = [&] {
        dividers_.push_back(x);
        x += 1 + spacing;
    };

    // 1. Leading element.
    if (state_.leading == State::Leading::configure) {
        configure_ = new EditorButtonItem(state_.leadingSymbol, state_.leadingTitle, Style::borderedProminent,
                                          scheme_, h, bodyFont(), this);
        configure_->onClick = [ref] {
            if (ref) ref->configure(ref->selection());
        };
        place(configure_, spacing);
    } else {
        text(state_.leadingTitle, state_.leadingSymbol, false, state_.leading == State::Leading::windows);
    }

    // 2. Nudge arrows, one group.
    for (size_t i = 0; i < state_.nudges.size(); ++i) {
        const auto& n = state_.nudges[i];
        auto* b = new EditorButtonItem(n.symbol, {}, Style::bare, scheme_, h, bodyFont(), this);
        b->setToolTip(n.title);
        b->setEnabled(n.enabled);
        // The target is copied because n refers into state_, which the next rebuild overwrites.
        b->onClick = [ref, target = n.target] {
            if (ref) ref->commit(target);
        };
        arrows_.push_back(b);
        // The arrows touch each other; only the last one is followed by a gap.
        place(b, i + 1 == state_.nudges.size() ? spacing : 0);
    }

    // 3. Tile tools, or the Galleri hint.
    if (state_.tools) {
        divider();
        auto stepper = [&](const State::Stepper& s) {
            auto* item = new EditorStepperItem(s.label, s.value, 1, s.upper, scheme_, this);
            // The stepper description is copied at build time, but the new target is worked out
            // against the editor as it is at the click.
            item->onStep = [ref, s](qint64 to) {
                if (ref) ref->commit(State::stepped(*ref, s, to));
            };
            place(item, spacing);
            return item;
        };
        widthStepper_ = stepper(state_.widthStepper);
        heightStepper_ = stepper(state_.heightStepper);
        // These two buttons come after the slider, yet their widths are needed to size it. Symbol,
        // title, height and font must match those used to create them below.
        const double duplicateWidth = EditorButtonItem::widthFor(QStringLiteral("plus.square.on.square"), {}, h, bodyFont());
        const double hideWidth = EditorButtonItem::widthFor(QStringLiteral("minus.circle"),
                                                            state_.hideShowsTitle ? State::hideTitle() : QString(), h,
                                                            bodyFont());
        if (state_.contentModule) {
            divider();
            // The slider takes the spare width first, between its smallest and largest widths.
            const double resetWidth = EditorButtonItem::widthFor(QStringLiteral("arrow.counterclockwise"), {}, h, bodyFont());
            const double fixed = FocusContentSlider::widthFor(0);
            // Room is kept for the reset button without its title, so the slider grows before that
            // title gets space. With width 1000, padding 20, x 500, fixed 100, gaps of 10 and
            // three buttons of 30, spare is 260. The clamp then applies, so a small or negative
            // spare still gives the minimum width.
            const double spare = size_.width() - padding_ - x - fixed - spacing - duplicateWidth - spacing - hideWidth -
                                 spacing - resetWidth;
            const double width = std::clamp(spare, FocusContentSliderState::sliderMinimumWidth,
                                            FocusContentSliderState::sliderMaximumWidth);
            slider_ = new FocusContentSlider(editor, *state_.contentModule, scheme_, width, QLocale(), this);
            // The end of a drag rebuilds through the event queue, so the slider's own callback has
            // returned before the slider is replaced.
            slider_->onTracking = [this](bool tracking) {
                sliding_ = tracking;
                if (!tracking) QMetaObject::invokeMethod(this, &GalleryEditInspector::rebuild, Qt::QueuedConnection);
            };
            place(slider_, spacing);
        }
        duplicate_ = new EditorButtonItem(QStringLiteral("plus.square.on.square"), {}, Style::bare, scheme_, h,
                                          bodyFont(), this);
        duplicate_->setToolTip(State::duplicateMenuTitle());
        duplicate_->menu = [this, ref](QMenu& menu) {
            for (const auto& d : state_.duplicates) {
                QAction* a =
                    menu.addAction(QIcon(QPixmap::fromImage(SymbolIcon::image(d.symbol, 16, primary(scheme_)))), d.title);
                a->setEnabled(d.enabled);
                // Stays empty for any other kind of entry, and duplicate() is then called without
                // a chosen split.
                std::optional<GalleryEditor::Split> split;
                if (d.kind == State::Duplicate::sideBySide) split = GalleryEditor::Split::sideBySide;
                if (d.kind == State::Duplicate::stacked) split = GalleryEditor::Split::stacked;
                connect(a, &QAction::triggered, this, [ref, split] {
                    if (ref) ref->duplicate(split);
                });
            }
        };
        place(duplicate_, spacing);
        hide_ = new EditorButtonItem(QStringLiteral("minus.circle"), state_.hideShowsTitle ? State::hideTitle() : QString(),
                                     Style::bare, scheme_, h, bodyFont(), this);
        hide_->setToolTip(State::hideTitle());
        hide_->onClick = [ref] {
            if (ref) ref->removeSelected();
        };
        place(hide_, spacing);
    } else if (state_.windowsHint) {
        text(State::windowsHintText(), {}, true, false);
    }

    // 5., 6. From the right: the reset button, the notice before it.
    double right = size_.width() - padding_;
    double noticeWidth = 0;
    if (state_.fullNotice) noticeWidth = std::ceil(SystemFont::width(bodyFont(), State::fullText())) + spacing;
    const QString resetSymbol = QStringLiteral("arrow.counterclockwise");
    const double withTitle = EditorButtonItem::widthFor(resetSymbol, State::resetTitle(), h, bodyFont());
    // The room is what remains between the cursor and the right padding, less the notice with its
    // gap. With right 980, x 600 and noticeWidth 210, 170 points are compared with the titled
    // button's width.
    const bool titled = State::resetShowsTitle(right - x - noticeWidth, withTitle);
    reset_ = new EditorButtonItem(resetSymbol, titled ? State::resetTitle() : QString(), Style::glass, scheme_, h,
                                  bodyFont(), this);
    reset_->setToolTip(State::resetTitle());
    reset_->setEnabled(state_.resetEnabled);
    reset_->onClick = [ref, target = state_.resetTarget] {
        if (ref) ref->commit(target);
    };
    // Added by hand because place() would put it at the left cursor. Without this the next rebuild
    // would leave the old button in the row.
    items_.push_back(reset_);
    right -= reset_->size().width();
    reset_->setPos(right, mid - h / 2);
    if (state_.fullNotice) {
        // noticeWidth includes one gap, which is taken off again here. With right now 860, a gap
        // of 10 and noticeWidth 210, the text is 200 wide and runs from 650 to 850.
        const double w = noticeWidth - spacing;
        texts_.push_back({State::fullText(), {}, QRectF(right - spacing - w, 0, w, size_.height()), true, false});
    }
    update();
}

void GalleryEditInspector::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
    p->setRenderHint(QPainter::Antialiasing);
    const double mid = size_.height() / 2;
    for (const Text& t : texts_) {
        const QColor ink = t.secondary ? secondary(scheme_) : primary(scheme_);
        double x = t.rect.left();
        if (!t.symbol.isEmpty()) {
            SymbolIcon::paint(*p, t.symbol, QRectF(x, mid - 8, 16, 16), ink);
            x += 16 + symbolGap;
        }
        p->setPen(ink);
        p->setFont(t.headline ? headlineFont() : bodyFont());
        p->drawText(QRectF(x, 0, t.rect.right() - x + 1, size_.height()), Qt::AlignLeft | Qt::AlignVCenter, t.text);
    }
    p->setPen(QPen(withOpacity(primary(scheme_), 0.2), 1));
    for (double x : dividers_)
        p->drawLine(QPointF(x, mid - State::dividerHeight / 2), QPointF(x, mid + State::dividerHeight / 2));
}

}  // namespace ovinta
