/*
 * Puts text and images on Qt's clipboard, with false returned where there is none.
 */
#include "platform/host/host_pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ovinta {

namespace {
// The cast gives null both without an application object and for a plain QCoreApplication, which
// has no clipboard.
QClipboard* clipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr; }
}  // namespace

bool HostPasteboard::clearContents() {
    auto* board = clipboard();
    if (!board) return false;
    board->clear();
    return true;
}

bool HostPasteboard::setString(const QString& text) {
    auto* board = clipboard();
    if (!board) return false;
    board->setText(text);
    return true;
}

bool HostPasteboard::writeImage(const QImage& image) {
    auto* board = clipboard();
    // A null image is refused before it can replace what the clipboard holds.
    if (!board || image.isNull()) return false;
    board->setImage(image);
    return true;
}

}  // namespace ovinta
