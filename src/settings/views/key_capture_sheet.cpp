/*
 * Lays out a frameless modal sheet and hands the keys given to receive on to a callback. The sheet
 * judges no key itself: its owner sets the callback, answers a refused key through setWarning, and
 * acts on cancelled, since the cancel button only emits that signal and does not close the sheet.
 */
#include "settings/views/key_capture_sheet.h"

#include "panel/views/symbol_icon.h"
#include "runtime/localization.h"
#include "settings/shortcut_controls.h"
#include "settings/views/glass_button.h"
#include "settings/views/settings_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ovinta {

namespace {
constexpr int shadow = 18;
constexpr int padding = 26;
constexpr int symbolSize = 34;
}  // namespace

KeyCaptureSheet::KeyCaptureSheet(const QString& heading, QWidget* window)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("keyCaptureSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The modality is chosen before setModal, which keeps a choice already made; without one it
    // would block the whole application instead of the parent window.
    setWindowModality(Qt::WindowModal);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The window is larger than the sheet seen, by 18 on each side for the shadow. With the
    // padding the content starts 18 + 26 = 44 in, and of the fixed width of 416 it gets 328.
    layout->setContentsMargins(shadow + padding, shadow + padding, shadow + padding, shadow + padding);
    layout->setSpacing(14);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(QPixmap::fromImage(SymbolIcon::image(QStringLiteral("keyboard"), symbolSize, SettingsLook::text)));
    symbol->setAlignment(Qt::AlignCenter);
    heading_ = new QLabel(heading, this);
    heading_->setFont(SettingsLook::font(13, true));
    auto* prompt = new QLabel(L(ShortcutControls::sheetPrompt), this);
    prompt->setFont(SettingsLook::body());
    warning_ = new QLabel(this);
    warning_->setFont(SettingsLook::body());
    SettingsLook::setTextColor(warning_, SettingsLook::secondaryText);
    warning_->hide();
    for (QLabel* l : {heading_, prompt, warning_}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    cancel_ = new GlassButton(GlassButton::Kind::glass, this);
    cancel_->setText(L(ShortcutControls::sheetCancel));
    layout->addWidget(symbol);
    layout->addWidget(heading_);
    layout->addWidget(prompt);
    layout->addWidget(warning_);
    layout->addWidget(cancel_, 0, Qt::AlignCenter);
    connect(cancel_, &QAbstractButton::clicked, this, &KeyCaptureSheet::cancelled);
    setFixedWidth(380 + 2 * shadow);
}

// A key that arrives before setReceiver has been called is dropped.
void KeyCaptureSheet::receive(const KeyEvent& event) {
    // Held keys do not repeat into the sheet.
    if (event.isRepeat || !receive_) return;
    receive_(event);
}

// An empty text hides the label, so it takes no room in the layout. A sheet already on screen is
// placed again because its height may have changed.
void KeyCaptureSheet::setWarning(const QString& warning) {
    warning_->setText(warning);
    warning_->setVisible(!warning.isEmpty());
    if (isVisible()) place();
}

QString KeyCaptureSheet::heading() const { return heading_->text(); }

QString KeyCaptureSheet::warning() const { return warning_->text(); }

void KeyCaptureSheet::place() { SettingsLook::placeSheet(*this); }

void KeyCaptureSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    SettingsLook::paintSheet(p, QRectF(rect()), shadow);
}

// QDialog's own handling is skipped on purpose: Escape would reject the dialog there, and an
// unaccepted key would travel on to the parent.
void KeyCaptureSheet::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace ovinta
