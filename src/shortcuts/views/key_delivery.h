#pragma once
// Hands a key event of the simulated Mac to a Qt widget as Qt's own key event: the key by its
// code (or by the character it types), Command as Qt's Control (as Qt on the Mac does), Control
// as Meta, Option as Alt; the typed text is the event's characters, none while Command or
// Control is held. The widget sees it as it would see a key of its own window.
#include "platform/key_event.h"

#include <Qt>

class QWidget;

namespace ovinta {

Qt::Key qtKey(const KeyEvent& event);
Qt::KeyboardModifiers qtModifiers(std::uint64_t flags);
// Sends the event to `target`; answers whether the widget accepted it.
bool deliverKey(QWidget* target, const KeyEvent& event);

}  // namespace ovinta
