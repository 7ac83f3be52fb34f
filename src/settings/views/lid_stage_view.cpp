/*
 * Draws the lid stage, places its panels and control row, and shows a larger copy of it in a
 * sheet. The controls write to LidStage, whose changed signal runs refresh(); this pushes effect,
 * amount and titles into the panels, updates the controls and calls place(). The page's view also
 * opens and closes the sheet according to the stage's large flag. The view inside the sheet shares
 * the same LidStage, so both show one angle and one playing state.
 */
#include "settings/views/lid_stage_view.h"

#include "appearance/views/preview_backdrop.h"
#include "runtime/localization.h"
#include "settings/views/glass_button.h"
#include "settings/views/lid_preview.h"
#include "settings/views/settings_look.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace ovinta {

namespace {

constexpr int controlHeight = 28;
constexpr int sliderScale = 10;  // tenths of a degree: the slider has no step of its own
constexpr int sheetShadow = 18;
constexpr int sheetPadding = 20;

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The silk ground, softened as a blur of radius 38 would: drawn small and scaled up smoothly.
QImage softGround(QSize size) {
    if (size.isEmpty()) return {};
    // Rounds up, so that a single pixel still gives a 1 pixel image instead of an empty one: a
    // width of 380 gives 20, and 381 gives 21.
    const QSize small((size.width() + 18) / 19, (size.height() + 18) / 19);
    QImage tiny(small, QImage::Format_ARGB32_Premultiplied);
    tiny.fill(Qt::transparent);
    {
        QPainter p(&tiny);
        PreviewBackdrop::paint(p, QRectF(QPointF(0, 0), QSizeF(small)), PreviewPattern::silk);
    }
    return tiny.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// Sits above the preview and paints the stroke and the badge. It reads the title and badge state
// from the panel on each paint, so set() must call update() when they change.
class LidStagePanel::Overlay final : public QWidget {
public:
    explicit Overlay(LidStagePanel* panel) : QWidget(panel), panel_(panel) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor stroke = SettingsLook::text;
        stroke.setAlphaF(0.13f);
        p.setPen(QPen(stroke, 1));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on the path; half a pixel of inset keeps the whole stroke inside the
        // widget, and the radius shrinks by the same half.
        p.drawPath(rounded(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), LidStage::panelRadius - 0.5));
        if (!panel_->showsBadge()) return;
        QFont font = SettingsLook::font(11);
        font.setWeight(QFont::Medium);
        const QFontMetricsF m(font);
        // Lies 9 from the left and bottom edges, with 9 beside the text and 4 above and below it.
        // With a text height of 14 the badge is 22 high, and in a panel 200 high it starts at 200
        // - 9 - 22 = 169.
        const QRectF badge(9, height() - 9 - (m.height() + 8), m.horizontalAdvance(panel_->title()) + 18, m.height() + 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(246, 246, 248, 215));
        p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        p.setFont(font);
        p.setPen(SettingsLook::text);
        p.drawText(badge, Qt::AlignCenter, panel_->title());
    }

private:
    LidStagePanel* panel_;
};

LidStagePanel::LidStagePanel(QWidget* parent) : QWidget(parent) {
    preview_ = new LidPreview(LidStage::panelRadius, this);
    overlay_ = new Overlay(this);
}

// The preview filters repeats itself, so it gets each call; the overlay is repainted only for a
// new title or badge state, not for each new amount.
void LidStagePanel::set(const LidEffect& effect, double amount, const QString& title, bool badge) {
    preview_->showEffect(effect, amount);
    if (title != title_ || badge != badge_) {
        title_ = title;
        badge_ = badge;
        setAccessibleName(title);
        overlay_->update();
    }
}

void LidStagePanel::resizeEvent(QResizeEvent*) {
    preview_->setGeometry(rect());
    overlay_->setGeometry(rect());
    overlay_->raise();
}

LidStageView::LidStageView(LidStage& stage, bool inSheet, QWidget* parent)
    : QWidget(parent), stage_(stage), inSheet_(inSheet) {
    setObjectName(inSheet ? QStringLiteral("lidStageInSheet") : QStringLiteral("lidStage"));
    reference_ = new LidStagePanel(this);
    reference_->setObjectName(QStringLiteral("lidReferencePanel"));
    panel_ = new LidStagePanel(this);
    panel_->setObjectName(QStringLiteral("lidEffectPanel"));

    play_ = new GlassButton(GlassButton::Kind::glass, this);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, 120 * sliderScale);
    slider_->setAccessibleName(L("Prøvevinkel"));
    angle_ = new QLabel(this);
    angle_->setFont(SettingsLook::digits());
    angle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    angle_->setFixedWidth(40);
    compare_ = new GlassButton(GlassButton::Kind::glass, this);
    compare_->setText(L("Sammenlign"));
    compare_->setSymbol(QStringLiteral("rectangle.split.2x1"));
    compare_->setCheckable(true);
    compare_->setToolTip(L("Vis den opprinnelige Duo-effekten ved siden av"));
    enlarge_ = new GlassButton(GlassButton::Kind::glass, this);
    enlarge_->setText(L("Forstørr"));
    enlarge_->setSymbol(QStringLiteral("arrow.up.left.and.arrow.down.right"));
    enlarge_->setShowsTitle(false);

    connect(play_, &QAbstractButton::clicked, &stage_, &LidStage::togglePlaying);
    connect(slider_, &QSlider::sliderPressed, &stage_, &LidStage::beginDrag);
    // Covers keys and page steps, which move the slider without a drag. At this signal the
    // slider's value is not yet updated, but sliderPosition() is: 455 stands for 45.5 degrees.
    connect(slider_, &QSlider::actionTriggered, this, [this] {
        stage_.setAngle(double(slider_->sliderPosition()) / sliderScale);
    });
    connect(slider_, &QSlider::sliderMoved, this, [this](int v) { stage_.setAngle(double(v) / sliderScale); });
    connect(compare_, &QAbstractButton::clicked, &stage_, [this](bool on) { stage_.setCompare(on); });
    connect(enlarge_, &QAbstractButton::clicked, &stage_, [this] { stage_.setLarge(true); });
    connect(&stage_, &LidStage::changed, this, &LidStageView::refresh);
    refresh();
}

// The sheet is a child of the window, not of this view, so it would otherwise live on with its
// reference to the stage. The QPointer is null if the window has already deleted it.
LidStageView::~LidStageView() {
    if (sheet_) delete sheet_.data();
}

void LidStageView::setStageHeight(double height) {
    if (height == height_) return;
    height_ = height;
    updateGeometry();
    place();
}

QSize LidStageView::sizeHint() const {
    return QSize(int(height_ * 2), int(std::ceil(height_ + LidStage::rowSpacing + controlHeight)));
}

QRectF LidStageView::box() const { return QRectF(0, 0, width(), height_); }

void LidStageView::refresh() {
    const double amount = stage_.amount();
    const bool badges = stage_.showsBadges();
    panel_->set(stage_.effect(), amount, stage_.title(), badges);
    if (stage_.compare()) reference_->set(LidStage::reference(), amount, LidStage::referenceTitle(), badges);
    reference_->setVisible(stage_.compare());

    play_->setText(L(stage_.playing() ? "Pause" : "Spill av"));
    play_->setSymbol(stage_.playing() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    const QSignalBlocker quiet(slider_);
    // A held slider is left to the user's hand; otherwise it follows the angle to the nearest
    // tenth, as 45.26 becomes 453.
    if (!slider_->isSliderDown()) slider_->setValue(int(std::lround(stage_.angle() * sliderScale)));
    angle_->setText(stage_.angleText());
    compare_->setChecked(stage_.compare());
    enlarge_->setVisible(!stage_.large());

    if (!inSheet_) {
        if (stage_.large() && !sheet_) {
            sheet_ = new LidStageSheet(stage_, window());
            sheet_->show();
        } else if (!stage_.large() && sheet_) {
            // Closing can begin inside the sheet's own rejected signal, so it is deleted later
            // rather than here; clearing sheet_ at once lets the next enlarge open a new one.
            sheet_->deleteLater();
            sheet_ = nullptr;
        }
    }
    place();
}

void LidStageView::place() {
    const QRectF b = box();
    // The effect panel takes the last rectangle and the reference the first, so a single one goes
    // to the effect panel. With no rectangles the panels keep their old geometry.
    const auto rects = LidStage::panels(b.size(), stage_.compare() ? 2 : 1);
    if (!rects.empty()) {
        if (stage_.compare()) reference_->setGeometry(rects.front().toAlignedRect());
        panel_->setGeometry(rects.back().toAlignedRect());
    }
    // The control row, centred under the box.
    const int y = int(std::ceil(b.bottom() + LidStage::rowSpacing));
    const int sliderWidth = std::clamp(width() / 3, 120, 320);
    QWidget* row[] = {play_, slider_, angle_, compare_, enlarge_};
    int total = 0;
    // Tests isHidden() because isVisible() is also false for children of a window that is not yet
    // shown.
    for (QWidget* w : row)
        if (!w->isHidden()) total += (w == slider_ ? sliderWidth : w == angle_ ? 40 : w->sizeHint().width()) + 10;
    // Each shown widget added a gap of 10, so the last gap is taken off: a total of 350 in a width
    // of 600 starts at (600 - 340) / 2 = 130. A row too wide for the view starts at 0.
    int x = std::max(0, (width() - (total - 10)) / 2);
    for (QWidget* w : row) {
        if (w->isHidden()) continue;
        const int wide = w == slider_ ? sliderWidth : w == angle_ ? 40 : w->sizeHint().width();
        w->setGeometry(x, y, wide, controlHeight);
        x += wide + 10;
    }
    // The panels' shadows are painted by this view, so they must be redrawn when the panels move.
    update();
}

void LidStageView::resizeEvent(QResizeEvent*) {
    ground_ = {};
    place();
}

void LidStageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = box();
    const QPainterPath clip = rounded(b, LidStage::boxRadius);
    p.setClipPath(clip);
    p.fillPath(clip, QColor(0, 0, 0, 10));
    if (ground_.size() != b.size().toSize()) ground_ = softGround(b.size().toSize());
    p.setOpacity(0.2);
    p.drawImage(b.topLeft(), ground_);
    p.setOpacity(1);
    // The panels' shadow: black at 0.15, radius 6, 3 pt down.
    for (LidStagePanel* panel : {reference_, panel_}) {
        if (panel->isHidden()) continue;
        const QRectF r = QRectF(panel->geometry()).translated(0, 3);
        // Six layers, each a pixel wider than the next, overlap towards the panel. Each has alpha
        // int(6.375) = 6 of 255; next to the panel all six add up to about 0.13, while the outer
        // edge has only one.
        for (int i = 6; i >= 1; --i)
            p.fillPath(rounded(r.adjusted(-i, -i, i, i), LidStage::panelRadius + i), QColor(0, 0, 0, int(0.15 * 255 / 6)));
    }
}

LidStageSheet::LidStageSheet(LidStage& stage, QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("lidStageSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    std::optional<QSizeF> screen;
    if (QScreen* main = QGuiApplication::primaryScreen()) screen = QSizeF(main->availableGeometry().size());
    const LidStage::Sheet size = LidStage::sheet(screen);
    auto* layout = new QVBoxLayout(this);
    const int m = sheetShadow + sheetPadding;
    layout->setContentsMargins(m, m, m, m);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(L("Forhåndsvisning"), this);
    title->setFont(SettingsLook::font(13, true));
    done_ = new GlassButton(GlassButton::Kind::glass, this);
    done_->setText(L("Ferdig"));
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(done_);
    layout->addLayout(header);
    view_ = new LidStageView(stage, true, this);
    view_->setStageHeight(std::max(0.0, size.stageHeight));
    layout->addWidget(view_);
    setFixedWidth(int(std::max(0.0, size.width)) + 2 * sheetShadow);
    // The button and Escape both end in reject(), so rejected is the one place that clears large;
    // the page's view then removes the sheet in its refresh().
    connect(done_, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, &stage, [&stage] { stage.setLarge(false); });
    SettingsLook::placeSheet(*this);
    // Its whole height, also where that exceeds what a window is given by default.
    setFixedHeight(sizeHint().height());
}

void LidStageSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    SettingsLook::paintSheet(p, QRectF(rect()).adjusted(sheetShadow, sheetShadow, -sheetShadow, -sheetShadow),
                             sheetShadow);
}

}  // namespace ovinta
