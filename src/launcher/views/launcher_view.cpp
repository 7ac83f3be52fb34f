/*
 * Builds the launcher's widgets once in the constructor and afterwards only updates them. Each
 * render() derives a plan from the model, the launcher and the hovered quick choice, copies it
 * into the widgets and ends in place(), which sets the geometry that no layout handles. Changes of
 * the model and the launcher lead there through their signals, and hovering calls it directly.
 * Clicks go the other way, into the model or the launcher, and may close the panel, so their
 * handlers guard what they touch afterwards.
 */
#include "launcher/views/launcher_view.h"

#include "boards/file_icon_cache.h"
#include "launcher/app_launcher.h"
#include "launcher/launcher_model.h"
#include "launcher/launcher_motion_source.h"
#include "launcher/launcher_panel.h"
#include "launcher/views/launcher_bar.h"
#include "launcher/views/launcher_glass.h"
#include "launcher/views/launcher_input.h"
#include "launcher/views/launcher_result_list.h"
#include "panel/panel_color_scheme.h"
#include "panel/system_font.h"
#include "panel/views/hidden_accessible.h"
#include "panel/views/symbol_icon.h"
#include "platform/display_options.h"
#include "runtime/localization.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace ovinta {

namespace {

// The result area's regular glass in a continuous rounded rectangle of radius 24.
class GlassArea : public QWidget {
public:
    GlassArea(ColorScheme scheme, QWidget* parent) : QWidget(parent), scheme_(scheme) {
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintLauncherGlass(p, QRectF(rect()), 24, scheme_);
    }

private:
    ColorScheme scheme_;
};

// A small progress indicator, drawn still: twelve spokes fading round.
class Spinner : public QWidget {
public:
    Spinner(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(rect().center() + QPointF(0.5, 0.5));
        // Twelve turns of 30 degrees close the circle. Opacity climbs from 0.2 at the first spoke
        // to 1.0 at the last, so the strongest ends up beside the faintest.
        for (int i = 0; i < 12; ++i) {
            p.setPen(QPen(panel_colors::withOpacity(color_, 0.2 + 0.8 * i / 11.0), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0, -5), QPointF(0, -9));
            p.rotate(30);
        }
    }

private:
    QColor color_;
};

// Writes a colour for a Qt style sheet, with alpha from 0 to 255: opaque black becomes rgba(0, 0,
// 0, 255).
QString colorText(const QColor& c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QPixmap symbolPixmap(const QString& symbol, double side, const QColor& color) {
    return QPixmap::fromImage(SymbolIcon::image(symbol, side, color, 2));
}

}  // namespace

// The scheme is settled first, because the colours are written into style sheets and pixmaps as
// the widgets are made and nothing here rewrites those later. The motion has to be known before
// the bar and the icon cache before the list, as each is passed on at construction.
LauncherView::LauncherView(LauncherModel& model, Services services, QWidget* parent)
    : QWidget(parent), model_(&model), services_(services) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Without display options the scheme keeps its default, dark.
    if (services_.displayOptions)
        scheme_ = services_.displayOptions->appearance() == SystemAppearance::light ? ColorScheme::light : ColorScheme::dark;
    LauncherMotion motion;
    // The motion source needs both services; if either is missing, the bar keeps the default
    // motion.
    if (services_.defaults && services_.displayOptions) {
        motion_ = new LauncherMotionSource(*services_.defaults, *services_.displayOptions, this);
        motion = motion_->motion();
    }
    icons_ = std::make_shared<FileIconCache>(services_.workspace);
    const QColor primary = panel_colors::primary(scheme_), secondary = panel_colors::secondary(scheme_);

    // The bar, its glass in a scene of its own.
    scene_ = new QGraphicsScene(this);
    barView_ = new QGraphicsView(scene_, this);
    barView_->setFrameShape(QFrame::NoFrame);
    barView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barView_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    barView_->setStyleSheet(QStringLiteral("background: transparent;"));
    // Keeps the scene's origin at the view's top left corner, so the bar's coordinates are also
    // this widget's. placeRow() relies on that when it uses the field's frame unmapped.
    barView_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    barView_->setMouseTracking(true);
    barView_->setFocusPolicy(Qt::NoFocus);
    bar_ = new LauncherBar(model.buttons(), model.active(), model.revealed(), motion, 0);
    bar_->setColorScheme(scheme_);
    // The scene takes ownership of the bar, and the scene is a child of this view.
    scene_->addItem(bar_);
    QPointer<LauncherView> self(this);
    // This callback holds a plain pointer to the view, which is why the destructor takes it away.
    bar_->point = [this](const LauncherShortcut& choice, bool entered) {
        hovered_ = LauncherViewPlan::hoveredAfter(hovered_, choice, entered);
        render();
    };
    // Activating may destroy the view, so this callback holds a guarded pointer.
    bar_->activate = [self](const LauncherButton& button) {
        if (!self || !self->model_) return;
        self->hovered_.reset();
        // A local copy, since the view's own member can't be read once the view is gone. After the
        // activation only this copy is used, and only if the model still exists.
        QPointer<LauncherModel> model = self->model_;
        // May open a file and close the panel.
        model->activate(button);
        if (model) model->focusInput();
    };
    // The bar can move its field without a resize of the view, and the search row has to go along.
    connect(bar_, &LauncherBar::fieldFrameChanged, this, &LauncherView::placeRow);
    if (motion_) connect(motion_, &LauncherMotionSource::motionChanged, bar_, &LauncherBar::setMotion);

    // The search row, a real widget on the bar's field.
    row_ = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row_);
    rowLayout->setContentsMargins(19, 0, 19, 0);
    rowLayout->setSpacing(12);
    symbol_ = new QLabel(row_);
    // A fixed width keeps the query text in place when the scope's symbol changes to a wider or
    // narrower one.
    symbol_->setFixedWidth(24);
    symbol_->setAlignment(Qt::AlignCenter);
    input_ = new LauncherInput(model, row_);
    input_->setFixedHeight(27);
    input_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; color: %1; }")
                              .arg(colorText(primary)));
    badge_ = new QLabel(row_);
    badge_->setFont(SystemFont::font(13));
    badge_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 3px 7px; }")
                              .arg(colorText(secondary), colorText(panel_colors::withOpacity(primary, 0.1))));
    // A visual hint only: the hovered quick choice's button carries its name.
    HiddenAccessible::hide(*badge_);
    clear_ = new QToolButton(row_);
    clear_->setAutoRaise(true);
    clear_->setIcon(symbolPixmap(QStringLiteral("xmark.circle.fill"), 18, secondary));
    clear_->setIconSize(QSize(18, 18));
    clear_->setAccessibleName(L("Nullstill søket"));
    clear_->setToolTip(L("Nullstill søket"));
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The model is tested again after the reset, in case what the reset sets off has destroyed it.
    connect(clear_, &QToolButton::clicked, this, [this] {
        if (!model_) return;
        model_->reset();
        if (model_) model_->focusInput();
    });
    rowLayout->addWidget(symbol_);
    rowLayout->addWidget(input_, 1);
    rowLayout->addWidget(badge_);
    rowLayout->addWidget(clear_);

    // The result area.
    area_ = new GlassArea(scheme_, this);
    auto* areaLayout = new QVBoxLayout(area_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    list_ = new LauncherResultList(model, icons_, scheme_, area_);
    areaLayout->addWidget(list_, 1);
    auto* divider = new QWidget(area_);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(colorText(panel_colors::withOpacity(primary, 0.12))));
    areaLayout->addWidget(divider);
    footer_ = new QWidget(area_);
    footer_->setFixedHeight(int(LauncherViewPlan::footerHeight));
    auto* footerLayout = new QHBoxLayout(footer_);
    footerLayout->setContentsMargins(22, 0, 22, 0);
    footerLayout->setSpacing(16);
    const QString footerStyle = QStringLiteral("QLabel { color: %1; }").arg(colorText(secondary));
    footerIcon_ = new QLabel(footer_);
    footerIcon_->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle"), 14, secondary));
    footerText_ = new QLabel(footer_);
    footerAction_ = new QLabel(footer_);
    for (QLabel* l : {footerText_, footerAction_}) {
        l->setFont(SystemFont::font(12));
        l->setStyleSheet(footerStyle);
    }
    close_ = new QPushButton(L("Esc  Lukk"), footer_);
    close_->setFlat(true);
    close_->setFont(SystemFont::font(12));
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }").arg(colorText(secondary)));
    // The launcher is fetched before the panel is dismissed, because the model and this view may
    // go with the panel. The last step then uses only the local reference, so the launcher has to
    // outlive the panel.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        AppLauncher& launcher = model_->launcher();
        if (auto* panel = launcher.panel()) panel->dismiss();
        launcher.setLoadFailed(false);
    });
    // A layout of its own holds the icon 6 points from its text, while the footer's other parts
    // stand 16 apart.
    auto* failure = new QHBoxLayout();
    failure->setSpacing(6);
    failure->addWidget(footerIcon_);
    failure->addWidget(footerText_);
    footerLayout->addLayout(failure);
    footerLayout->addWidget(footerAction_);
    footerLayout->addStretch(1);
    footerLayout->addWidget(close_);
    areaLayout->addWidget(footer_);

    // Over the list while it is empty.
    progress_ = new Spinner(secondary, list_);
    empty_ = new QWidget(list_);
    auto* emptyLayout = new QHBoxLayout(empty_);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(8);
    emptySymbol_ = new QLabel(empty_);
    emptyText_ = new QLabel(empty_);
    emptyText_->setFont(SystemFont::font(20));
    emptyText_->setStyleSheet(footerStyle);
    emptyLayout->addWidget(emptySymbol_);
    emptyLayout->addWidget(emptyText_);

    connect(&model, &LauncherModel::changed, this, &LauncherView::render);
    // The applications and the active choice are noted before the first render, so that later
    // changes are measured against what the view started with and the first render doesn't ask for
    // focus.
    applications_ = model.launcher().applications();
    connect(&model.launcher(), &AppLauncher::changed, this, &LauncherView::launcherChanged);
    active_ = model.active();
    render();
}

// The child widgets and the scene are destroyed only after this class's members. Without the
// callbacks the bar can't reach into a view that is half gone while it is being torn down.
LauncherView::~LauncherView() {
    bar_->point = nullptr;
    bar_->activate = nullptr;
}

void LauncherView::launcherChanged() {
    if (!model_) return;
    // A new scan finished: the search runs again over the new list.
    if (model_->launcher().applications() != applications_) {
        // Stored before the refresh, so that a change signalled during it finds equal lists and
        // doesn't start another. The early return leaves the redraw to the model's own changed
        // signal.
        applications_ = model_->launcher().applications();
        model_->refresh();
        return;
    }
    render();
}

// Safe to call at any time, since the whole state is derived again. The plan comes first, because
// the lines after it mostly copy from it.
void LauncherView::render() {
    if (!model_) return;
    LauncherModel& model = *model_;
    plan_ = LauncherViewPlan::of(model, model.launcher(), hovered_);
    const QColor secondary = panel_colors::secondary(scheme_);
    input_->show(model.query(), plan_.prompt);
    // The two pixmaps are drawn again only when the symbol differs from the one shown, as render()
    // also runs for each hover change.
    if (shownSymbol_ != plan_.scopeSymbol) {
        shownSymbol_ = plan_.scopeSymbol;
        symbol_->setPixmap(symbolPixmap(shownSymbol_, 22, secondary));
        emptySymbol_->setPixmap(symbolPixmap(shownSymbol_, 20, secondary));
    }
    badge_->setVisible(plan_.hint.has_value());
    badge_->setText(plan_.badge);
    clear_->setVisible(plan_.expanded);
    bar_->setActive(model.active());
    bar_->setRevealed(model.revealed());

    area_->setVisible(plan_.expanded);
    list_->follow();
    progress_->setVisible(plan_.expanded && plan_.progress);
    empty_->setVisible(plan_.expanded && plan_.empty);
    emptyText_->setText(plan_.emptyMessage);
    footerIcon_->setVisible(plan_.footer.failed);
    footerText_->setText(plan_.footer.text);
    footerAction_->setVisible(!plan_.footer.action.isEmpty());
    footerAction_->setText(plan_.footer.action);
    QFont actionFont = SystemFont::font(12, plan_.footer.boldAction ? SystemFont::Weight::bold : SystemFont::Weight::regular);
    footerAction_->setFont(actionFont);
    // Runs after the texts and the bar's state are set, because the empty message is centred by
    // its new size and the row follows the bar's field.
    place();

    // The field keeps the keyboard after a click on the bar.
    if (model.active() != active_) {
        // Stored before focus is asked for: should that lead to another render, the two are
        // already equal and it stops there.
        active_ = model.active();
        model.focusInput();
    }
}

void LauncherView::resizeEvent(QResizeEvent*) { place(); }

void LauncherView::place() {
    const int w = width();
    barView_->setGeometry(0, 0, w, int(BarGeometry::height));
    scene_->setSceneRect(0, 0, w, BarGeometry::height);
    // The width is set before the field's frame is read, so the search row gets the frame for the
    // new width.
    bar_->setWidth(w);
    placeRow(bar_->fieldFrame());
    const int top = int(BarGeometry::height + spacing);
    // A view shorter than the bar and its gap gives the area a height of zero instead of a
    // negative one.
    area_->setGeometry(0, top, w, std::max(height() - top, 0));
    // The empty state, centred over the list.
    for (QWidget* over : {progress_, empty_}) {
        // An overlay 100 wide in a list 400 wide lands at x = 150.
        over->adjustSize();
        const QSize s = over->sizeHint();
        over->setGeometry(QRect(QPoint((list_->width() - s.width()) / 2, (list_->height() - s.height()) / 2), s));
    }
}

void LauncherView::placeRow(const QRectF& field) {
    row_->setGeometry(field.toAlignedRect());
    row_->raise();
}

}  // namespace ovinta
