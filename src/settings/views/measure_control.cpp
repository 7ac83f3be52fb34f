/*
 * Ties a slider, a text field and two step buttons to one number reached through the binding's
 * getter and setter. Slider moves, step clicks and committed text all end in write, which calls
 * the setter and then refresh, so the widgets show what the binding holds afterwards and not what
 * was asked for. Typed text waits in draft_ until commit or cancel, and refresh leaves the field
 * alone meanwhile. The order matters in several places: the draft is cleared before a refresh, and
 * before the field gives up the focus.
 */
#include "settings/views/measure_control.h"

#include "settings/views/settings_look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace ovinta {

namespace {

// A Mac slider: a thin track filled with the accent up to a round white knob.
class MeasureSlider : public QSlider {
public:
    explicit MeasureSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        constexpr double knob = 18;
        const double left = knob / 2;
        const double span = width() - knob;
        // An empty range puts the knob at the left end instead of dividing by zero. Otherwise, at
        // width 190 with a range of 0 to 100, the value 50 gives 0.5 and x = 9 + 172 * 0.5 = 95.
        const double fraction = maximum() > minimum() ? double(value() - minimum()) / (maximum() - minimum()) : 0;
        const double cy = height() / 2.0;
        const double x = left + span * fraction;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 30));
        p.drawRoundedRect(QRectF(left, cy - 2, span, 4), 2, 2);
        QColor fill = SettingsLook::accent;
        if (!isEnabled()) fill = QColor(0, 0, 0, 50);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(left, cy - 2, x - left, 4), 2, 2);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawEllipse(QRectF(x - knob / 2, cy - knob / 2 + 0.8, knob, knob));
        p.setPen(QPen(QColor(0, 0, 0, 30), 0.8));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(x - knob / 2, cy - knob / 2, knob, knob));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A click on the track jumps there, as on the Mac.
        jump(event->position().x());
        // mouseMoveEvent follows the pointer only while this is set; the release clears it.
        setSliderDown(true);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (isSliderDown()) jump(event->position().x());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        setSliderDown(false);
        event->accept();
    }

private:
    // Inverse of the mapping in paintEvent, so knob has to be the same 18 in both, or the knob
    // would land beside the pointer. At width 190 with a range of 0 to 100, a click at x = 95
    // gives (95 - 9) / 172 = 0.5 and sets 50.
    void jump(double x) {
        constexpr double knob = 18;
        // At least 1, so a slider no wider than its knob does not divide by zero. The clamp below
        // sends a pointer beyond either end to the first or last position.
        const double span = std::max(1.0, width() - knob);
        const double fraction = std::clamp((x - knob / 2) / span, 0.0, 1.0);
        setValue(minimum() + int(std::lround(fraction * (maximum() - minimum()))));
    }
};

// One half of the stepper: a small arrow button.
QToolButton* stepButton(QWidget* parent, bool up) {
    auto* b = new QToolButton(parent);
    // Two of these, 11 high each, fill the stepper's height of 22 exactly.
    b->setFixedSize(15, 11);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return b;
}

// The stepper's capsule behind its two buttons.
class StepperFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        SettingsLook::paintBox(p, rect(), 5, Qt::white, SettingsLook::controlEdge);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(SettingsLook::separator, 1));
        p.drawLine(QPointF(r.left() + 3, r.center().y()), QPointF(r.right() - 3, r.center().y()));
    }
};

}  // namespace

MeasureControl::MeasureControl(const QString& title, Binding value, double lower, double upper, double step,
                               bool percentage, const QString& unit, QLocale locale, QWidget* parent)
    : FormRow(title, nullptr, parent),
      binding_(std::move(value)),
      lower_(lower),
      upper_(upper),
      step_(step),
      percentage_(percentage),
      unitText_(unit),
      locale_(std::move(locale)) {
    auto* group = new QWidget;
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    slider_ = new MeasureSlider(group);
    slider_->setMinimumWidth(70);
    slider_->setMaximumWidth(270);
    slider_->setFixedHeight(22);
    slider_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    slider_->resize(190, 22);
    slider_->setAccessibleName(title);
    field_ = new QLineEdit(group);
    field_->setFixedWidth(53);
    field_->setFocusPolicy(Qt::ClickFocus);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setFont(SettingsLook::digits(12));
    field_->setAccessibleName(title);
    field_->setStyleSheet(SettingsLook::fieldStyle(QStringLiteral("white"), 5, 1, 4));
    field_->installEventFilter(this);
    unit_ = new QLabel(Measure{0, lower, upper, step, percentage, unit}.unitText(), group);
    unit_->setFixedWidth(18);
    unit_->setFont(SettingsLook::body());
    SettingsLook::setTextColor(unit_, SettingsLook::secondaryText);
    auto* stepper = new StepperFrame(group);
    stepper->setFixedSize(15, 22);
    stepper->setAccessibleName(title);
    auto* stack = new QVBoxLayout(stepper);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    up_ = stepButton(stepper, true);
    down_ = stepButton(stepper, false);
    stack->addWidget(up_);
    stack->addWidget(down_);
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    row->addWidget(field_, 0, Qt::AlignVCenter);
    row->addWidget(unit_, 0, Qt::AlignVCenter);
    row->addWidget(stepper, 0, Qt::AlignVCenter);
    group->setMinimumWidth(70 + 6 + 53 + 6 + 18 + 6 + 15);
    group->setMaximumWidth(270 + 6 + 53 + 6 + 18 + 6 + 15);
    group->setFixedWidth(190 + 6 + 53 + 6 + 18 + 6 + 15);
    setContent(group);

    // The slider counts steps, not units: its integers are the indices 0 to positionCount() - 1,
    // which positionValue turns back into numbers. The range is set before valueChanged is
    // connected, so setting it cannot write to the binding.
    slider_->setRange(0, measure().positionCount() - 1);
    connect(slider_, &QSlider::valueChanged, this, [this](int index) {
        if (!refreshing_) write(measure().adjusted(measure().positionValue(index)));
    });
    // textEdited fires when the user edits, not on setText, so refresh can fill the field without
    // creating a draft.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { draft_ = text; });
    connect(up_, &QToolButton::clicked, this, [this] { write(measure().stepped(+1)); });
    connect(down_, &QToolButton::clicked, this, [this] { write(measure().stepped(-1)); });
    refresh();
}

Measure MeasureControl::measure() const {
    // Built anew on each call, so it carries the owner's current number; without a getter the
    // value is 0.
    return Measure{binding_.get ? binding_.get() : 0, lower_, upper_, step_, percentage_, unitText_, locale_};
}

QString MeasureControl::fieldText() const {
    return draft_.value_or(measure().display());
}

// Refreshes even when there is nothing to write, so a rejected entry gives way to the value the
// binding still holds.
void MeasureControl::write(std::optional<double> value) {
    if (value && binding_.set) binding_.set(*value);
    refresh();
}

void MeasureControl::commit() {
    if (!draft_) return;
    const QString text = *draft_;
    // Cleared before write, because refresh skips the field while a draft exists and the typed
    // text would stay on show.
    draft_.reset();
    write(measure().commit(text));
}

void MeasureControl::cancel() {
    draft_.reset();
    refresh();
}

void MeasureControl::refresh() {
    const Measure m = measure();
    // setValue can emit valueChanged in the middle of this call. The flag stops that handler from
    // writing, which could replace an owner's value lying between two steps with a snapped one.
    refreshing_ = true;
    slider_->setValue(m.position());
    refreshing_ = false;
    slider_->setAccessibleDescription(m.accessibilityValue());
    // An unchanged text is not set again, since setText moves the cursor to the end.
    if (!draft_ && field_->text() != m.display()) field_->setText(m.display());
}

bool MeasureControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_) return FormRow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Committing first clears the draft, so the FocusOut raised by clearFocus finds none
            // and does not write a second time.
            commit();
            field_->clearFocus();
            // The window's submit still sees Return.
            return false;
        }
        if (key->key() == Qt::Key_Escape) {
            // The draft has to go before the focus does: FocusOut commits any draft that is left,
            // which would store the very text Escape drops.
            cancel();
            field_->clearFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        commit();
    }
    return FormRow::eventFilter(watched, event);
}

}  // namespace ovinta
