/*
 * Runs the frameless settings window: its frame, showing and hiding, keys and pointer drags.
 * setFrame() turns a frame in event space into Qt geometry and frame() reads it back, adding and
 * removing the shadow margin. Being key or miniaturised is held in the window's own flags, set by
 * the show and hide methods and read by isKey() and isVisible(). sendKey() offers a key to the
 * monitors, the recorder, the window's shortcuts and last the focused widget. Moves and resizes
 * store the frame, which the constructor restores. WindowButtons draws the three circles and
 * reports presses by signals.
 */
#include "settings/views/settings_window_view.h"

#include "platform/input_event.h"
#include "platform/screens.h"
#include "platform/user_defaults.h"
#include "runtime/checked_geometry.h"
#include "settings/local_key_monitors.h"
#include "settings/settings_keys.h"
#include "settings/settings_navigation.h"
#include "settings/views/key_capture_sheet.h"
#include "shortcuts/views/key_delivery.h"
#include "settings/views/settings_alert.h"
#include "settings/views/settings_detail_view.h"
#include "settings/views/settings_look.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace ovinta {

namespace {

bool systemMoves() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QRect rounded(const QRectF& r) {
    return QRect(int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
                 int(std::lround(r.height())));
}

}  // namespace

SettingsWindowView::SettingsWindowView(const SettingsContext& context, Options options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      context_(context),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("melvo-settings"));
    // The window itself holds the focus until a field is clicked or Command-F asks for the search.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Headless the window's shadow is drawn into its own transparent margin; a window system may
    // have no compositor, so there the window is cut to its rounded shape instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) margin_ = 26;
    // Needs margin_ settled: without a margin the background is not translucent and resizeEvent()
    // cuts the corners with a mask.
    setAttribute(Qt::WA_TranslucentBackground, margin_ > 0);
    const auto visible = mainVisibleFrame();
    metrics_ = SettingsWindowMetrics::make(visible ? std::optional<QSizeF>(visible->size()) : std::nullopt);
    // The minimum applies to the whole widget, so the margin counts twice: 26 adds 52 to the width
    // and to the height.
    setMinimumSize(QSize(int(metrics_.minimumSize.width()) + 2 * margin_, int(metrics_.minimumSize.height()) + 2 * margin_));

    monitors_ = new LocalKeyMonitors(this);
    view_ = new SettingsView(context_, std::move(options_.parts), this);
    buttons_ = new WindowButtons([this] { return isKey(); }, this);
    connect(buttons_, &WindowButtons::closeClicked, this, [this] { orderOut(); });
    connect(buttons_, &WindowButtons::miniaturizeClicked, this, &SettingsWindowView::miniaturize);
    connect(buttons_, &WindowButtons::zoomClicked, this, &SettingsWindowView::zoom);
    view_->setButtonsWidth(buttons_->sizeHint().width() + int(SettingsWindowMetrics::buttonInset));

    placing_ = true;
    centre(metrics_.contentSize);
    // The centred frame above is the fallback: it stays when nothing is stored or restoredFrame()
    // gives no frame.
    if (auto stored = context_.defaults.text(SettingsWindowMetrics::frameKey))
        if (auto frame = SettingsWindowMetrics::restoredFrame(*stored, metrics_.minimumSize, visibleFrames()))
            setFrame(*frame);
    placing_ = false;
}

SettingsWindowView::~SettingsWindowView() = default;

QRectF SettingsWindowView::toGlobal(const QRectF& frame) const {
    return options_.toGlobal ? options_.toGlobal(frame) : frame;
}

QRectF SettingsWindowView::fromGlobal(const QRectF& rect) const {
    return options_.fromGlobal ? options_.fromGlobal(rect) : rect;
}

std::optional<QRectF> SettingsWindowView::mainVisibleFrame() const {
    if (!options_.screens) return std::nullopt;
    if (auto main = options_.screens->mainScreen()) return main->visibleFrame;
    return std::nullopt;
}

std::vector<QRectF> SettingsWindowView::visibleFrames() const {
    std::vector<QRectF> out;
    if (options_.screens)
        for (const auto& s : options_.screens->screens()) out.push_back(s.visibleFrame);
    return out;
}

QRect SettingsWindowView::frameRect() const {
    return rect().adjusted(margin_, margin_, -margin_, -margin_);
}

QRectF SettingsWindowView::frame() const {
    return fromGlobal(QRectF(geometry().adjusted(margin_, margin_, -margin_, -margin_)));
}

// With no conversion and a margin of 26, a frame at 100, 100 of 800 by 600 puts the widget at 74,
// 74 with 852 by 652.
void SettingsWindowView::setFrame(const QRectF& frame) {
    const QRect global = rounded(toGlobal(frame));
    setGeometry(global.adjusted(-margin_, -margin_, margin_, margin_));
}

void SettingsWindowView::centre(QSizeF size) {
    const QRectF visible = mainVisibleFrame().value_or(QRectF(QPointF(0, 0), SettingsWindowMetrics::noScreen));
    setFrame(SettingsWindowMetrics::centred(size, visible));
}

// Any overlap with one screen is enough. Without a Screens object there is nothing to compare with
// and the answer is true; with one that lists no screens it is false, so present() centres the
// window again.
bool SettingsWindowView::onScreen() const {
    const QRectF f = frame();
    for (const auto& visible : visibleFrames())
        if (visible.intersects(f)) return true;
    return !options_.screens;
}

void SettingsWindowView::setTitle(const QString& title) {
    SettingsWindow::setTitle(title);
    setWindowTitle(title);
}

// A window that overlaps no screen, say after a monitor was unplugged, is centred again with its
// size kept. The application is activated first, because isKey() may also ask whether it is
// active.
void SettingsWindowView::present() {
    SettingsWindow::present();
    miniaturized_ = false;
    if (!onScreen()) centre(frame().size());
    if (context_.activateApplication) context_.activateApplication();
    makeKeyAndOrderFront();
}

void SettingsWindowView::makeKeyAndOrderFront() {
    key_ = true;
    miniaturized_ = false;
    show();
    raise();
    activateWindow();
    // sendKey() delivers to focusWidget(), so the window takes the focus itself when no child
    // holds it; a field focused earlier keeps it.
    if (!focusWidget()) setFocus(Qt::ActiveWindowFocusReason);
    update();
}

void SettingsWindowView::orderOut() {
    key_ = false;
    hide();
}

// Hides the window just as orderOut() does; the miniaturized_ flag tells the two apart, until the
// next showing clears it.
void SettingsWindowView::miniaturize() {
    miniaturized_ = true;
    key_ = false;
    hide();
}

// Switches between the main screen's visible frame and the frame held in unzoomed_. That one is
// read before setFrame(), since frame() gives the current geometry, and is dropped once it has
// been restored.
void SettingsWindowView::zoom() {
    const auto visible = mainVisibleFrame();
    if (!visible) return;
    if (unzoomed_) {
        setFrame(*unzoomed_);
        unzoomed_.reset();
    } else {
        unzoomed_ = frame();
        setFrame(*visible);
    }
}

bool SettingsWindowView::isVisible() const {
    return QWidget::isVisible() && !miniaturized_;
}

// key_ says that this window was made key and not put away since, not that the application is
// active, so both are asked.
bool SettingsWindowView::isKey() const {
    return isVisible() && key_ && (!options_.applicationActive || options_.applicationActive());
}

bool SettingsWindowView::isOnActiveSpace() const {
    return isVisible();
}

bool SettingsWindowView::isExposed() const {
    return isVisible() && windowHandle() && windowHandle()->isExposed();
}

bool SettingsWindowView::hasSheet() const {
    const SettingsAlert* alert = view_->detailView()->alert();
    return (alert && alert->isVisible()) || keySheet();
}

KeyCaptureSheet* SettingsWindowView::keySheet() const {
    for (auto* sheet : findChildren<KeyCaptureSheet*>())
        if (sheet->isVisible()) return sheet;
    return nullptr;
}

void SettingsWindowView::sendKey(const KeyEvent& event) {
    // A local monitor sees the key before the window and keeps it.
    if (monitors_->dispatch(event)) return;
    // A key being recorded takes every key; none passes on to the window.
    if (KeyCaptureSheet* sheet = keySheet()) {
        // Key-ups are dropped here rather than sent on, so the release of a recorded key does not
        // reach a field.
        if (event.keyDown) sheet->receive(event);
        return;
    }
    if (auto action = SettingsKeys::action(event, hasSheet())) {
        switch (*action) {
        case SettingsKeys::Action::find:
            context_.navigation.requestFind();
            break;
        case SettingsKeys::Action::close:
            orderOut();
            break;
        case SettingsKeys::Action::quit:
            if (context_.terminateApplication) context_.terminateApplication();
            break;
        }
        return;
    }
    // The alert comes first, then a visible modal dialog that is a direct child; keys go to the
    // widget focused inside it, or to the sheet itself if there is none.
    QWidget* sheet = hasSheet() ? view_->detailView()->alert() : nullptr;
    // A page's own sheet over the window (a modal dialog of it) takes the keys while it is open.
    if (!sheet)
        for (auto* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            if (dialog->isVisible() && dialog->isModal()) sheet = dialog;
    QWidget* target = sheet ? (sheet->focusWidget() ? sheet->focusWidget() : sheet)
                            : (focusWidget() ? focusWidget() : nullptr);
    if (!target) return;
    // Handling the key may delete the field; the guarded pointer then turns null, which the check
    // below relies on.
    QPointer<QWidget> field = target;
    deliverKey(target, event);
    // Return in any text field of the window chooses the first search result while searching.
    const bool submits = event.keyDown && (event.keyCode == 36 || event.keyCode == 76);
    // Runs after the field has had the key, and not while a sheet is open, where Return belongs to
    // the sheet.
    if (submits && !sheet && field && qobject_cast<QLineEdit*>(field.data())) view_->sidebar().submit();
}

void SettingsWindowView::storeFrame() {
    if (placing_ || !isVisible()) return;
    const QRectF f = frame();
    // The main screen is assumed unless another one contains the frame's centre: a window lying
    // across two screens is stored with the one holding its middle.
    QRectF screen = mainVisibleFrame().value_or(QRectF());
    for (const auto& visible : visibleFrames())
        if (visible.contains(f.center())) screen = visible;
    context_.defaults.set(SettingsWindowMetrics::frameKey, SettingsWindowMetrics::frameText(f, screen));
}

void SettingsWindowView::resizeEvent(QResizeEvent*) {
    const QRect inner = frameRect();
    view_->setGeometry(inner);
    const QSize b = buttons_->sizeHint();
    // WindowButtons leaves 4 pixels free around its circles, so taking 4 off puts the first circle
    // buttonInset from the frame's edge.
    buttons_->setGeometry(inner.left() + int(SettingsWindowMetrics::buttonInset) - 4,
                          inner.top() + int(SettingsWindowMetrics::toolbarHeight - b.height()) / 2 + 2, b.width(),
                          b.height());
    buttons_->raise();
    if (margin_ == 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), SettingsWindowMetrics::cornerRadius, SettingsWindowMetrics::cornerRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    storeFrame();
}

void SettingsWindowView::moveEvent(QMoveEvent*) {
    storeFrame();
}

void SettingsWindowView::closeEvent(QCloseEvent* event) {
    // Closing only orders the window out; the next showing brings the same window back.
    event->ignore();
    orderOut();
}

void SettingsWindowView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF window = QRectF(frameRect());
    const double radius = SettingsWindowMetrics::cornerRadius;
    if (margin_ > 0) {
        // A soft shadow, deeper below the window; drawn once per size.
        if (shadow_.size() != size()) {
            shadow_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            shadow_.fill(Qt::transparent);
            QPainter s(&shadow_);
            s.setRenderHint(QPainter::Antialiasing);
            s.setPen(Qt::NoPen);
            // Layers go from the outermost inwards and build up towards the window. With a margin
            // of 26, i = 26 gives alpha 1 and i = 2 gives 9 * (1 - 2/26) + 1 = 9.3, rounded to 9.
            for (int i = margin_; i > 0; i -= 2) {
                const double t = double(i) / margin_;
                s.setBrush(QColor(0, 0, 0, int(std::round(9 * (1 - t) + 1))));
                s.drawRoundedRect(window.adjusted(-i * 0.8, -i * 0.5, i * 0.8, i * 0.9).translated(0, i * 0.35),
                                  radius + i, radius + i);
            }
        }
        p.drawImage(0, 0, shadow_);
    }
    p.setPen(QPen(SettingsLook::windowEdge, 1));
    p.setBrush(SettingsLook::windowGround);
    p.drawRoundedRect(window.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// The grip reaches resizeBorder to both sides of the drawn edge, so with a margin part of it lies
// in the shadow. Near a corner two flags are set, for example left and top; further inside the
// result is empty.
Qt::Edges SettingsWindowView::edgesAt(QPointF point) const {
    const QRectF f = QRectF(frameRect());
    const double b = SettingsWindowMetrics::resizeBorder;
    Qt::Edges edges;
    if (!f.adjusted(-b, -b, b, b).contains(point)) return edges;
    if (point.x() < f.left() + b) edges |= Qt::LeftEdge;
    if (point.x() > f.right() - b) edges |= Qt::RightEdge;
    if (point.y() < f.top() + b) edges |= Qt::TopEdge;
    if (point.y() > f.bottom() - b) edges |= Qt::BottomEdge;
    return edges;
}

// Presses the children ignore arrive here, such as those on the toolbar row. Any left press makes
// the window key; only an edge or the toolbar row starts a drag, and an edge wins where they
// overlap.
void SettingsWindowView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    makeKeyAndOrderFront();
    const QPointF at = event->position();
    const Qt::Edges edges = edgesAt(at);
    const bool toolbar = at.y() < frameRect().top() + SettingsWindowMetrics::toolbarHeight;
    if (!edges && !toolbar) return;
    if (systemMoves() && windowHandle()) {
        // If the window system refuses, the drag goes on by hand below.
        if (edges ? windowHandle()->startSystemResize(edges) : windowHandle()->startSystemMove()) return;
    }
    dragEdges_ = edges;
    moving_ = !edges;
    // Both are kept from the press, so each move is worked out from the start and stopping at the
    // least size can't make the edge drift from the pointer.
    pressGlobal_ = event->globalPosition();
    pressGeometry_ = geometry();
}

void SettingsWindowView::mouseMoveEvent(QMouseEvent* event) {
    if (!moving_ && !dragEdges_) return;
    const QPoint d = checkedPoint(event->globalPosition() - pressGlobal_);
    if (moving_) {
        move(pressGeometry_.topLeft() + d);
        return;
    }
    QRect g = pressGeometry_;
    const QSize least = minimumSize();
    // The opposite edge stays put. QRect's right() is left + width - 1, hence the + 1: with right
    // at 899 and a least width of 400, left stops at 500.
    if (dragEdges_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() - least.width() + 1));
    if (dragEdges_ & Qt::RightEdge) g.setRight(std::max(g.right() + d.x(), g.left() + least.width() - 1));
    if (dragEdges_ & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() - least.height() + 1));
    if (dragEdges_ & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + d.y(), g.top() + least.height() - 1));
    setGeometry(g);
}

void SettingsWindowView::mouseReleaseEvent(QMouseEvent*) {
    moving_ = false;
    dragEdges_ = {};
}

WindowButtons::WindowButtons(std::function<bool()> active, QWidget* parent)
    : QWidget(parent), active_(std::move(active)) {
    setObjectName(QStringLiteral("windowButtons"));
}

// Three circles, two gaps and 4 free pixels on each side: a diameter of 14 and a gap of 9 would
// give 68 by 22.
QSize WindowButtons::sizeHint() const {
    const double d = SettingsWindowMetrics::buttonDiameter;
    return QSize(int(3 * d + 2 * SettingsWindowMetrics::buttonSpacing) + 8, int(d) + 8);
}

QRectF WindowButtons::button(int index) const {
    const double d = SettingsWindowMetrics::buttonDiameter;
    return QRectF(4 + index * (d + SettingsWindowMetrics::buttonSpacing), 4, d, d);
}

void WindowButtons::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Hovering brings the colours back even in an inactive window; without an active_ function the
    // buttons count as active.
    const bool active = !active_ || active_() || hovered_;
    static const QColor fills[] = {QColor(0xFF, 0x5F, 0x57), QColor(0xFE, 0xBC, 0x2E), QColor(0x28, 0xC8, 0x40)};
    static const QColor edges[] = {QColor(0xE1, 0x47, 0x40), QColor(0xDF, 0xA0, 0x23), QColor(0x1A, 0xAB, 0x29)};
    for (int i = 0; i < 3; ++i) {
        const QRectF r = button(i);
        p.setPen(QPen(active ? edges[i] : QColor(0, 0, 0, 40), 0.8));
        p.setBrush(active ? fills[i] : QColor(0xD9, 0xD9, 0xDC));
        p.drawEllipse(r.adjusted(0.4, 0.4, -0.4, -0.4));
        if (!hovered_) continue;
        p.setPen(QPen(QColor(0, 0, 0, 150), 1.1, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = r.center();
        const double a = r.width() * 0.22;
        if (i == 0) {
            p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
            p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
        } else if (i == 1) {
            p.drawLine(c + QPointF(-a * 1.2, 0), c + QPointF(a * 1.2, 0));
        } else {
            p.drawLine(c + QPointF(-a * 1.2, 0), c + QPointF(a * 1.2, 0));
            p.drawLine(c + QPointF(0, -a * 1.2), c + QPointF(0, a * 1.2));
        }
    }
}

void WindowButtons::mousePressEvent(QMouseEvent* event) {
    for (int i = 0; i < 3; ++i) {
        // Each target is 2 pixels larger all round than its circle.
        if (!button(i).adjusted(-2, -2, 2, 2).contains(event->position())) continue;
        if (i == 0) emit closeClicked();
        if (i == 1) emit miniaturizeClicked();
        if (i == 2) emit zoomClicked();
        return;
    }
    // A press between the circles goes on to the window, which can start a move from it.
    event->ignore();
}

void WindowButtons::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void WindowButtons::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

}  // namespace ovinta
