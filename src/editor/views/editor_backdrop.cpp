/*
 * Paints a solid black window and leaves the darkness to the window's opacity, which starts at the
 * dimming's alpha and is set again by its callback.
 */
#include "editor/views/editor_backdrop.h"

#include <QPainter>
#include <QPointer>

namespace ovinta {

EditorBackdrop::EditorBackdrop(QWidget& behind, const QRect& screen, PanelDimming& dimming)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(screen);
    // Set before show(), so the window never appears at full black first.
    setWindowOpacity(dimming.alpha());
    // A backdrop already gone leaves the callback behind; the next one replaces it.
    QPointer<EditorBackdrop> self(this);
    dimming.setOnChange([self](double alpha) {
        if (self) self->setWindowOpacity(alpha);
    });
    show();
    // Must follow show(), since a newly shown stay-on-top window can land above the panel.
    behind.raise();
}

void EditorBackdrop::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

}  // namespace ovinta
